#include "platform/files/StdioFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "platform/files/FileErrors.h"
#include "platform/files/FileWrites.h"
#include "platform/files/WriteTarget.h"
#include "platform/text/SecretText.h"

namespace {

int CauseOf(int osError) {
  switch (osError) {
    case ENOSPC:
    case EDQUOT: return CFileException::diskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case kOwnedByAnotherUser: return CFileException::accessDenied;
    case ENOENT: return CFileException::fileNotFound;
    default: return CFileException::generic;
  }
}

// The existing target opened for writing, and for reading where allowed (an
// in-place rewrite that fails puts back what it read); an errno otherwise.
// The entry opened is the one that was checked, or the open fails.
int OpenExisting(const WriteTarget& target, FileDescriptor& fd) {
  const int flags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
  const int folder = target.folder.Get();
  const char* name = target.name.c_str();
  if (S_ISCHR(target.info.st_mode)) {
    fd = FileDescriptor(::openat(folder, name, O_WRONLY | flags));
  } else {
    fd = FileDescriptor(::openat(folder, name, O_RDWR | flags));
    if (!fd.IsOpen() && errno == EACCES) fd = FileDescriptor(::openat(folder, name, O_WRONLY | flags));
  }
  if (!fd.IsOpen()) return errno;
  struct stat opened {};
  if (::fstat(fd.Get(), &opened) != 0) return errno;
  if (!SameFile(opened, target.info)) return EAGAIN;
  // Writes block again, as the file layer expects.
  ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  return 0;
}

}  // namespace

CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
  return Open(PathName::FromText(CString(fileName)), openFlags, error);
}

BOOL CFile::Open(const PathName& path, UINT openFlags, CFileException* error) {
  auto fail = [&](int osError) {
    if (error) *error = CFileException(CauseOf(osError), osError, path);
    return FALSE;
  };
  if (m_replacement.IsOpen() || m_inPlace.IsOpen() || path.IsEmpty()) return fail(EINVAL);
  if ((openFlags & (modeCreate | modeWrite)) != (modeCreate | modeWrite)) return fail(EINVAL);
  WriteTarget target;
  if (const int found = FindWriteTarget(path.Bytes(), target)) return fail(found);
  const mode_t type = target.info.st_mode & S_IFMT;
  if (target.exists && type != S_IFREG && type != S_IFCHR) return fail(EINVAL);
  FileDescriptor existing;
  // Opening it is the test: a read-only file stays as it is even where its
  // folder would let a replacement in.
  if (target.exists)
    if (const int opened = OpenExisting(target, existing)) return fail(opened);
  m_path = path;
  // A device cannot be replaced, only written.
  if (type != S_IFCHR) {
    const mode_t mode = target.exists && !MayBeAnotherUsersEntry(target) ? target.info.st_mode : 0600;
    const int begun = m_replacement.Begin(target, mode);
    if (begun == 0) return TRUE;
    // Without a file of its own beside the target, the target itself may
    // still be rewritten.
    if (!existing.IsOpen()) return fail(begun);
    if (!CanRewriteInPlace(existing.Get(), target.info.st_size)) return fail(kTooLargeToRewrite);
  }
  m_inPlace = std::move(existing);
  m_inPlaceKeptToUser = type == S_IFREG && MayBeAnotherUsersEntry(target);
  return TRUE;
}

void CFile::Throw(int osError) {
  const PathName path = m_path;
  Abort();
  throw CFileException(CauseOf(osError), osError, path);
}

void CFile::Write(const void* data, UINT count) {
  const std::string_view bytes(static_cast<const char*>(data), count);
  if (m_replacement.IsOpen()) {
    if (const int error = m_replacement.Write(bytes)) Throw(error);
  } else if (m_inPlace.IsOpen()) {
    // Passwords to the last byte of memory are a failed save, not the end
    // of the program.
    try {
      AppendSecret(m_pending, bytes);
    } catch (const std::bad_alloc&) {
      Throw(ENOMEM);
    }
  } else {
    throw CFileException(CFileException::generic, EBADF, m_path);
  }
}

void CFile::Close() {
  if (m_inPlace.IsOpen()) CloseInPlace();
  else if (m_replacement.IsOpen())
    if (const int error = m_replacement.Commit()) Throw(error);
}

void CFile::CloseInPlace() {
  int error = 0;
  // As a replacement would be: the passwords reach no one else through a
  // name that someone else may have given the file. A rewrite that fails
  // gives the file its mode back with its content.
  struct stat before {};
  const bool narrowed = m_inPlaceKeptToUser && ::fstat(m_inPlace.Get(), &before) == 0;
  if (m_inPlaceKeptToUser && (!narrowed || ::fchmod(m_inPlace.Get(), 0600) != 0)) error = errno;
  if (error == 0) error = RewriteInPlace(m_inPlace.Get(), m_pending.View());
  if (error != 0 && narrowed) ::fchmod(m_inPlace.Get(), before.st_mode & 07777);
  m_pending.Wipe();
  if (!m_inPlace.Close() && error == 0) error = errno;
  if (error != 0) throw CFileException(CauseOf(error), error, m_path);
}

void CFile::Abort() {
  m_replacement.Abort();
  m_inPlace.Close();
  m_pending.Wipe();
}

void CStdioFile::WriteString(LPCTSTR text) {
  if (text) Write(text, static_cast<UINT>(std::strlen(text)));
}
