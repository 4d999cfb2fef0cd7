/*
 * Tests the registry helper routines on HKEY_CURRENT_USER inside a TempConfigHome fixture, in
 * which the settings path does not yet exist when a test starts, as the first two tests check.
 * StoreRaw writes bytes with the plain registry API, so the helpers' reads can be checked against
 * data they did not write themselves. Stored reports the type and byte size the registry holds.
 * The tests cover creating the path, reads that fail and clear their output, the 2048-byte limit
 * of ReadRegString against ReadRegStringWhole, NUL handling, reading any short value as a number,
 * replacing values, failed writes, existence checks, deletions and parsing root names.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/RegistryRoutines.h"
#include "tests/support/TempConfigHome.h"

namespace {

const CString kPath = "Software\\Orvanek\\Quilra\\Settings";

// Stores raw bytes the way another program might.
void StoreRaw(const CString& name, DWORD type, const std::string& data) {
  HKEY key = nullptr;
  // An ASSERT here returns only from this void helper, so the calling test goes on. Creating with
  // KEY_ALL_ACCESS opens the key when it already exists.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(
      RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size())),
      ERROR_SUCCESS);
  RegCloseKey(key);
}

// The type and size of a stored value.
std::pair<DWORD, DWORD> Stored(const CString& name) {
  HKEY key = nullptr;
  DWORD type = 0;
  DWORD size = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kPath, 0, KEY_READ, &key) == ERROR_SUCCESS) {
    // A null data pointer asks only for the type and size. When the key cannot be opened, the pair
    // stays {0, 0}.
    RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
    RegCloseKey(key);
  }
  return {type, size};
}

using RegistryRoutines = TempConfigHome;

}  // namespace

TEST_F(RegistryRoutines, TheFirstWriteCreatesTheWholePath) {
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "Software"));
  ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, kPath, "PasswCnt", 12));
  ASSERT_TRUE(WriteRegString(HKEY_CURRENT_USER, kPath, "Template", "Aa1&"));
  for (const char* path : {"Software", "Software\\Orvanek", "Software\\Orvanek\\Quilra"})
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, path)) << path;

  DWORD number = 0;
  CString text;
  EXPECT_TRUE(ReadRegDword(HKEY_CURRENT_USER, &number, kPath, "PasswCnt"));
  EXPECT_EQ(number, 12u);
  EXPECT_TRUE(ReadRegString(HKEY_CURRENT_USER, &text, kPath, "Template"));
  EXPECT_EQ(text, "Aa1&");
  EXPECT_EQ(Stored("PasswCnt"), std::make_pair(REG_DWORD, DWORD{4}));
  // Five bytes is the four characters of "Aa1&" plus a terminating NUL, so WriteRegString stores
  // the NUL with the text.
  EXPECT_EQ(Stored("Template"), std::make_pair(REG_SZ, DWORD{5}));
}

TEST_F(RegistryRoutines, ReadsOfMissingKeysAndValuesFailWithAnEmptyOutput) {
  DWORD number = 99;
  CString text = "junk";
  EXPECT_FALSE(ReadRegDword(HKEY_CURRENT_USER, &number, kPath, "PasswCnt"));
  // A failed read overwrites the 99 with 0, so callers never see a stale number.
  EXPECT_EQ(number, 0u);
  EXPECT_FALSE(ReadRegString(HKEY_CURRENT_USER, &text, kPath, "Template"));
  EXPECT_TRUE(text.IsEmpty());

  // From here the key exists but the two values do not, and the reads must still fail and clear
  // their outputs.
  ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, kPath, "Other", 1));
  number = 99;
  text = "junk";
  EXPECT_FALSE(ReadRegDword(HKEY_CURRENT_USER, &number, kPath, "PasswCnt"));
  EXPECT_EQ(number, 0u);
  EXPECT_FALSE(ReadRegString(HKEY_CURRENT_USER, &text, kPath, "Template"));
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(RegistryRoutines, TextsUpTo2047CharactersReadBackAndLongerOnesOnlyWhole) {
  for (int length : {0, 1, 2047, 2048, 5000}) {
    SCOPED_TRACE(length);
    const CString value('x', length);
    ASSERT_TRUE(WriteRegString(HKEY_CURRENT_USER, kPath, "Template", value));
    // The size is always the length plus a NUL, so the empty text is stored as 1 byte.
    EXPECT_EQ(Stored("Template").second, static_cast<DWORD>(length + 1));
    CString read = "junk";
    // 2047 characters plus the NUL make 2048 bytes, which still fits, while 2048 characters make
    // 2049 bytes, which does not.
    const bool fits = length < 2048;
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, &read, kPath, "Template"), fits ? TRUE : FALSE);
    EXPECT_EQ(read, fits ? value : CString());
    // RegValueExists also answers FALSE for these too-long texts, although they are stored.
    EXPECT_EQ(RegValueExists(HKEY_CURRENT_USER, kPath, "Template"), fits ? TRUE : FALSE);

    // ReadRegStringWhole has no such limit and reads the 5000-character text back whole.
    EXPECT_TRUE(ReadRegStringWhole(HKEY_CURRENT_USER, &read, kPath, "Template"));
    EXPECT_EQ(read, value);
    DWORD size = 0;
    EXPECT_TRUE(QueryRegValueSize(HKEY_CURRENT_USER, &size, kPath, "Template"));
    EXPECT_EQ(size, static_cast<DWORD>(length + 1));
  }
  CString read = "junk";
  DWORD size = 99;
  // For a missing value, both whole-value routines fail and reset their outputs to empty and 0.
  EXPECT_FALSE(ReadRegStringWhole(HKEY_CURRENT_USER, &read, kPath, "Missing"));
  EXPECT_TRUE(read.IsEmpty());
  EXPECT_FALSE(QueryRegValueSize(HKEY_CURRENT_USER, &size, kPath, "Missing"));
  EXPECT_EQ(size, 0u);
}

TEST_F(RegistryRoutines, TextIsReadUpToItsFirstNulOrItsEnd) {
  struct Case {
    std::string stored;
    CString read;
  };
  // The 2048 'y' bytes are stored without a NUL and still read with ReadRegString, while 2048
  // characters written with their NUL fail in the test above: the limit counts stored bytes, not
  // characters.
  const Case cases[] = {
      {"abc", "abc"},  // stored without a NUL by another writer
      {std::string("ab\0cd\0", 6), "ab"},
      {std::string(2048, 'y'), CString('y', 2048)},  // fills the buffer exactly
      {"", ""},
      {"Šablona"_cp.Bytes(), "Šablona"_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    StoreRaw("Template", REG_SZ, c.stored);
    CString read = "junk";
    EXPECT_TRUE(ReadRegString(HKEY_CURRENT_USER, &read, kPath, "Template"));
    EXPECT_EQ(read, c.read);
    EXPECT_TRUE(ReadRegStringWhole(HKEY_CURRENT_USER, &read, kPath, "Template"));
    EXPECT_EQ(read, c.read);
  }
}

TEST_F(RegistryRoutines, AnyValueOfAtMostFourBytesReadsAsANumber) {
  struct Case {
    DWORD type;
    std::string stored;
    BOOL ok;
    DWORD number;
  };
  // The stored type plays no part. The bytes are read little-endian, so "ab\0" (0x61, 0x62, 0x00)
  // gives 0x00006261, while five or eight bytes are too many and give FALSE with 0.
  const Case cases[] = {
      {REG_SZ, std::string("ab\0", 3), TRUE, 0x00006261},
      {REG_SZ, std::string("abc\0", 4), TRUE, 0x00636261},
      {REG_SZ, std::string("\0", 1), TRUE, 0},
      {REG_SZ, std::string("abcd\0", 5), FALSE, 0},
      {REG_BINARY, "", TRUE, 0},
      {REG_BINARY, "\x07", TRUE, 7},
      {REG_BINARY, std::string(8, '\x01'), FALSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    StoreRaw("PasswCnt", c.type, c.stored);
    DWORD number = 99;
    EXPECT_EQ(ReadRegDword(HKEY_CURRENT_USER, &number, kPath, "PasswCnt"), c.ok);
    EXPECT_EQ(number, c.number);
  }
  // And a number read as text gives its bytes up to the first NUL.
  ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, kPath, "Template", 0x00414243));
  CString text;
  EXPECT_TRUE(ReadRegString(HKEY_CURRENT_USER, &text, kPath, "Template"));
  EXPECT_EQ(text, "CBA");
}

TEST_F(RegistryRoutines, AWriteReplacesTheValueWhateverItsTypeAndAFailedOneChangesNothing) {
  ASSERT_TRUE(WriteRegString(HKEY_CURRENT_USER, kPath, "Big", "text"));
  // Writing a number over the text value replaces its type as well: it becomes a 4-byte REG_DWORD.
  ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, kPath, "Big", 1));
  EXPECT_EQ(Stored("Big"), std::make_pair(REG_DWORD, DWORD{4}));

  // Each of these writes fails: a name with a newline, the local-machine root, a path with a
  // leading backslash and a path with a doubled backslash. None of them may touch the stored 1.
  EXPECT_FALSE(WriteRegDword(HKEY_CURRENT_USER, kPath, "Bad\nName", 2));
  EXPECT_FALSE(WriteRegDword(HKEY_LOCAL_MACHINE, kPath, "Big", 2));
  EXPECT_FALSE(WriteRegString(HKEY_CURRENT_USER, "\\Software", "Big", "x"));
  EXPECT_FALSE(CreateRegKey(HKEY_CURRENT_USER, "Software\\\\Twice"));
  DWORD number = 0;
  EXPECT_TRUE(ReadRegDword(HKEY_CURRENT_USER, &number, kPath, "Big"));
  EXPECT_EQ(number, 1u);
}

TEST_F(RegistryRoutines, ExistenceTestsAndDeletions) {
  EXPECT_TRUE(CreateRegKey(HKEY_CURRENT_USER, kPath));
  EXPECT_TRUE(CreateRegKey(HKEY_CURRENT_USER, kPath)) << "an existing key opens";
  // An empty subpath names the root key itself, which always exists.
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, ""));
  EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, kPath, "Big"));
  ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, kPath, "Big", 0));
  EXPECT_TRUE(RegValueExists(HKEY_CURRENT_USER, kPath, "Big"));

  EXPECT_TRUE(DeleteRegValue(HKEY_CURRENT_USER, kPath, "Big"));
  EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, kPath, "Big"));
  // Deleting a value that is already gone reports failure.
  EXPECT_FALSE(DeleteRegValue(HKEY_CURRENT_USER, kPath, "Big"));

  // DeleteRegKey takes a parent path and a child name, and refuses a child that still has subkeys.
  EXPECT_FALSE(DeleteRegKey(HKEY_CURRENT_USER, "Software\\Orvanek", "Quilra")) << "it has a subkey";
  EXPECT_TRUE(DeleteRegKey(HKEY_CURRENT_USER, "Software\\Orvanek\\Quilra", "Settings"));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kPath));
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "Software\\Orvanek\\Quilra"));
  // Deleting a key that is already gone, or whose parent is missing, fails.
  EXPECT_FALSE(DeleteRegKey(HKEY_CURRENT_USER, "Software\\Orvanek\\Quilra", "Settings"));
  EXPECT_FALSE(DeleteRegKey(HKEY_CURRENT_USER, "Software\\Missing", "Child"));
}

// RootKeyFromName searches the text for the root names as substrings, case-sensitively.
// HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE are tried before HKEY_USERS, whatever their position in
// the text. Text with no match gives HKEY_CLASSES_ROOT.
TEST(RootKeyFromName, TakesTheFirstRootNameFoundInAFixedOrder) {
  struct Case {
    const char* text;
    HKEY root;
  };
  const Case cases[] = {
      {"HKEY_CURRENT_USER\\Software", HKEY_CURRENT_USER},
      {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
      {"HKEY_USERS", HKEY_USERS},
      {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
      {"HKEY_USERS or HKEY_CURRENT_USER", HKEY_CURRENT_USER},  // order decides, not position
      {"x HKEY_USERS HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
      {"my HKEY_CURRENT_USERS", HKEY_CURRENT_USER},  // found anywhere
      {"hkey_current_user", HKEY_CLASSES_ROOT},      // case matters
      {"HKCU", HKEY_CLASSES_ROOT},
      {"", HKEY_CLASSES_ROOT},
  };
  for (const Case& c : cases) EXPECT_EQ(RootKeyFromName(c.text), c.root) << c.text;
}
