/*
 * Checks the shell's folder lookup and its shortcut calls on the test device. Folder cases turn a
 * CSIDL number into a path, then ask the file system whether that path exists. Shortcut cases
 * write link files under \Windows and judge them by their raw bytes or by the target read back.
 * The text parser is also driven directly with strings, so malformed texts need no file.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/folders/shortcut_file.h"
#include "shlobj.h"
#include "windows.h"

namespace {

struct FolderCase {
  int csidl;
  const char16_t* path;
};

class SpecialFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SpecialFolderTest, NamesTheDevicesStandardFolder) {
  // Starts with junk so that a call that succeeds without writing a path cannot pass.
  WCHAR path[MAX_PATH] = u"junk";
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, GetParam().csidl, FALSE));
  EXPECT_EQ(std::u16string(path), GetParam().path);
  const DWORD attributes = GetFileAttributes(path);
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so a missing folder
  // would pass the next check if this one did not stop the test.
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << "the seeded device has the folder";
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

INSTANTIATE_TEST_SUITE_P(Seeded, SpecialFolderTest,
                         ::testing::Values(FolderCase{CSIDL_WINDOWS, u"\\Windows"},
                                           FolderCase{CSIDL_STARTUP, u"\\Windows\\StartUp"},
                                           FolderCase{CSIDL_PROGRAMS, u"\\Windows\\Start Menu\\Programs"},
                                           FolderCase{CSIDL_STARTMENU, u"\\Windows\\Start Menu"},
                                           FolderCase{CSIDL_FAVORITES, u"\\Windows\\Favorites"},
                                           FolderCase{CSIDL_PERSONAL, u"\\My Documents"},
                                           FolderCase{CSIDL_MYPICTURES, u"\\My Documents\\My Pictures"},
                                           FolderCase{CSIDL_PROGRAM_FILES, u"\\Program Files"},
                                           FolderCase{CSIDL_FONTS, u"\\Windows\\Fonts"}));

TEST(SpecialFolder, CreateMakesAMissingFolder) {
  WCHAR path[MAX_PATH] = {};
  // My Music is not among the seeded cases above, hence the TRUE that asks for creation.
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_MYMUSIC, TRUE));
  EXPECT_NE(GetFileAttributes(path) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST(SpecialFolder, UnknownNumberFails) {
  WCHAR path[MAX_PATH] = {};
  EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, 0x7F, FALSE));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// Returns at most the first 512 bytes. A file that cannot be opened gives an empty string, just as
// an empty file does, so compare the result with non-empty text.
std::string FileText(const char16_t* path) {
  HANDLE file = CreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  char buffer[512];
  DWORD read = 0;
  ReadFile(file, buffer, sizeof(buffer), &read, nullptr);
  CloseHandle(file);
  return std::string(buffer, read);
}

TEST(Shortcut, WrittenInTheDevicesTextFormAndReadBack) {
  WCHAR shortcut[] = u"\\Windows\\StartUp\\Boot.lnk";
  WCHAR target[] = u"\"\\Windows\\ZEPStartup.exe\" /boot";
  ASSERT_TRUE(SHCreateShortcut(shortcut, target));
  // 31 is the target's length: 25 characters for the quoted path, one space and five for "/boot".
  EXPECT_EQ(FileText(shortcut), "31#\"\\Windows\\ZEPStartup.exe\" /boot");
  WCHAR read[MAX_PATH] = {};
  ASSERT_TRUE(SHGetShortcutTarget(shortcut, read, MAX_PATH));
  EXPECT_EQ(std::u16string(read), target);
}

TEST(Shortcut, CreateFailsWhenTheFileExists) {
  WCHAR shortcut[] = u"\\Windows\\Twice.lnk";
  WCHAR target[] = u"\\Windows\\a.exe";
  ASSERT_TRUE(SHCreateShortcut(shortcut, target));
  EXPECT_FALSE(SHCreateShortcut(shortcut, target));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
}

TEST(Shortcut, TargetTooLongForTheBufferFails) {
  WCHAR shortcut[] = u"\\Windows\\Long.lnk";
  WCHAR target[] = u"\\Windows\\program.exe";
  ASSERT_TRUE(SHCreateShortcut(shortcut, target));
  // The target has 20 characters and needs 21 with its terminator, so 8 cannot hold it.
  WCHAR small[8] = {};
  EXPECT_FALSE(SHGetShortcutTarget(shortcut, small, 8));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

struct ParseCase {
  const char* text;
  const char16_t* target;  // null: not a shortcut
};

class ShortcutParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ShortcutParseTest, ReadsTheTargetOrRefuses) {
  const auto target = ce::shell::ParseShortcut(GetParam().text);
  if (!GetParam().target) {
    EXPECT_FALSE(target.has_value());
  } else {
    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(*target, GetParam().target);
  }
}

// In the first case the count of 9 runs one past the 8-character path, onto the carriage return,
// which must not appear in the target. In the second, 4 cuts the text to "\a\b". The refusals
// cover a missing or non-numeric count, no hash, a count too large for 64 bits, and empty text.
INSTANTIATE_TEST_SUITE_P(Texts, ShortcutParseTest,
                         ::testing::Values(ParseCase{"9#\\a\\b.exe\r\n", u"\\a\\b.exe"},
                                           ParseCase{"4#\\a\\b.exe", u"\\a\\b"}, ParseCase{"#\\a.exe", nullptr},
                                           ParseCase{"x#\\a.exe", nullptr}, ParseCase{"no hash", nullptr},
                                           ParseCase{"99999999999999999999999#\\a", nullptr},
                                           ParseCase{"", nullptr}));

}  // namespace
