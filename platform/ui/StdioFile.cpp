#include "platform/ui/StdioFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/ui/SystemServices.h"

namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int CFileException::ReportError() const {
  CString text("Disk full while accessing ");
  text += m_strFileName;
  text += ".";
  return AfxMessageBox(text, MB_ICONSTOP);
}

CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
  auto fail = [&](int osError) {
    if (error) *error = CFileException(CFileException::generic, osError, CString(fileName));
    return FALSE;
  };
  if (m_fd >= 0 || !fileName || !*fileName) return fail(EINVAL);
  if ((openFlags & (modeCreate | modeWrite)) != (modeCreate | modeWrite)) return fail(EINVAL);
  m_path = CString(fileName);
  // Paths are UTF-8 on this system; the program's text is code page 1250.
  std::string path = m_path.ToUtf8();
  // Replace what a link points to, not the link.
  if (char* real = realpath(path.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  struct stat existing {};
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (exists && (!S_ISREG(existing.st_mode) || access(path.c_str(), W_OK) != 0)) return fail(EACCES);
  const std::string folder = FolderOf(path);
  if (access(folder.c_str(), W_OK | X_OK) != 0) return fail(errno);

  std::string temp = folder + "/." + NameOf(path) + ".XXXXXX";
  const int fd = mkstemp(temp.data());  // 0600
  if (fd < 0) return fail(errno);
  if (exists) fchmod(fd, existing.st_mode & 07777);
  m_fd = fd;
  m_target = path;
  m_temp = temp;
  return TRUE;
}

void CFile::Throw(int osError) {
  const CString path = m_path;
  Abort();
  throw CFileException(osError == ENOSPC ? CFileException::diskFull : CFileException::generic, osError, path);
}

void CFile::Write(const void* data, UINT count) {
  if (m_fd < 0) throw CFileException(CFileException::generic, EBADF, m_path);
  const char* p = static_cast<const char*>(data);
  std::size_t left = count;
  while (left > 0) {
    const ssize_t n = ::write(m_fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Throw(errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void CFile::Close() {
  if (m_fd < 0) return;
  if (fsync(m_fd) != 0) Throw(errno);
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) {
    const int err = errno;
    unlink(m_temp.c_str());
    m_temp.clear();
    throw CFileException(CFileException::generic, err, m_path);
  }
  if (rename(m_temp.c_str(), m_target.c_str()) != 0) {
    const int err = errno;
    unlink(m_temp.c_str());
    m_temp.clear();
    throw CFileException(CFileException::generic, err, m_path);
  }
  m_temp.clear();
  // The new name must survive a crash too.
  const int dir = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
}

void CFile::Abort() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (!m_temp.empty()) {
    unlink(m_temp.c_str());
    m_temp.clear();
  }
}

void CStdioFile::WriteString(LPCTSTR text) {
  if (text) Write(text, static_cast<UINT>(std::strlen(text)));
}
