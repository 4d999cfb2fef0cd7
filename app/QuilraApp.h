#pragma once
#include "platform/text/CString.h"
#include "platform/ui/WinApp.h"

// The program's name: the caption of the main dialog's message boxes.
inline const CString g_strAppName = "Quilra";

class CQuilraApp : public CWinApp {
 public:
  BOOL InitInstance() override;
};
