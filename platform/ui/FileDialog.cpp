/*
 * Runs the Save As dialog through SystemServices and keeps the path it returns. An open dialog is
 * refused with IDCANCEL.
 */
#include "platform/ui/FileDialog.h"

#include "platform/ui/SystemServices.h"

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR, LPCTSTR fileName, DWORD flags, LPCTSTR, CWnd* parent)
    : m_open(openFileDialog), m_initialName(fileName), m_flags(flags), m_parent(parent) {}

std::intptr_t CFileDialog::DoModal() {
  if (m_open) return IDCANCEL;
  const auto path = SystemServices().SaveFileName(m_parent ? m_parent->m_hWnd : nullptr, m_initialName,
                                                  (m_flags & OFN_OVERWRITEPROMPT) != 0);
  // Dismissing the dialog leaves the earlier path in place.
  if (!path) return IDCANCEL;
  m_path = *path;
  return IDOK;
}
