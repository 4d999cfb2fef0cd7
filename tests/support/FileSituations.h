#pragma once
// Files and folders in the states that make saving fail: a folder of the
// test's own, permission checks as an ordinary user meets them, a limit on
// file size, and a record of a folder to tell whether anything changed.
#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A fresh folder that an ordinary user can reach; removed with everything
// in it, whatever its permissions, when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// Root passes every permission check, so while this lives a test run as
// root acts as the user nobody; an ordinary user stays who they are.
class OrdinaryUser {
 public:
  OrdinaryUser();
  ~OrdinaryUser();
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;
  bool Ok() const { return m_whyNot.empty(); }
  const std::string& WhyNot() const { return m_whyNot; }

 private:
  bool m_dropped = false;
  std::vector<gid_t> m_groups;
  std::string m_whyNot;
};

// Makes path, and everything under it, belong to the user OrdinaryUser acts
// as when the test runs as root; an ordinary user owns it already.
void GiveToOrdinaryUser(const std::filesystem::path& path);

// Makes path (itself, not what a link leads to) belong to another user, as
// an attacker's file or link would; false where the test cannot (only root
// can give a file away).
bool GiveToAnotherUser(const std::filesystem::path& path);

// Sets the time path was last written an hour back, as a file left by a
// program that died long ago.
void BackdateByAnHour(const std::filesystem::path& path);

// Writes beyond bytes fail with EFBIG while this lives, instead of raising
// SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_saved{};
  void (*m_savedHandler)(int) = nullptr;
};

// Every entry under a folder: its kind, permission bits and content (of a
// file beyond a megabyte: its size, blocks and time of last write).
using FolderState = std::map<std::string, std::string>;
FolderState StateOf(const std::filesystem::path& folder);

void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& file);
