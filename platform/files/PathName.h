#pragma once
// A file's path as the system spells it: bytes, UTF-8 here, which code page
// 1250 may not hold. Kept apart from CString, the program's text, so that a
// name goes from the file dialog to the file unchanged.
#include <string>
#include <utility>

#include "platform/text/CString.h"

class PathName {
 public:
  PathName() = default;
  explicit PathName(std::string bytes) : m_bytes(std::move(bytes)) {}
  // A name the program itself spells, in its code page ("hesla.txt").
  static PathName FromText(const CString& text) { return PathName(text.ToUtf8()); }

  const std::string& Bytes() const { return m_bytes; }
  const char* c_str() const { return m_bytes.c_str(); }
  bool IsEmpty() const { return m_bytes.empty(); }
  // What follows the last slash.
  PathName FileName() const {
    const auto slash = m_bytes.rfind('/');
    return slash == std::string::npos ? *this : PathName(m_bytes.substr(slash + 1));
  }
  friend bool operator==(const PathName& a, const PathName& b) = default;

 private:
  std::string m_bytes;
};
