/*
 * Tests that write small byte strings to a file on the device, read them through IniFile and
 * compare the lookups with the expected text. The parameterised cases run once with the kept text
 * and once with copies, through a fixture that owns the current object. The plain tests after them
 * build their own objects to check buffer limits, failed loads, reloading and the size limit. Most
 * cases share one path and replace its content, so two of them must not run at once on the same
 * device folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "foundation/ini/ini_file.h"

namespace {

constexpr const WCHAR* kPath = u"\\test.ini";

// CREATE_ALWAYS empties an existing file first, so nothing of a longer earlier text stays behind
// the new bytes. The ASSERT macros return without a value, which is why this helper has to be
// void.
void WriteBytes(std::string_view bytes, const WCHAR* path = kPath) {
  HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  CloseHandle(file);
}

// The buffer can start uninitialised because GetString zeroes it. The default fallback tells a
// missing key apart from a key with an empty value.
std::u16string Get(const IniFile& ini, const WCHAR* section, const WCHAR* key, const WCHAR* fallback = u"<none>") {
  WCHAR buffer[MAX_PATH];
  return ini.GetString(section, key, buffer, MAX_PATH, fallback);
}

// Each file is read in both modes: views into the kept text and copies must agree.
class IniFileTest : public ::testing::TestWithParam<bool> {
 protected:
  // The bytes must be on disk before the object is built, since the constructor reads them. A
  // second call in one test destroys the object the first reference points to, so use one result
  // before loading the next.
  IniFile& Load(std::string_view bytes) {
    WriteBytes(bytes);
    ini_ = std::make_unique<IniFile>(kPath, GetParam());
    return *ini_;
  }
  std::unique_ptr<IniFile> ini_;
};

// The first line is cut at "#" to "key = value " and then loses the trailing space. In the second,
// the first "#" stands between quotes and stays, the later one cuts, and the quotes remain part of
// the value.
TEST_P(IniFileTest, CommentsAndBlanksAroundKeyAndValueGo) {
  const IniFile& ini = Load("[Main]\r\nkey = value #note\r\nquoted = \"a # b\" # c\r\n");
  EXPECT_EQ(Get(ini, u"Main", u"key"), u"value");
  EXPECT_EQ(Get(ini, u"Main", u"quoted"), u"\"a # b\"");
}

// The entry count of 1 shows that comment lines are not stored under some other key either.
TEST_P(IniFileTest, SemicolonLinesAreComments) {
  const IniFile& ini = Load("[S]\n;hidden=1\nshown=2\n; x = 3\n");
  EXPECT_EQ(Get(ini, u"S", u"hidden"), u"<none>");
  EXPECT_EQ(Get(ini, u"S", u";hidden"), u"<none>");
  EXPECT_EQ(ini.GetInt(u"S", u"shown", 0), 2);
  ASSERT_EQ(ini.GetSections().size(), 1u);
  EXPECT_EQ(ini.GetSections()[0].entries.size(), 1u);
}

// The indented line also has no "=", so it is dropped as an entry and "k=v" still lands in First.
TEST_P(IniFileTest, AnIndentedHeaderIsNoHeader) {
  const IniFile& ini = Load("[First]\n  [Second]\nk=v\n");
  EXPECT_FALSE(ini.HasSection(u"Second"));
  EXPECT_EQ(Get(ini, u"First", u"k"), u"v");
}

TEST_P(IniFileTest, TextAfterAHeaderIsANewLine) {
  const IniFile& ini = Load("[Sec]key=value\nother=1\n");
  EXPECT_EQ(Get(ini, u"Sec", u"key"), u"value");
  EXPECT_EQ(Get(ini, u"Sec", u"other"), u"1");
}

// The name with "\n" would turn up if the search for "]" ran past the end of the line.
TEST_P(IniFileTest, AHeaderWithoutBracketIsDroppedAndItsEntriesGoToThePreviousSection) {
  const IniFile& ini = Load("[One]\na=1\n[Two\nb=2\n");
  EXPECT_FALSE(ini.HasSection(u"Two"));
  EXPECT_FALSE(ini.HasSection(u"Two\n"));
  EXPECT_EQ(Get(ini, u"One", u"b"), u"2");
  EXPECT_EQ(ini.GetSections().size(), 1u);
}

TEST_P(IniFileTest, EntriesBeforeTheFirstHeaderGoToANamelessSection) {
  const IniFile& ini = Load("top=1\n[Named]\nx=2\n");
  ASSERT_EQ(ini.GetSections().size(), 2u);
  EXPECT_EQ(ini.GetSections()[0].name, u"");
  EXPECT_EQ(ini.GetInt(u"", u"top", 0), 1);
  EXPECT_EQ(ini.GetInt(u"Named", u"top", 0), 0);
}

// Without a line end there is nothing to trim, and the one-character value is the shortest that a
// wrong cut would empty. Get returns its own string, so each Load may replace the object before
// it.
TEST_P(IniFileTest, TheLastValueWithoutLineEndKeepsItsLastCharacter) {
  EXPECT_EQ(Get(Load("[s]\nname=abc"), u"s", u"name"), u"abc");
  EXPECT_EQ(Get(Load("[s]\nname=abc\n"), u"s", u"name"), u"abc");
  EXPECT_EQ(Get(Load("[s]\nname=a"), u"s", u"name"), u"a");
}

TEST_P(IniFileTest, SectionsAndKeysMatchInAnyCase) {
  const IniFile& ini = Load("[settings]\nspeed=5\n");
  EXPECT_EQ(ini.GetInt(u"SETTINGS", u"SPEED", 0), 5);
  EXPECT_TRUE(ini.HasSection(u"Settings"));
}

TEST_P(IniFileTest, TabsStayAndSpacesGo) {
  const IniFile& ini = Load("[s]\n\tkey=1\n  spaced  =  v  \n");
  EXPECT_EQ(Get(ini, u"s", u"\tkey"), u"1");
  EXPECT_EQ(Get(ini, u"s", u"key"), u"<none>");
  EXPECT_EQ(Get(ini, u"s", u"spaced"), u"v");
}

// The three bytes are the UTF-8 byte order mark. The count of 1 shows that no nameless section is
// made for the lost line. The "l" ends the last hex escape; a letter from a to f there would be
// read as part of it.
TEST_P(IniFileTest, AByteOrderMarkLosesEverythingBeforeTheFirstHeader) {
  const IniFile& ini = Load("\xEF\xBB\xBFlost=1\n[Kept]\nk=2\n");
  ASSERT_EQ(ini.GetSections().size(), 1u);
  EXPECT_EQ(ini.GetSections()[0].name, u"Kept");
  EXPECT_EQ(ini.GetInt(u"Kept", u"k", 0), 2);
  EXPECT_FALSE(ini.HasSection(u""));
}

// Both sections stay in the list although lookups stop at the first, so "y" gives the fallback -1.
TEST_P(IniFileTest, OnlyTheFirstSectionOfANameIsSearched) {
  const IniFile& ini = Load("[A]\nx=1\nx=2\n[A]\ny=3\n");
  EXPECT_EQ(ini.GetInt(u"A", u"x", 0), 1);
  EXPECT_EQ(ini.GetInt(u"A", u"y", -1), -1);
  EXPECT_EQ(ini.GetSections().size(), 2u);
}

// "k==v" splits at its first "=", which leaves "=v" as the value. The key of " = nokey" is empty
// once its blank is removed.
TEST_P(IniFileTest, LinesWithoutEqualsAndEmptyKeysAreSkipped) {
  const IniFile& ini = Load("[s]\njust text\n = nokey\n=alsonokey\nk==v\n");
  ASSERT_EQ(ini.GetSections().size(), 1u);
  ASSERT_EQ(ini.GetSections()[0].entries.size(), 1u);
  EXPECT_EQ(Get(ini, u"s", u"k"), u"=v");
}

// The expected characters are those of Windows-1252, where 0xE9 is a small e with acute and 0x80
// the euro sign. Looking up the capital letter shows that case is ignored beyond ASCII too.
TEST_P(IniFileTest, TextIsReadInTheDevicesCodePage) {
  const IniFile& ini = Load("[Caf\xE9]\nprice=\x80 5\n");
  EXPECT_EQ(Get(ini, u"CAF\u00C9", u"price"), u"\u20AC 5");
}

TEST_P(IniFileTest, SectionsComeInFileOrder) {
  const IniFile& ini = Load("[c]\n[a]\n[b]\nk=v\n");
  std::vector<std::u16string> names;
  for (const IniSection& section : ini.GetSections()) names.emplace_back(section.name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"c", u"a", u"b"}));
  EXPECT_EQ(ini.GetSections()[2].entries[0].key, u"k");
  EXPECT_EQ(ini.GetSections()[2].entries[0].value, u"v");
}

// "-42xyz" stops at the "x". A key that exists but has no digits gives 0, while a missing key or
// section gives the fallback 9.
TEST_P(IniFileTest, GetIntReadsLeadingDigits) {
  const IniFile& ini = Load("[n]\na=  -42xyz\nb=+7\nc=abc\n");
  EXPECT_EQ(ini.GetInt(u"n", u"a", 0), -42);
  EXPECT_EQ(ini.GetInt(u"n", u"b", 0), 7);
  EXPECT_EQ(ini.GetInt(u"n", u"c", 9), 0);
  EXPECT_EQ(ini.GetInt(u"n", u"d", 9), 9);
  EXPECT_EQ(ini.GetInt(u"x", u"a", 9), 9);
}

INSTANTIATE_TEST_SUITE_P(BothModes, IniFileTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "KeepText" : "Copies"; });

// Size 4 leaves room for "abc" and the terminator. The eight letters of "fallback" are cut to
// seven by size 8, a null fallback reads as empty text, and size 1 holds the terminator alone.
TEST(IniFileGetStringTest, CutsToTheBufferAndZeroesIt) {
  WriteBytes("[s]\nk=abcdef\n");
  const IniFile ini(kPath, false);
  WCHAR buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  EXPECT_EQ(ini.GetString(u"s", u"k", buffer, 4, u""), buffer);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  EXPECT_EQ(buffer[4], u'#');  // nothing past the size given
  ini.GetString(u"s", u"missing", buffer, 8, u"fallback");
  EXPECT_EQ(std::u16string(buffer), u"fallbac");
  ini.GetString(u"s", u"missing", buffer, 8, nullptr);
  EXPECT_EQ(std::u16string(buffer), u"");
  ini.GetString(u"s", u"k", buffer, 1, u"");
  EXPECT_EQ(buffer[0], 0);
}

TEST(IniFileGetStringTest, ASizeOfZeroLeavesTheBufferAlone) {
  WriteBytes("[s]\nk=abcdef\n");
  const IniFile ini(kPath, true);
  WCHAR buffer[4] = {u'x', u'y', u'z', 0};
  EXPECT_EQ(ini.GetString(u"s", u"k", buffer, 0, u""), buffer);
  EXPECT_EQ(std::u16string(buffer), u"xyz");
  EXPECT_EQ(ini.GetString(u"s", u"k", nullptr, 260, u""), nullptr);
}

// A failed load still drops the old sections and records the path that was asked for.
TEST(IniFileLoadTest, AMissingFileLeavesTheObjectEmpty) {
  WriteBytes("[s]\nk=1\n");
  IniFile ini(kPath, false);
  ASSERT_TRUE(ini.HasSection(u"s"));
  EXPECT_FALSE(ini.Load(u"\\no such.ini"));
  EXPECT_TRUE(ini.GetSections().empty());
  EXPECT_EQ(ini.GetInt(u"s", u"k", -1), -1);
  EXPECT_EQ(ini.GetPath(), u"\\no such.ini");
}

// A null path loads nothing. An empty file counts as loaded, so the return value, not the section
// list, tells it from a missing one.
TEST(IniFileLoadTest, AnEmptyFileLoadsWithNoSections) {
  WriteBytes("");
  IniFile ini(nullptr, true);
  EXPECT_TRUE(ini.GetSections().empty());
  EXPECT_TRUE(ini.Load(kPath));
  EXPECT_TRUE(ini.GetSections().empty());
}

TEST(IniFileLoadTest, ReloadingReplacesTheContent) {
  WriteBytes("[a]\nk=1\n", u"\\one.ini");
  WriteBytes("[b]\nk=2\n", u"\\two.ini");
  IniFile ini(u"\\one.ini", true);
  EXPECT_TRUE(ini.Load(u"\\two.ini"));
  EXPECT_FALSE(ini.HasSection(u"a"));
  EXPECT_EQ(ini.GetInt(u"b", u"k", 0), 2);
}

TEST(IniFileLoadTest, ATooLargeFileIsRefused) {
  HANDLE file = CreateFile(u"\\big.ini", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Moving the pointer past the end and setting the end there makes a file of 16777217 bytes, one
  // over the limit, without writing its content.
  ASSERT_NE(SetFilePointer(file, IniFile::kMaxFileBytes + 1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  ASSERT_TRUE(SetEndOfFile(file));
  CloseHandle(file);
  IniFile ini(nullptr, false);
  EXPECT_FALSE(ini.Load(u"\\big.ini"));
  EXPECT_TRUE(ini.GetSections().empty());
  DeleteFile(u"\\big.ini");
}

}  // namespace
