#pragma once
// Dialog data exchange: moving values between a dialog's members and its
// controls, in either direction, in the order the dialog lists them.
#include "platform/text/CString.h"
#include "platform/ui/Wnd.h"

class CDialog;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  BOOL m_bSaveAndValidate;  // TRUE: controls into members
  CWnd* m_pDlgWnd;

  // The control an exchange step works on; remembered for Fail().
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Ends the exchange as failed: the focus goes to the last prepared
  // control; UpdateData returns FALSE. Does not return.
  [[noreturn]] void Fail();

  // Thrown by Fail(); UpdateData catches it.
  struct Failure {};

 private:
  HWND m_lastControl = nullptr;
  bool m_lastIsEdit = false;
};

void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
// The number a field shows, read as DDX_Text reads it; false where the
// exchange would refuse it.
bool ReadUnsignedField(CWnd* control, UINT* value);
void DDX_Check(CDataExchange* pDX, int id, int& value);
// Subclasses the control with the object at the first exchange.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
