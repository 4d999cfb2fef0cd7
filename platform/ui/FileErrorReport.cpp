// The framework's report of a file error that ended a command.
#include "platform/files/StdioFile.h"
#include "platform/ui/SystemServices.h"

int CFileException::ReportError() const {
  return AfxMessageBox("Disk full while accessing %1.", MB_ICONSTOP, m_strFileName);
}
