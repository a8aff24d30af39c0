/*
 * Drives CVersionReader with real modules: small libraries are copied into the test device's
 * Windows folder, loaded, and handed to the reader by handle. The libraries differ in their
 * version resource, and each test picks the one that shows its case. The library has to be loaded
 * before the reader is made, because the reader finds the file through the module handle and reads
 * everything in its constructor. Two tests pass a null and a made-up handle instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <windows.h>

#include "foundation/version/version_reader.h"
#include "testing/gwes_process.h"
#include "testing/temp_device.h"

namespace {

// Installs a test library into the device's "\Windows" under `deviceName` and loads it.
class InstalledLibrary {
 public:
  // The copy goes to the host folder that the device sees as "\Windows" and replaces one left by
  // an earlier test. When loading fails, module_ is null, which a test can check through module().
  InstalledLibrary(const char* hostName, const char16_t* deviceName) {
    const auto windows = ce::testing::TestDevicePath() / "fs" / "Windows";
    std::filesystem::create_directories(windows);
    std::filesystem::copy_file(ce::testing::TestProgramFolder() / hostName,
                               windows / std::filesystem::path(std::u16string(deviceName)),
                               std::filesystem::copy_options::overwrite_existing);
    path_ = std::u16string(u"\\Windows\\") + deviceName;
    module_ = LoadLibrary(path_.c_str());
  }
  ~InstalledLibrary() {
    if (module_) FreeLibrary(module_);
  }
  InstalledLibrary(const InstalledLibrary&) = delete;
  InstalledLibrary& operator=(const InstalledLibrary&) = delete;

  HMODULE module() const { return module_; }
  LPCWSTR path() const { return path_.c_str(); }

 private:
  std::u16string path_;
  HMODULE module_ = nullptr;
};

// Turns null into a text of its own, so a missing string compares and prints like the others.
std::u16string Text(LPCWSTR text) { return text ? std::u16string(text) : u"(null)"; }

bool SameTime(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// The four numbers all differ, so a swapped word or half would show.
TEST(CVersionReader, ReadsTheFourPartsOfTheFixedFileVersion) {
  const InstalledLibrary library("foundation_versioned_library.so", u"verinfo.dll");
  ASSERT_NE(library.module(), nullptr);
  const CVersionReader reader(library.module());
  EXPECT_FALSE(reader.versionData.empty());
  EXPECT_EQ(reader.major, 3);
  EXPECT_EQ(reader.minor, 14);
  EXPECT_EQ(reader.build, 15);
  EXPECT_EQ(reader.revision, 926);
}

TEST(CVersionReader, GetStringTakesTheFirstTranslationThatHasTheName) {
  const InstalledLibrary library("foundation_versioned_library.so", u"verinfo.dll");
  ASSERT_NE(library.module(), nullptr);
  const CVersionReader reader(library.module());
  struct Case {
    const char16_t* name;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"SpecialBuild", u"Beta 2"},         // both translations have it: the first one's
      {u"Comments", u"Only in English"},    // only the second one has it
      {u"specialbuild", u"Beta 2"},         // names match in any case
      {u"FileDescription", u"(null)"},      // neither has it
      {u"", u"(null)"},
  };
  for (const Case& c : cases) {
    // Adds the index of the case to a failure message.
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(Text(reader.GetString(c.name)), c.expected);
  }
  EXPECT_EQ(reader.GetString(nullptr), nullptr);
}

// The pointer must fall between the start and the end of versionData: the caller gets no copy and
// has to keep the reader alive while using the text.
TEST(CVersionReader, GetStringAnswersTextInsideTheReadersData) {
  const InstalledLibrary library("foundation_versioned_library.so", u"verinfo.dll");
  const CVersionReader reader(library.module());
  const auto* text = reinterpret_cast<const BYTE*>(reader.GetString(u"SpecialBuild"));
  ASSERT_NE(text, nullptr);
  EXPECT_GE(text, reader.versionData.data());
  EXPECT_LT(text, reader.versionData.data() + reader.versionData.size());
}

TEST(CVersionReader, NamesUpToTheLimitAreLookedUpAndLongerOnesAreRefused) {
  const InstalledLibrary library("foundation_versioned_library.so", u"verinfo.dll");
  const CVersionReader reader(library.module());
  // "Key" is 3 characters and 227 more follow, which makes exactly 230; tooLong has 231.
  const std::u16string longest = u"Key" + std::u16string(kMaxVersionStringName - 3, u'x');
  const std::u16string tooLong = longest + u"x";
  EXPECT_EQ(Text(reader.GetString(longest.c_str())), u"longest name");
  // The resource has this name too; the reader still does not look it up.
  EXPECT_EQ(reader.GetString(tooLong.c_str()), nullptr);
}

TEST(CVersionReader, FileTimeIsTheLastWriteTimeInLocalTime) {
  const InstalledLibrary library("foundation_versioned_library.so", u"verinfo.dll");
  ASSERT_NE(library.module(), nullptr);
  // Creation, access and last write all differ, so only the last write can match.
  const FILETIME created{0x10000000, 0x01D00000};
  const FILETIME accessed{0x20000000, 0x01D10000};
  const FILETIME written{0x30000000, 0x01D20000};
  HANDLE file = CreateFile(library.path(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(SetFileTime(file, &created, &accessed, &written));
  // The file was opened with share mode 0, so the reader could not open it while this handle is
  // still held.
  CloseHandle(file);
  FILETIME local{};
  // The reader gives local time, so the expected value goes through the same conversion.
  ASSERT_TRUE(FileTimeToLocalFileTime(&written, &local));

  // Made only now, because the time is read once in the constructor; an earlier reader would hold
  // the time from before SetFileTime.
  const CVersionReader reader(library.module());
  EXPECT_TRUE(SameTime(reader.fileTime, local));
}

TEST(CVersionReader, AFileWithoutVersionResourceHasNoDataNumbersOrStrings) {
  const InstalledLibrary library("foundation_plain_library.so", u"plain.dll");
  ASSERT_NE(library.module(), nullptr);
  const CVersionReader reader(library.module());
  EXPECT_TRUE(reader.versionData.empty());
  EXPECT_EQ(reader.major, 0);
  EXPECT_EQ(reader.minor, 0);
  EXPECT_EQ(reader.build, 0);
  EXPECT_EQ(reader.revision, 0);
  EXPECT_EQ(reader.GetString(u"SpecialBuild"), nullptr);
  EXPECT_EQ(reader.GetString(u"Comments"), nullptr);
  // The file itself is there: its time is read all the same.
  EXPECT_FALSE(SameTime(reader.fileTime, FILETIME{}));
}

// A null module handle stands for the running program itself. With no file to open, fileTime keeps
// its initial zero.
TEST(CVersionReader, AModuleWhoseFileIsNotOnTheDeviceHasAZeroFileTime) {
  // The test program runs from the build folder, outside the device, and carries no resources.
  const CVersionReader reader(nullptr);
  EXPECT_TRUE(reader.versionData.empty());
  EXPECT_EQ(reader.major, 0);
  EXPECT_TRUE(SameTime(reader.fileTime, FILETIME{}));
}

// No module is loaded under this handle, so no path is found and the constructor returns before
// reading anything.
TEST(CVersionReader, AnUnknownModuleReadsNothing) {
  const CVersionReader reader(reinterpret_cast<HMODULE>(0x1234));
  EXPECT_TRUE(reader.versionData.empty());
  EXPECT_TRUE(SameTime(reader.fileTime, FILETIME{}));
  EXPECT_EQ(reader.GetString(u"SpecialBuild"), nullptr);
}

// A block starts with its own length in a WORD. When that is larger than the number of bytes read,
// the constructor drops the data, and with it the numbers and strings.
TEST(CVersionReader, ABlockThatClaimsMoreThanTheResourceHoldsIsNotRead) {
  const InstalledLibrary library("foundation_overlong_version_library.so", u"overlong.dll");
  ASSERT_NE(library.module(), nullptr);
  const CVersionReader reader(library.module());
  EXPECT_TRUE(reader.versionData.empty());
  EXPECT_EQ(reader.major, 0);
  EXPECT_EQ(reader.GetString(u"SpecialBuild"), nullptr);
}

TEST(CVersionReader, AStringWithoutTerminatorIsNotAnswered) {
  const InstalledLibrary library("foundation_unterminated_version_library.so", u"unterm.dll");
  ASSERT_NE(library.module(), nullptr);
  const CVersionReader reader(library.module());
  // Unlike the overlong block, this one passes the length check and is kept, so the null below has
  // to come from the lookup in GetString.
  ASSERT_FALSE(reader.versionData.empty());
  EXPECT_EQ(reader.major, 0);
  EXPECT_EQ(reader.GetString(u"Name"), nullptr);
}

}  // namespace
