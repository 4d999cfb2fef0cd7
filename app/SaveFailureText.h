#pragma once
// What the Save command tells the user when the passwords could not be
// written: the file and the reason, in the program's words. %1 stands for
// the file's path, which the code page may not hold: the message box puts
// it in (CWnd::MessageBox with a path).
#include "platform/files/StdioFile.h"
#include "platform/text/CString.h"

namespace quilra {

CString SaveFailureText(const CFileException& error);

// The reason given for a system error the program has no words of its own
// for: its number.
CString ErrorNumberText(long osError);

}  // namespace quilra
