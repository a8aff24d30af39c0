// cectl card insert and card remove, read back through the file calls a device program makes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exit_codes.h"
#include "in_process.h"
#include "windows.h"

namespace cectl {
namespace {

using in_process::Cectl;

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = 1024 * kKiB;

// The members stand in the order of GetDiskFreeSpaceEx's three results. The defaulted comparison
// lets one EXPECT_EQ check them together.
struct Space {
  std::uint64_t free_to_caller;
  std::uint64_t total;
  std::uint64_t free;
  bool operator==(const Space&) const = default;
};

// Empty when the call fails. Nothing after the failed call touches the last error, so a test can
// read GetLastError() straight after this returns.
std::optional<Space> SpaceOf(const char16_t* folder) {
  ULARGE_INTEGER caller{}, total{}, free{};
  if (!GetDiskFreeSpaceEx(folder, &caller, &total, &free)) return std::nullopt;
  return Space{caller.QuadPart, total.QuadPart, free.QuadPart};
}

// A card has no per-caller quota in these tests, so both free figures are expected to be the same
// number.
Space Card(std::uint64_t total, std::uint64_t free) { return {free, total, free}; }

// The root's entry of that name as FindFirstFile lists it.
std::optional<WIN32_FIND_DATA> RootEntry(std::u16string_view name) {
  WIN32_FIND_DATA found{};
  const HANDLE find = FindFirstFile(u"\\*", &found);
  if (find == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<WIN32_FIND_DATA> entry;
  do {
    // The match is exact in case, unlike the path lookups in the tests. That is what lets a test
    // prove which spelling of a name the root lists.
    if (std::u16string_view(found.cFileName) == name) entry = found;
  } while (FindNextFile(find, &found));
  FindClose(find);
  return entry;
}

// Replaces a file of that path if there is one, and leaves it exactly `bytes` long. The ASSERT
// ends only this helper, so the calling test runs on after a failed open.
void WriteDeviceFile(const char16_t* path, std::size_t bytes) {
  const HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::vector<char> data(bytes, 'x');
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, data.data(), static_cast<DWORD>(bytes), &written, nullptr));
  CloseHandle(file);
}

TEST(CardCommand, ACardHasItsCapacityLessItsFilesAndComesBackWithThem) {
  ASSERT_EQ(Cectl({"card", "insert", "Travel Card", "2M"}).code, kExitOk);
  const auto listed = RootEntry(u"Travel Card");
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY);
  EXPECT_EQ(SpaceOf(u"\\Travel Card"), Card(2 * kMiB, 2 * kMiB));

  ASSERT_TRUE(CreateDirectory(u"\\Travel Card\\Maps", nullptr));
  WriteDeviceFile(u"\\Travel Card\\Maps\\city.png", 512 * kKiB);
  WriteDeviceFile(u"\\Travel Card\\notes.txt", 1000);
  // 2097152 bytes less 524288 and 1000 leaves 1571864. File lengths count to the byte, without
  // rounding to clusters, and the Maps folder itself costs nothing.
  const Space used = Card(2 * kMiB, 2 * kMiB - 512 * kKiB - 1000);
  EXPECT_EQ(SpaceOf(u"\\Travel Card\\"), used);
  EXPECT_EQ(SpaceOf(u"\\travel card\\maps"), used) << "any folder on the card tells the card's space";

  ASSERT_EQ(Cectl({"card", "remove", "travel card"}).code, kExitOk);
  EXPECT_FALSE(RootEntry(u"Travel Card"));
  // This call comes after the root listing because the listing ends by setting its own last error.
  // The next line must see the error left by the space query.
  EXPECT_FALSE(SpaceOf(u"\\Travel Card"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  WIN32_FIND_DATA found{};
  EXPECT_EQ(FindFirstFile(u"\\Travel Card\\*", &found), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  // The other spelling must find the card put aside, and the new 1M must replace the old 2M while
  // the files stay.
  ASSERT_EQ(Cectl({"card", "insert", "TRAVEL CARD", "1M"}).code, kExitOk);
  EXPECT_TRUE(RootEntry(u"Travel Card")) << "the card keeps the name it was made with";
  EXPECT_NE(GetFileAttributes(u"\\Travel Card\\Maps\\city.png"), INVALID_FILE_ATTRIBUTES);
  // Files beyond the card's new capacity leave nothing free, never less.
  EXPECT_EQ(SpaceOf(u"\\Travel Card"), Card(1 * kMiB, 1 * kMiB - 512 * kKiB - 1000));
  // 1048576 less 525288 leaves 523288 bytes, and this file has 614400. The write still succeeds,
  // so the capacity bounds the reported space and not what can be written, and the free figure
  // stops at 0 instead of wrapping round.
  WriteDeviceFile(u"\\Travel Card\\big.bin", 600 * kKiB);
  EXPECT_EQ(SpaceOf(u"\\Travel Card"), Card(1 * kMiB, 0));
}

TEST(CardCommand, TheSeededCardTakesACapacityAndFoldersOnNoCardKeepTheHostsAnswer) {
  // Only totals are compared with this later, because free space on the host's disk can change
  // between two calls.
  const auto host = SpaceOf(u"\\");
  ASSERT_TRUE(host);
  EXPECT_EQ(SpaceOf(u"\\Storage Card")->total, host->total) << "a card without a capacity is on the host's disk";
  ASSERT_EQ(Cectl({"card", "insert", "Storage Card", "64M"}).code, kExitOk);
  // Free equals total only while the card holds no files, so nothing may be written to it before
  // this check.
  EXPECT_EQ(SpaceOf(u"\\Storage Card"), Card(64 * kMiB, 64 * kMiB));
  EXPECT_EQ(SpaceOf(u"\\My Documents")->total, host->total);
  EXPECT_EQ(SpaceOf(u"\\")->total, host->total);
}

TEST(CardCommand, WhatCannotBeDoneIsRefusedAndNothingIsLost) {
  struct Case {
    std::vector<std::string> line;
    int code;
  };
  ASSERT_EQ(Cectl({"card", "insert", "Spare", "1M"}).code, kExitOk);
  WriteDeviceFile(u"\\root file.txt", 10);
  // The refusals fall into three exit codes: a state that forbids the command, a name that matches
  // no card, and arguments that are malformed in themselves.
  const Case cases[] = {
      {{"card", "insert", "Spare", "2M"}, kExitFailed},             // in already
      {{"card", "insert", "root file.txt", "1M"}, kExitFailed},     // a file has the name
      {{"card", "remove", "My Documents"}, kExitFailed},            // a folder, not a card
      {{"card", "remove", "Nowhere"}, kExitNoWindow},
      {{"card", "insert", "A\\B", "1M"}, kExitUsage},
      {{"card", "insert", "..", "1M"}, kExitUsage},
      {{"card", "insert", "Bad*Name", "1M"}, kExitUsage},
      {{"card", "insert", "Other", "0"}, kExitUsage},
      {{"card", "insert", "Other", "lots"}, kExitUsage},
      {{"card", "insert", "Other"}, kExitUsage},
  };
  for (const Case& c : cases) {
    const auto result = Cectl(c.line);
    // Printing the third word is valid because each case has at least three, even the insert that
    // lacks its size.
    EXPECT_EQ(result.code, c.code) << c.line[1] << ' ' << c.line[2];
    if (c.code == kExitUsage) {
      EXPECT_NE(result.err.find("cectl card"), std::string::npos) << result.err;
    }
  }
  // The refused insert of "2M" must not have changed the capacity of the card already in, and the
  // refused "Other" lines must not have left a folder behind.
  EXPECT_EQ(SpaceOf(u"\\Spare"), Card(1 * kMiB, 1 * kMiB));
  EXPECT_FALSE(RootEntry(u"Other"));
  EXPECT_NE(GetFileAttributes(u"\\My Documents"), INVALID_FILE_ATTRIBUTES);

  // A removed card whose name a new folder took stays aside until that folder goes.
  ASSERT_EQ(Cectl({"card", "remove", "Spare"}).code, kExitOk);
  ASSERT_TRUE(CreateDirectory(u"\\Spare", nullptr));
  EXPECT_EQ(Cectl({"card", "insert", "Spare", "1M"}).code, kExitFailed);
  // RemoveDirectory takes only an empty folder, so its success also shows that the refused insert
  // put none of the card's content there. With the name free, the same insert then works.
  ASSERT_TRUE(RemoveDirectory(u"\\Spare"));
  EXPECT_EQ(Cectl({"card", "insert", "Spare", "1M"}).code, kExitOk);
}

}  // namespace
}  // namespace cectl
