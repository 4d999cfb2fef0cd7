#include "platform/ui/StdioFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files/FileWrites.h"
#include "platform/text/SecretText.h"
#include "platform/ui/SystemServices.h"

namespace {

// Keeps the temporary file's name within the file system's limit whatever
// the target's name.
constexpr std::size_t kTempStemLength = 200;

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int CauseOf(int osError) {
  switch (osError) {
    case ENOSPC:
    case EDQUOT: return CFileException::diskFull;
    case EACCES:
    case EPERM:
    case EROFS: return CFileException::accessDenied;
    case ENOENT: return CFileException::fileNotFound;
    default: return CFileException::generic;
  }
}

// An existing file opened for writing, and for reading where allowed (an
// in-place rewrite that fails puts back what it read); -1 with errno set.
int OpenExisting(const std::string& path, bool device) {
  const int flags = O_CLOEXEC | O_NOCTTY;
  if (device) return ::open(path.c_str(), O_WRONLY | flags);
  const int fd = ::open(path.c_str(), O_RDWR | flags);
  return fd >= 0 || errno != EACCES ? fd : ::open(path.c_str(), O_WRONLY | flags);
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
  const CString name(fileName);
  auto fail = [&](int osError) {
    if (error) *error = CFileException(CauseOf(osError), osError, name);
    return FALSE;
  };
  if (m_fd >= 0 || name.IsEmpty()) return fail(EINVAL);
  if ((openFlags & (modeCreate | modeWrite)) != (modeCreate | modeWrite)) return fail(EINVAL);
  // Paths are UTF-8 on this system; the program's text is code page 1250.
  std::string path = name.ToUtf8();
  // Replace what a link points to, not the link.
  if (char* real = realpath(path.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  struct stat existing {};
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) return fail(errno);
  const bool device = exists && S_ISCHR(existing.st_mode);
  int target = -1;
  if (exists) {
    if (S_ISDIR(existing.st_mode)) return fail(EISDIR);
    if (!S_ISREG(existing.st_mode) && !device) return fail(EINVAL);
    // Opening it is the test: a read-only file stays as it is even where its
    // folder would let a replacement in.
    target = OpenExisting(path, device);
    if (target < 0) return fail(errno);
  }
  m_path = name;
  m_target = path;
  // A device cannot be replaced, only written.
  if (!device) {
    std::string temp = FolderOf(path) + "/." + NameOf(path).substr(0, kTempStemLength) + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);  // 0600
    if (fd >= 0) {
      if (target >= 0) ::close(target);
      m_fd = fd;
      m_temp = temp;
      if (exists && fchmod(fd, existing.st_mode & 07777) != 0) {
        const int err = errno;
        Abort();
        return fail(err);
      }
      return TRUE;
    }
    // Without a file of its own beside the target, the target itself may
    // still be rewritten.
    if (target < 0) return fail(errno);
  }
  m_fd = target;
  m_inPlace = true;
  return TRUE;
}

void CFile::Throw(int osError) {
  const CString path = m_path;
  Abort();
  throw CFileException(CauseOf(osError), osError, path);
}

void CFile::Write(const void* data, UINT count) {
  if (m_fd < 0) throw CFileException(CFileException::generic, EBADF, m_path);
  const std::string_view bytes(static_cast<const char*>(data), count);
  if (!m_inPlace) {
    if (const int error = WriteAll(m_fd, bytes)) Throw(error);
    return;
  }
  AppendSecret(m_pending, bytes);
}

void CFile::Close() {
  if (m_fd < 0) return;
  if (m_inPlace) CloseInPlace();
  else CloseReplacement();
}

void CFile::CloseReplacement() {
  if (fsync(m_fd) != 0) Throw(errno);
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) Throw(errno);
  if (rename(m_temp.c_str(), m_target.c_str()) != 0) Throw(errno);
  m_temp.clear();
  // The new name must survive a crash too; the file is in place already, so
  // a failure here is not the save's.
  SyncDirectory(FolderOf(m_target));
}

void CFile::CloseInPlace() {
  int error = RewriteInPlace(m_fd, m_pending.View());
  m_pending.Wipe();
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0 && error == 0) error = errno;
  m_inPlace = false;
  if (error != 0) throw CFileException(CauseOf(error), error, m_path);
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
  m_pending.Wipe();
  m_inPlace = false;
}

void CStdioFile::WriteString(LPCTSTR text) {
  if (text) Write(text, static_cast<UINT>(std::strlen(text)));
}
