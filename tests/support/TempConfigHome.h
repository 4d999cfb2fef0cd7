#pragma once
// Points the per-user settings file at a fresh temporary directory for one
// test, so no test touches the real home or sees another test's file. The
// store is told a folder name as a program would tell it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/registry/RegistryStore.h"

class TempConfigHome : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "quilra-reg-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    if (const char* outer = std::getenv("XDG_CONFIG_HOME")) m_outer = outer;
    ::setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    SetRegistryFolder(kFolder);
  }
  void TearDown() override {
    if (m_outer) ::setenv("XDG_CONFIG_HOME", m_outer->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(m_dir);
  }

  std::filesystem::path ConfigDir() const { return m_dir; }
  static constexpr const char* kFolder = "some-program";
  std::filesystem::path FilePath() const { return m_dir / kFolder / "registry.reg"; }

  std::string ReadFile() const {
    std::ifstream in(FilePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A new file, as an editor that saves by renaming would leave it.
  void WriteFile(const std::string& text) const {
    std::filesystem::create_directories(FilePath().parent_path());
    const std::filesystem::path next = FilePath().string() + ".new";
    std::ofstream(next, std::ios::binary) << text;
    std::filesystem::rename(next, FilePath());
  }

 private:
  std::filesystem::path m_dir;
  std::optional<std::string> m_outer;
};
