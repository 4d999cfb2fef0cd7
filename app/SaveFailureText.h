#pragma once
// What the Save command tells the user when the passwords could not be
// written: the file and the reason, in the program's words.
#include "platform/text/CString.h"
#include "platform/ui/StdioFile.h"

namespace quilra {

CString SaveFailureText(const CFileException& error);

}  // namespace quilra
