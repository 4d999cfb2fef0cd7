#pragma once
// A new version of a file, written where nobody can read it and put in the
// old one's place whole: a temporary file in the same folder, invisible
// (O_TMPFILE) where the file system allows, otherwise named
// .NAME.saving-XXXXXX and private (0600); synced, named, given its final
// mode only just before it is renamed over the target, then the folder
// synced. A crash leaves the target as it was, and at most a private
// temporary, which a replacement in that folder removes once it has been
// left for a few minutes (a younger one may belong to a replacement that
// has not locked it yet).
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/files/FileDescriptor.h"
#include "platform/files/WriteTarget.h"

class FileReplacement {
 public:
  // How the temporary file is made: kNamed is what a file system without
  // O_TMPFILE gets.
  enum class Temporary { kInvisibleWherePossible, kNamed };

  FileReplacement() = default;
  ~FileReplacement() { Abort(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Starts a replacement of target, whose new version gets mode; first
  // removes what earlier replacements left in that folder (see above).
  // 0 or errno.
  int Begin(const WriteTarget& target, mode_t mode, Temporary kind = Temporary::kInvisibleWherePossible);
  bool IsOpen() const { return m_file.IsOpen(); }
  // 0 or errno.
  int Write(std::string_view data);
  // Puts the new version in place; 0 or errno, the target as it was on
  // failure. The replacement is over either way.
  int Commit();
  // Gives up, leaving the target as it was; never fails.
  void Abort();

 private:
  FileDescriptor m_folder;
  FileDescriptor m_file;
  std::string m_name;  // of the target
  std::string m_temp;  // the temporary's name, once it has one
  mode_t m_mode = 0600;
};

// Whether name is one that a replacement gives its temporary file.
bool IsReplacementLeftover(std::string_view name);
