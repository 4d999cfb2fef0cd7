/*
 * Tests the Win32-style registry functions, whose HKEY_CURRENT_USER is stored in a registry.reg
 * file under a temporary configuration home from TempConfigHome. The fixture's helpers open or
 * create keys and record each non-null handle, so TearDown closes each one. Checks read the
 * backing file with ReadFile or parse it with ParseRegFile to confirm what was stored. The tests
 * cover opening and creating paths, the query buffer protocol, value types, access rights, refused
 * names, deletion, the file's permissions and location, and the depth limit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/registry/RegFileFormat.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/TempConfigHome.h"

namespace {

class RegistryApi : public TempConfigHome {
 protected:
  // A key opened (or created) for the test, closed when the test ends.
  HKEY Create(const char* path, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    // The class and security arguments are null, and disposition may be null when the caller does
    // not need it.
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &key, disposition),
              ERROR_SUCCESS);
    // Keep records the handle for TearDown and passes it back.
    return Keep(key);
  }
  LONG Open(const char* path, REGSAM access, HKEY* key) {
    const LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, access, key);
    // Keep ignores a null handle, so a failed open records nothing.
    Keep(*key);
    return result;
  }
  void TearDown() override {
    // Each recorded handle must close with ERROR_SUCCESS before the temporary home is torn down.
    for (HKEY key : m_keys) EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    TempConfigHome::TearDown();
  }

  static LONG SetText(HKEY key, const char* name, const char* text) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(std::strlen(text) + 1));
  }
  static LONG SetDword(HKEY key, const char* name, DWORD value) {
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
  }
  // The value's type and bytes, or the error of the query.
  static LONG Query(HKEY key, const char* name, DWORD* type, std::string* data) {
    DWORD size = 0;
    // The first call passes no buffer and gets back only the type and the size needed. The second
    // fills a buffer of exactly that size.
    const LONG result = RegQueryValueExA(key, name, nullptr, type, nullptr, &size);
    if (result != ERROR_SUCCESS) return result;
    data->assign(size, '\0');
    return RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data->data()), &size);
  }

 private:
  HKEY Keep(HKEY key) {
    if (key) m_keys.push_back(key);
    return key;
  }
  std::vector<HKEY> m_keys;
};

}  // namespace

TEST_F(RegistryApi, MissingKeysAndOtherRootsFailToOpen) {
  // The key starts non-null so the test can see that the failed open resets it to null.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(Open("Software\\Nowhere", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  // Only HKEY_CURRENT_USER is backed by the file: other roots read as empty and refuse writes.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(SetDword(HKEY_USERS, "v", 1), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegOpenKeyExA(nullptr, "Software", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(std::filesystem::exists(FilePath())) << "reading must not create the file";
}

TEST_F(RegistryApi, CreatingMakesTheWholePathAndOpensItAfterwards) {
  DWORD disposition = 0;
  Create("Software\\Orvanek\\Quilra\\Settings", &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  Create("Software\\Orvanek\\Quilra\\Settings", &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

  HKEY key = nullptr;
  for (const char* path :
       {"Software", "Software\\Orvanek", "software\\ORVANEK\\quilra\\settings", "Software\\Orvanek\\"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Open(path, KEY_READ, &key), ERROR_SUCCESS);
  }
  // Names keep the spelling they were created with.
  Create("SOFTWARE\\orvanek\\Other");
  // Only the new part takes the given spelling; the existing Software and Orvanek keep theirs.
  EXPECT_NE(ReadFile().find("[HKEY_CURRENT_USER\\Software\\Orvanek\\Other]\n"), std::string::npos) << ReadFile();
}

TEST_F(RegistryApi, QueriesFollowTheBufferSizeProtocol) {
  HKEY key = Create("Software\\Test");
  ASSERT_EQ(SetText(key, "Text", "hello"), ERROR_SUCCESS);

  DWORD type = 0;
  DWORD size = 0;
  ASSERT_EQ(RegQueryValueExA(key, "text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  // Six bytes are the five letters plus the stored NUL. The lower-case name still matches, since
  // names ignore case.
  EXPECT_EQ(size, 6u);

  char buffer[8] = "xxxxxxx";
  size = 5;
  // A 5-byte buffer is one byte short, so the call reports the 6 bytes it needs and must not write
  // a partial string.
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  EXPECT_STREQ(buffer, "xxxxxxx") << "a failed query leaves the buffer alone";
  size = sizeof buffer;
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);
  EXPECT_STREQ(buffer, "hello");

  DWORD reserved = 0;
  // A non-null reserved pointer is refused, and so is a data buffer without a size to go with it.
  EXPECT_EQ(RegQueryValueExA(key, "Text", &reserved, nullptr, nullptr, &size), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryApi, ValuesKeepTheirBytesAndTheLatestType) {
  HKEY key = Create("Software\\Test");
  const std::string binary("\x00\x01\xff", 3);
  ASSERT_EQ(RegSetValueExA(key, "Bin", 0, REG_BINARY, reinterpret_cast<const BYTE*>(binary.data()), 3), ERROR_SUCCESS);
  ASSERT_EQ(SetText(key, "Swap", "text"), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(key, "Swap", 0x01020304), ERROR_SUCCESS);
  // A null name sets the default value, which the file writes as @.
  ASSERT_EQ(SetText(key, nullptr, "default"), ERROR_SUCCESS);

  DWORD type = 0;
  std::string data;
  ASSERT_EQ(Query(key, "Bin", &type, &data), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(data, binary);
  ASSERT_EQ(Query(key, "Swap", &type, &data), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  // The second set replaced both the type and the bytes. 0x01020304 is stored lowest byte first.
  EXPECT_EQ(data, "\x04\x03\x02\x01");
  ASSERT_EQ(Query(key, "", &type, &data), ERROR_SUCCESS);
  // The default value's bytes include the NUL: seven letters plus one.
  EXPECT_EQ(data, std::string("default", 8));
  EXPECT_NE(ReadFile().find("\n@=\"default\"\n"), std::string::npos);
}

TEST_F(RegistryApi, AKeyOpenedForReadingRefusesChanges) {
  // Creating the same key twice gives two handles, and both are recorded.
  Create("Software\\Test");
  HKEY writable = Create("Software\\Test");
  ASSERT_EQ(SetDword(writable, "v", 1), ERROR_SUCCESS);
  HKEY readOnly = nullptr;
  ASSERT_EQ(Open("Software\\Test", KEY_READ, &readOnly), ERROR_SUCCESS);

  EXPECT_EQ(SetDword(readOnly, "v", 2), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueA(readOnly, "v"), ERROR_ACCESS_DENIED);
  HKEY child = nullptr;
  EXPECT_EQ(
      RegCreateKeyExA(readOnly, "Child", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &child, nullptr),
      ERROR_ACCESS_DENIED);
  DWORD type = 0;
  std::string data;
  ASSERT_EQ(Query(readOnly, "v", &type, &data), ERROR_SUCCESS);
  // The value set through the writable handle, 1 in four little-endian bytes, is unchanged by the
  // refused writes.
  EXPECT_EQ(data, std::string("\x01\0\0\0", 4));

  HKEY writeOnly = nullptr;
  ASSERT_EQ(Open("Software\\Test", KEY_SET_VALUE, &writeOnly), ERROR_SUCCESS);
  // KEY_SET_VALUE grants no reading, so the query is refused.
  EXPECT_EQ(Query(writeOnly, "v", &type, &data), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryApi, MalformedPathsAndNamesAreRefusedAndTheFileStaysReadable) {
  HKEY key = Create("Software\\Test");
  ASSERT_EQ(SetDword(key, "kept", 7), ERROR_SUCCESS);
  struct Case {
    const char* path;
    LONG result;
  };
  // A leading or doubled backslash makes an empty name and a bad path. A line break, or a byte the
  // file cannot carry, gives an invalid parameter.
  for (const Case& c : {Case{"\\Software", ERROR_BAD_PATHNAME}, Case{"Software\\\\Test", ERROR_BAD_PATHNAME},
                        Case{"Soft\nware", ERROR_INVALID_PARAMETER}, Case{"Bad\x81", ERROR_INVALID_PARAMETER}}) {
    SCOPED_TRACE(c.path);
    HKEY created = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, c.path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &created, nullptr),
              c.result);
    EXPECT_EQ(created, nullptr);
  }
  EXPECT_EQ(SetDword(key, "line\nbreak", 1), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(SetDword(key, "\x90", 1), ERROR_INVALID_PARAMETER);
  // A null data pointer with a nonzero size is refused.
  EXPECT_EQ(RegSetValueExA(key, "v", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);

  RegistryTree tree;
  // After all the refused calls, the file still parses without damage and keeps the earlier value.
  ASSERT_FALSE(ParseRegFile(ReadFile(), tree).Any());
  EXPECT_NE(tree.Find({"HKEY_CURRENT_USER", "Software", "Test"})->FindValue("kept"), nullptr);
}

TEST_F(RegistryApi, DeletingKeysAndValues) {
  HKEY software = Create("Software");
  HKEY leaf = Create("Software\\Parent\\Leaf");
  ASSERT_EQ(SetDword(leaf, "v", 1), ERROR_SUCCESS);

  EXPECT_EQ(RegDeleteKeyA(software, "Parent"), ERROR_ACCESS_DENIED) << "it still has a subkey";
  EXPECT_EQ(RegDeleteKeyA(software, "Nothing"), ERROR_FILE_NOT_FOUND);
  // An empty subkey names the root itself, which cannot be deleted.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueA(leaf, "missing"), ERROR_FILE_NOT_FOUND);
  // Value names match ignoring case, so V removes v.
  EXPECT_EQ(RegDeleteValueA(leaf, "V"), ERROR_SUCCESS);
  DWORD type = 0;
  std::string data;
  EXPECT_EQ(Query(leaf, "v", &type, &data), ERROR_FILE_NOT_FOUND);

  // Deleting the leaf first empties Parent, so the later delete succeeds where the first attempt
  // did not.
  EXPECT_EQ(RegDeleteKeyA(software, "Parent\\Leaf"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(software, "Parent"), ERROR_SUCCESS);
  // A handle outlives its key, but can no longer use it.
  EXPECT_EQ(SetDword(leaf, "v", 2), ERROR_KEY_DELETED);
  EXPECT_EQ(Query(leaf, "v", &type, &data), ERROR_KEY_DELETED);
  HKEY reopened = nullptr;
  EXPECT_EQ(Open("Software\\Parent", KEY_READ, &reopened), ERROR_FILE_NOT_FOUND);
  // The file no longer mentions Parent anywhere.
  EXPECT_EQ(ReadFile().find("Parent"), std::string::npos);
}

TEST_F(RegistryApi, OpenKeyWithoutSubkeyHandsBackTheSameHandle) {
  HKEY key = Create("Software");
  HKEY same = nullptr;
  // With an empty subkey, RegOpenKeyA returns the same handle, which the fixture already closes,
  // so same is not recorded.
  ASSERT_EQ(RegOpenKeyA(key, "", &same), ERROR_SUCCESS);
  EXPECT_EQ(same, key);
  HKEY other = nullptr;
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software", &other), ERROR_SUCCESS);
  EXPECT_NE(other, key);
  EXPECT_EQ(SetDword(other, "v", 1), ERROR_SUCCESS) << "RegOpenKeyA asks for full access";
  // other was not opened through Open, so it is closed here rather than in TearDown.
  EXPECT_EQ(RegCloseKey(other), ERROR_SUCCESS);
}

TEST_F(RegistryApi, TheFileAndItsFolderArePrivate) {
  // XDG_CONFIG_HOME points at folders that do not exist yet, so the file and the folders made for
  // it are all new.
  const std::string nested = (ConfigDir() / "not" / "yet").string();
  ::setenv("XDG_CONFIG_HOME", nested.c_str(), 1);
  ASSERT_EQ(RegistryFilePath(), nested + "/some-program/registry.reg");
  Create("Software");

  struct stat info {};
  ASSERT_EQ(::stat(RegistryFilePath().c_str(), &info), 0);
  // Only the owner may read and write the file; group and others get no access.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  for (const std::string& dir : {nested + "/some-program", nested}) {
    ASSERT_EQ(::stat(dir.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << dir;
  }
}

TEST_F(RegistryApi, TheFileIsInTheFolderTheProgramNamesUnderTheConfigurationDirectory) {
  const char* realHome = std::getenv("HOME");
  // HOME is saved so that it can be restored at the end of the test.
  const std::string savedHome = realHome ? realHome : "";
  ::setenv("HOME", "/home/someone", 1);
  ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // ignored: not absolute
  // A relative XDG_CONFIG_HOME falls back to HOME/.config, exactly as when it is unset.
  EXPECT_EQ(RegistryFilePath(), "/home/someone/.config/some-program/registry.reg");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(RegistryFilePath(), "/home/someone/.config/some-program/registry.reg");
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(RegistryFilePath(), "/cfg/some-program/registry.reg");
  SetRegistryFolder("other");
  // SetRegistryFolder replaces the program's folder name in the path.
  EXPECT_EQ(RegistryFilePath(), "/cfg/other/registry.reg");
  if (realHome) ::setenv("HOME", savedHome.c_str(), 1);
  else ::unsetenv("HOME");
}

TEST_F(RegistryApi, WithoutAFolderNameNothingIsReadOrWritten) {
  // An empty name, a parent reference or a name containing a slash gives no path at all. Writes
  // then fail with ERROR_CANTWRITE, and reads find nothing.
  for (const char* folder : {"", "..", "a/b"}) {
    SCOPED_TRACE(folder);
    SetRegistryFolder(folder);
    EXPECT_EQ(RegistryFilePath(), "");
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_CANTWRITE);
    EXPECT_EQ(Open("Software", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  }
  // None of the three cases created a file or folder.
  EXPECT_TRUE(std::filesystem::is_empty(ConfigDir()));
}

TEST_F(RegistryApi, KeyPathsMayBe512LevelsDeep) {
  std::string path = "k";
  // kMaxKeyDepth names in total: the first k plus kMaxKeyDepth - 1 more.
  for (std::size_t i = 1; i < kMaxKeyDepth; ++i) path += "\\k";
  HKEY key = Create(path.c_str());
  EXPECT_EQ(SetDword(key, "v", 1), ERROR_SUCCESS);
  HKEY deeper = nullptr;
  // Paths one level and three levels past the limit are both refused as bad paths.
  for (const std::string& tooDeep : {path + "\\k", path + "\\k\\k\\k"}) {
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, tooDeep.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &deeper, nullptr),
              ERROR_BAD_PATHNAME);
  }
  // Depth counts from the root, so even one level below the deepest key is too deep when opened
  // relative to it.
  EXPECT_EQ(RegOpenKeyExA(key, "k", 0, KEY_READ, &deeper), ERROR_BAD_PATHNAME);
}
