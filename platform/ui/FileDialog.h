#pragma once
// The Save As dialog (the only file dialog the program uses), through the
// outside world's interface. The chosen path is kept as the system spells
// it, for CFile to open unchanged.
#include "platform/files/PathName.h"
#include "platform/text/CString.h"
#include "platform/ui/Wnd.h"

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;

class CFileDialog {
 public:
  // Only openFileDialog FALSE (Save As) is supported; no filter and no default
  // extension are applied by this platform.
  CFileDialog(BOOL openFileDialog, LPCTSTR defExt = nullptr, LPCTSTR fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr, CWnd* parent = nullptr);
  virtual ~CFileDialog() = default;

  // IDOK with a path chosen, IDCANCEL otherwise.
  virtual std::intptr_t DoModal();
  PathName GetPathName() const { return m_path; }
  PathName GetFileName() const { return m_path.FileName(); }

 private:
  BOOL m_open;
  CString m_initialName;
  DWORD m_flags;
  CWnd* m_parent;
  PathName m_path;
};
