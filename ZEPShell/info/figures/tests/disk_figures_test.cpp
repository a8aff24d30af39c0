/*
 * Checks how a folder path becomes free and total megabytes, first against a scripted volume query
 * and then against storage cards inserted for the test. A test fills the shared fake, passes
 * FakeQuery to MeasureDiskSpaceMB, and compares both the returned figures and the paths collected
 * in fake.asked. The fixture resets that shared state before each test. GetDiskFreeMB,
 * GetDiskTotalMB and GetDiskSpaceMB are given no query, so their checks depend on the folders and
 * cards that exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "info/figures/disk_figures.h"
#include "kernel/files/storage_cards.h"

namespace {

// A volume query that answers fixed figures and remembers what it was asked.
struct FakeVolume {
  ULONGLONG totalBytes = 0;
  ULONGLONG freeBytes = 0;
  bool fails = false;
  std::vector<std::u16string> asked;
};
FakeVolume fake;

BOOL FakeQuery(LPCWSTR folder, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER totalBytes, PULARGE_INTEGER totalFree) {
  fake.asked.emplace_back(folder);
  // The path is recorded before the failure is answered, so a failing query still counts as one
  // that was asked.
  if (fake.fails) return FALSE;
  // What the caller may use is less than the volume's free bytes: it is not the free figure.
  if (freeToCaller) freeToCaller->QuadPart = fake.freeBytes / 2;
  if (totalBytes) totalBytes->QuadPart = fake.totalBytes;
  if (totalFree) totalFree->QuadPart = fake.freeBytes;
  return TRUE;
}

class DiskFiguresTest : public ::testing::Test {
 protected:
  // FakeQuery has no context parameter and works on the global fake, so a failure flag or path
  // left by one test would otherwise reach the next.
  void SetUp() override { fake = FakeVolume{}; }
};

void MakeFile(const char16_t* path, std::size_t bytes) {
  const HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::string data(bytes, 'x');
  DWORD written = 0;
  WriteFile(file, data.data(), static_cast<DWORD>(bytes), &written, nullptr);
  CloseHandle(file);
}

TEST_F(DiskFiguresTest, WhatIsNoFolderGivesNothingWithoutAskingThePlatform) {
  MakeFile(u"\\My Documents\\letter.txt", 10);
  // One and a half gigabytes in all are on offer, so a zero below can only come from the path
  // being turned down.
  fake.totalBytes = 1 << 30;
  fake.freeBytes = 1 << 29;
  for (const char16_t* path : {u"\\My Documents\\letter.txt", u"\\No Such Folder", u"\\No Such Folder\\", u""}) {
    const DiskSpaceMB space = MeasureDiskSpaceMB(path, FakeQuery);
    EXPECT_EQ(space.freeMB, 0.0);
    EXPECT_EQ(space.totalMB, 0.0);
  }
  EXPECT_TRUE(fake.asked.empty());
  EXPECT_EQ(GetDiskFreeMB(u"\\No Such Folder"), 0.0);
  EXPECT_EQ(GetDiskTotalMB(u""), 0.0);
}

TEST_F(DiskFiguresTest, AFolderIsAskedForWithOneTrailingBackslashAndTheRootAsItIs) {
  struct Case {
    const char16_t* given;
    const char16_t* asked;
  };
  for (const Case& c : {Case{u"\\My Documents", u"\\My Documents\\"}, Case{u"\\My Documents\\", u"\\My Documents\\"},
                        Case{u"\\", u"\\"}, Case{u"\\Windows\\Fonts", u"\\Windows\\Fonts\\"}}) {
    // Emptied for each case, so the comparison also proves that exactly one query was made for it.
    fake.asked.clear();
    MeasureDiskSpaceMB(c.given, FakeQuery);
    EXPECT_EQ(fake.asked, std::vector<std::u16string>{c.asked});
  }
}

TEST_F(DiskFiguresTest, BytesBecomeMegabytesOfWholeKilobytes) {
  struct Case {
    ULONGLONG bytes;
    double megabytes;
  };
  // 1536 * 1024 bytes are 1536 KB, so 1.5 MB; 2047 bytes hold one whole KB, so 1/1024 MB; 64 << 30
  // does not fit in 32 bits. Dividing by 1024 is exact in binary, which lets the doubles be
  // compared with EXPECT_EQ.
  for (const Case& c : {Case{1536 * 1024, 1.5}, Case{1023, 0.0}, Case{1024, 0.0009765625}, Case{2047, 0.0009765625},
                        Case{64ull << 30, 65536.0}, Case{0, 0.0}}) {
    fake.freeBytes = c.bytes;
    fake.totalBytes = c.bytes;
    const DiskSpaceMB space = MeasureDiskSpaceMB(u"\\Temp", FakeQuery);
    EXPECT_EQ(space.freeMB, c.megabytes) << c.bytes;
    EXPECT_EQ(space.totalMB, c.megabytes) << c.bytes;
  }
}

TEST_F(DiskFiguresTest, AVolumeThatCannotBeMeasuredGivesNothing) {
  fake.fails = true;
  const DiskSpaceMB space = MeasureDiskSpaceMB(u"\\Temp", FakeQuery);
  EXPECT_EQ(fake.asked.size(), 1u);
  EXPECT_EQ(space.freeMB, 0.0);
  EXPECT_EQ(space.totalMB, 0.0);
}

// Cards of the device whose free space is the kilobyte examples: capacity less the files on it.
TEST_F(DiskFiguresTest, ACardsFreeSpaceInMegabytes) {
  struct Case {
    const char16_t* card;
    const char16_t* file;
    std::uint64_t capacity;
    std::size_t used;
    double freeMB;
    double totalMB;
  };
  // Card 1 keeps 2048 - 512 = 1536 KB free, so 1.5 MB. Card 2 keeps 1023 bytes free, less than one
  // KB, so 0, while its 4 KB in total give 4/1024 MB.
  for (const Case& c : {Case{u"Card 1", u"\\Card 1\\photo.jpg", 2u << 20, 512 * 1024, 1.5, 2.0},
                        Case{u"Card 2", u"\\Card 2\\notes.txt", 4096, 4096 - 1023, 0.0, 0.00390625}}) {
    ASSERT_EQ(ce::InsertStorageCard(c.card, c.capacity), ce::CardChange::kDone);
    MakeFile(c.file, c.used);
    const std::u16string folder = u"\\" + std::u16string(c.card);
    // No measurement gives a negative figure, so an output left unwritten fails the comparison.
    double freeMB = -1.0;
    double totalMB = -1.0;
    GetDiskSpaceMB(folder, freeMB, totalMB);
    EXPECT_EQ(freeMB, c.freeMB);
    EXPECT_EQ(totalMB, c.totalMB);
    EXPECT_EQ(GetDiskFreeMB(folder + u"\\"), c.freeMB);
    EXPECT_EQ(GetDiskTotalMB(folder), c.totalMB);
  }
}

TEST_F(DiskFiguresTest, BothFiguresComeFromOneQueryAndFreeIsTheVolumesNotTheCallers) {
  // The fake tells the caller 1.5 MB, half of the free bytes, so mixing up the two outputs would
  // not give 3.0.
  fake.totalBytes = 8u << 20;
  fake.freeBytes = 3u << 20;
  const DiskSpaceMB space = MeasureDiskSpaceMB(u"\\Temp", FakeQuery);
  EXPECT_EQ(fake.asked.size(), 1u);
  EXPECT_EQ(space.freeMB, 3.0);
  EXPECT_EQ(space.totalMB, 8.0);
}

}  // namespace
