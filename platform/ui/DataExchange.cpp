#include "platform/ui/DataExchange.h"

#include <QLineEdit>

#include "platform/text/ScanUnsigned.h"
#include "platform/ui/SystemServices.h"
#include "platform/ui/qt/ControlWidgets.h"

namespace {

CWnd* Control(CDataExchange* pDX, int id) {
  CWnd* control = pDX->m_pDlgWnd->GetDlgItem(id);
  return control;
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
  CWnd* control = m_pDlgWnd->GetDlgItem(id);
  m_lastControl = control ? control->m_hWnd : nullptr;
  m_lastIsEdit = false;
  return m_lastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND hwnd = PrepareCtrl(id);
  m_lastIsEdit = true;
  return hwnd;
}

void CDataExchange::Fail() {
  if (CWnd* control = CWnd::FromHandle(m_lastControl); control && m_bSaveAndValidate) {
    control->SetFocus();
    if (m_lastIsEdit)
      if (auto* line = dynamic_cast<QLineEdit*>(m_lastControl)) line->selectAll();
  }
  throw Failure{};
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
  pDX->PrepareEditCtrl(id);
  CWnd* control = Control(pDX, id);
  if (!control) return;
  auto* box = dynamic_cast<EditMultiWidget*>(control->m_hWnd);
  if (pDX->m_bSaveAndValidate) {
    // A box still showing the value it was given has nothing new to read:
    // reading it back would only copy the text (all the passwords) again.
    if (box && box->TextEquals(value)) return;
    control->GetWindowText(value);
    return;
  }
  // An equal text is not set again (a batch put in front shows the value
  // already); the box is left as the set would leave it.
  if (box && box->TextEquals(value)) {
    box->ResetAsSet();
    return;
  }
  control->SetWindowText(value);
}

bool ReadUnsignedField(CWnd* control, UINT* value) {
  CString text;
  control->GetWindowText(text);
  return ScanUnsigned(text.Left(63), value);
}

void DDX_Text(CDataExchange* pDX, int id, UINT& value) {
  pDX->PrepareEditCtrl(id);
  CWnd* control = Control(pDX, id);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    UINT read = 0;
    if (!ReadUnsignedField(control, &read)) {
      AfxMessageBox("Please enter a positive integer.", MB_ICONEXCLAMATION);
      pDX->Fail();
    }
    value = read;
    return;
  }
  CString text;
  text.Format("%u", value);
  control->SetWindowText(text);
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
  pDX->PrepareCtrl(id);
  CWnd* control = Control(pDX, id);
  auto* box = control ? dynamic_cast<CheckBoxWidget*>(control->m_hWnd) : nullptr;
  if (!box) return;
  if (pDX->m_bSaveAndValidate) {
    value = box->State();
    return;
  }
  if (value < 0 || value > 2) value = 0;
  box->SetState(value);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
  if (control.m_hWnd) return;
  HWND hwnd = pDX->PrepareCtrl(id);
  control.SubclassWindow(hwnd);
}
