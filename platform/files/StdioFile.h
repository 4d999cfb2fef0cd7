#pragma once
// Files for writing the user's documents. Data goes to a temporary file in
// the target's folder that nobody else can read, and replaces the target
// only when Close succeeds, so a failed save leaves an earlier file whole.
// Where the folder takes no new file but the target itself may be written,
// Close rewrites the target in place instead, and nothing reaches it
// before (a file too large to be put back should that fail is refused:
// see RewriteInPlace). Symbolic links of the user's own (and root's) are
// followed and what they lead to replaced; a file of another user's, or
// their link anywhere on the path, is refused (see WriteTarget.h). A file
// whose name someone else may have given it is saved 0600, whatever its
// mode was (see MayBeAnotherUsersEntry).
// Bytes are written as they are: no line-end translation.
#include <exception>

#include "platform/WinTypes.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/PathName.h"
#include "platform/text/CString.h"

// What went wrong with a file: errno (or a reason of FileErrors.h) and the
// path the caller gave. Open fills one in; Write and Close throw one.
class CFileException : public std::exception {
 public:
  enum Cause { none = 0, generic = 1, fileNotFound = 2, accessDenied = 5, diskFull = 14 };
  CFileException() = default;
  CFileException(int cause, long osError, PathName fileName)
      : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}
  const char* what() const noexcept override { return "file error"; }
  // Shows the error in a message box (stop icon), as the framework does;
  // the window layer has it (platform/ui/FileErrorReport.cpp), since files
  // know nothing of windows.
  int ReportError() const;

  int m_cause = none;
  long m_lOsError = 0;
  PathName m_strFileName;
};

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    modeCreate = 0x1000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };

  CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  // Without Close the target is left as it was.
  virtual ~CFile();

  // Only modeCreate | modeWrite is supported. FALSE, without a message,
  // when the file cannot be created or written; *error then says why.
  virtual BOOL Open(const PathName& path, UINT openFlags, CFileException* error = nullptr);
  // A name in the program's code page.
  BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
  // Throws CFileException on failure, leaving the target as it was.
  virtual void Write(const void* data, UINT count);
  // Puts the file in place, synced; throws CFileException on failure,
  // leaving the target as it was.
  virtual void Close();
  // Gives up without touching the target; never throws.
  void Abort();
  PathName GetFilePath() const { return m_path; }

 private:
  [[noreturn]] void Throw(int osError);
  void CloseInPlace();

  PathName m_path;  // as the caller named it
  FileReplacement m_replacement;
  // Instead of a replacement: the target itself, written at Close, and the
  // bytes it gets (wiped after).
  FileDescriptor m_inPlace;
  CString m_pending;
  bool m_inPlaceKeptToUser = false;  // made 0600 first (see MayBeAnotherUsersEntry)
};

class CStdioFile : public CFile {
 public:
  CStdioFile() = default;
  void WriteString(LPCTSTR text);
};
