#pragma once
// Files for writing the user's documents. Data goes to a temporary file in
// the target's folder and replaces the target only when Close succeeds, so a
// failed save leaves an earlier file whole. Where the folder takes no new
// file but the target itself may be written, Close rewrites the target in
// place instead, and nothing reaches it before. Bytes are written as they
// are: no line-end translation.
#include <exception>
#include <string>

#include "platform/WinTypes.h"
#include "platform/text/CString.h"

// What went wrong with a file: errno and the name the caller gave. Open
// fills one in; Write and Close throw one.
class CFileException : public std::exception {
 public:
  enum Cause { none = 0, generic = 1, fileNotFound = 2, accessDenied = 5, diskFull = 14 };
  CFileException() = default;
  CFileException(int cause, long osError, const CString& fileName)
      : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
  const char* what() const noexcept override { return "file error"; }
  // Shows the error in a message box (stop icon), as the framework does.
  int ReportError() const;

  int m_cause = none;
  long m_lOsError = 0;  // errno
  CString m_strFileName;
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
  virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
  // Throws CFileException on failure, leaving the target as it was.
  virtual void Write(const void* data, UINT count);
  // Puts the file in place, synced; throws CFileException on failure,
  // leaving the target as it was.
  virtual void Close();
  // Gives up without touching the target; never throws.
  void Abort();
  CString GetFilePath() const { return m_path; }

 private:
  [[noreturn]] void Throw(int osError);
  void CloseReplacement();
  void CloseInPlace();

  int m_fd = -1;
  CString m_path;        // as the caller named it
  std::string m_target;  // the file that Close replaces or rewrites
  std::string m_temp;    // the replacement being written; empty in place
  bool m_inPlace = false;
  // In place, the bytes that Close writes (wiped after).
  CString m_pending;
};

class CStdioFile : public CFile {
 public:
  CStdioFile() = default;
  void WriteString(LPCTSTR text);
};
