#pragma once
// Window texts cross between the program's code page and Qt here.
#include <QString>

#include "platform/files/PathName.h"
#include "platform/text/CString.h"

QString ToQString(const CString& text);
QString ToQString(const char* text);
// Characters the code page lacks become '?'.
CString FromQString(const QString& text);

// Paths cross as the system spells them, whatever the code page holds.
QString ToQString(const PathName& path);
PathName PathFromQString(const QString& path);
// A message's text with %1 standing for path, as it is shown.
QString MessageText(const CString& text, const PathName& path);
