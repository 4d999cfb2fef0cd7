#pragma once
// Window texts cross between the program's code page and Qt here.
#include <QString>

#include "platform/text/CString.h"

QString ToQString(const CString& text);
QString ToQString(const char* text);
// Characters the code page lacks become '?'.
CString FromQString(const QString& text);
