#pragma once
#include "platform/text/CString.h"
#include "platform/ui/WinApp.h"

// The program's name: the caption of its message boxes.
inline const CString g_strAppName = "Quilra";

class CQuilraApp : public CWinApp {
 public:
  CQuilraApp();
  BOOL InitInstance() override;
};
