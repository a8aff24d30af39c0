/*
 * Checks the mapping of device paths to host paths, the way back, and the recognition of device
 * names. The fixture builds a small real tree through the host's file system, and the tests then
 * ask for it by device path. kMustExist wants the whole path present, kParentMustExist only the
 * folder of the last name. A failed mapping is an empty result plus an error code, so tests clear
 * the last error first to keep an old code from passing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include <windows.h>

#include "kernel/device/device_root.h"
#include "kernel/files/path_map.h"
#include "testing/temp_device.h"

namespace {

namespace fs = std::filesystem;
using ce::MapDevicePath;
using ce::PathMapMode;

// The temporary stream is closed at the end of the statement, so the file is complete on disk when
// this returns.
void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

// The tests here share the folder "pm", so they cannot run side by side on one device root. SetUp
// removes it first in case an earlier run left something behind.
class PathMap : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = ce::DeviceFsRoot() / "pm";
    fs::remove_all(root_);
    fs::create_directories(root_ / "Windows");
    Touch(root_ / "Windows" / "foo.txt");
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

// The result must carry the spelling on disk, "pm/Windows/foo.txt", because a case-sensitive host
// opens no other.
TEST_F(PathMap, FindsStoredCaseIgnoringCase) {
  auto mapped = MapDevicePath(u"\\PM\\WINDOWS\\Foo.TXT", PathMapMode::kMustExist);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(*mapped, root_ / "Windows" / "foo.txt");
}

// The existing folder takes its stored spelling, while the last name, which does not exist yet, is
// kept as given for the file about to be created.
TEST_F(PathMap, NewNameKeepsGivenCaseInStoredFolder) {
  auto mapped = MapDevicePath(u"\\pm\\WINDOWS\\New File.Txt", PathMapMode::kParentMustExist);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(*mapped, root_ / "Windows" / "New File.Txt");
}

TEST_F(PathMap, ForwardSlashesAndRelativePathsStartAtRoot) {
  auto mapped = MapDevicePath(u"pm/windows/foo.txt", PathMapMode::kMustExist);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(*mapped, root_ / "Windows" / "foo.txt");
}

TEST_F(PathMap, DotDotStopsAtRoot) {
  // The first three ".." stay at the root, "pm" goes down, the next ".." returns to the root and
  // the one after it has no effect, which leaves "\pm\Windows".
  auto mapped = MapDevicePath(u"\\..\\..\\..\\pm\\..\\..\\pm\\Windows", PathMapMode::kMustExist);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(*mapped, root_ / "Windows");
  auto root = MapDevicePath(u"\\..\\..", PathMapMode::kMustExist);
  ASSERT_TRUE(root);
  EXPECT_EQ(*root, ce::DeviceFsRoot());

  // A file beside fs/ stays out of reach however many ".." come first.
  Touch(ce::DeviceRoot() / "beside.txt");
  SetLastError(0);
  // With ".." dropped at the root this asks for "\beside.txt" inside the device, where no such
  // file exists, hence "not found" rather than "access denied".
  EXPECT_FALSE(MapDevicePath(u"\\..\\beside.txt", PathMapMode::kMustExist));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributes(u"..\\..\\beside.txt"), INVALID_FILE_ATTRIBUTES);
  fs::remove(ce::DeviceRoot() / "beside.txt");
}

TEST_F(PathMap, SymlinkOutOfDeviceIsRefused) {
  // Lies under the device's own root but beside the folder that holds its files, so even a near
  // neighbour counts as outside.
  const fs::path outside = ce::DeviceRoot() / "outside";
  fs::create_directories(outside);
  Touch(outside / "secret.txt");
  fs::create_directory_symlink(outside, root_ / "escape");
  fs::create_symlink(outside / "secret.txt", root_ / "secret.txt");

  // kParentMustExist must refuse as well: the last name already exists as a link, and creating a
  // file there would write through it. The three paths cover a name below a linked folder, the
  // linked folder itself in another case, and a linked file.
  for (const auto mode : {PathMapMode::kMustExist, PathMapMode::kParentMustExist}) {
    SetLastError(0);
    EXPECT_FALSE(MapDevicePath(u"\\pm\\escape\\secret.txt", mode));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    SetLastError(0);
    EXPECT_FALSE(MapDevicePath(u"\\pm\\ESCAPE", mode));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    SetLastError(0);
    EXPECT_FALSE(MapDevicePath(u"\\pm\\secret.txt", mode));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  }
  // TearDown clears root_ alone, and remove_all deletes links without following them, so this
  // folder has to be removed here.
  fs::remove_all(outside);
}

// Owns its path, because some of the paths are put together at run time.
struct FailureCase {
  std::u16string path;
  PathMapMode mode;
  DWORD error;
};

TEST_F(PathMap, UnmappablePathsFailWithPlatformErrors) {
  // Four characters of folder plus MAX_PATH - 4 letters make exactly MAX_PATH, one more than the
  // longest path that maps.
  const std::u16string too_long = u"\\pm\\" + std::u16string(MAX_PATH - 4, u'b');
  // The lone surrogate 0xD800 followed by 'x' is not valid UTF-16 and so has no UTF-8 host name.
  // An empty path is an error too and does not stand for the root.
  const FailureCase cases[] = {
      {u"\\pm\\Windows\\missing.txt", PathMapMode::kMustExist, ERROR_FILE_NOT_FOUND},
      {u"\\pm\\Nowhere\\missing.txt", PathMapMode::kParentMustExist, ERROR_PATH_NOT_FOUND},
      {u"\\pm\\Windows\\foo.txt\\below", PathMapMode::kParentMustExist, ERROR_PATH_NOT_FOUND},
      {u"", PathMapMode::kMustExist, ERROR_PATH_NOT_FOUND},
      {u"\\pm\\a*b", PathMapMode::kParentMustExist, ERROR_INVALID_NAME},
      {u"\\pm\\a?b", PathMapMode::kParentMustExist, ERROR_INVALID_NAME},
      {u"\\pm\\a|b", PathMapMode::kParentMustExist, ERROR_INVALID_NAME},
      {std::u16string(u"\\pm\\a") + char16_t{1}, PathMapMode::kParentMustExist, ERROR_INVALID_NAME},
      {std::u16string(u"\\pm\\") + char16_t{0xD800} + u"x", PathMapMode::kParentMustExist,
       ERROR_INVALID_NAME},
      {too_long, PathMapMode::kParentMustExist, ERROR_FILENAME_EXCED_RANGE},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(MapDevicePath(c.path, c.mode)) << c.path.size();
    EXPECT_EQ(GetLastError(), c.error) << c.path.size();
  }
}

TEST_F(PathMap, LongestAllowedPathMaps) {
  // 259 characters: the folder part plus a 200-unit name; the name alone is within the host's limit.
  std::u16string path = u"\\pm\\Windows\\";
  // The folder part is 12 characters, so 259 - 12 = 247 letters are added, which stays below the
  // 255 bytes that common host file systems allow for a name.
  path += std::u16string(MAX_PATH - 1 - path.size(), u'n');
  ASSERT_EQ(path.size(), MAX_PATH - 1);
  EXPECT_TRUE(MapDevicePath(path, PathMapMode::kParentMustExist));
}

TEST_F(PathMap, SeesNameCreatedAfterFolderWasListed) {
  // A folder last changed long ago: its listing is cached, and a new name must still be seen.
  fs::last_write_time(root_ / "Windows", fs::file_time_type::clock::now() - std::chrono::hours(1));
  // Asked twice so that the second call can be answered from a cached listing before the new file
  // appears.
  ASSERT_TRUE(MapDevicePath(u"\\pm\\windows\\FOO.TXT", PathMapMode::kMustExist));
  ASSERT_TRUE(MapDevicePath(u"\\pm\\windows\\FOO.TXT", PathMapMode::kMustExist));
  Touch(root_ / "Windows" / "Later.txt");
  auto mapped = MapDevicePath(u"\\pm\\windows\\LATER.TXT", PathMapMode::kMustExist);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(*mapped, root_ / "Windows" / "Later.txt");
}

// Folding has to reach beyond ASCII: 'Ä' and 'ä' match, as do 'Ö' and 'ö', and the result again
// has the stored spelling.
TEST_F(PathMap, NonAsciiNamesMatchIgnoringCase) {
  Touch(root_ / "Windows" / "Ärger Ölfass.txt");
  auto mapped = MapDevicePath(u"\\pm\\windows\\ärger ölfass.TXT", PathMapMode::kMustExist);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(*mapped, root_ / "Windows" / "Ärger Ölfass.txt");
}

// An empty string means "not on the device". The library search relies on that to tell a program
// started from the host from a device program.
TEST_F(PathMap, HostPathMapsBackToDevicePath) {
  EXPECT_EQ(ce::HostPathToDevicePath(root_ / "Windows" / "foo.txt"), u"\\pm\\Windows\\foo.txt");
  EXPECT_EQ(ce::HostPathToDevicePath(ce::DeviceFsRoot()), u"\\");
  EXPECT_EQ(ce::HostPathToDevicePath(ce::DeviceRoot() / "registry.db"), u"");
  EXPECT_EQ(ce::HostPathToDevicePath("/etc/passwd"), u"");
}

// A device name ends in a colon with something before it and may have one leading backslash; below
// a folder the same text is an ordinary name.
TEST(DeviceName, RecognisesDeviceNamesOnly) {
  EXPECT_TRUE(ce::IsDeviceName(u"PFX1:"));
  EXPECT_TRUE(ce::IsDeviceName(u"\\COM1:"));
  EXPECT_FALSE(ce::IsDeviceName(u"\\Windows\\PFX1:"));
  EXPECT_FALSE(ce::IsDeviceName(u"file.txt"));
  EXPECT_FALSE(ce::IsDeviceName(u":"));
}

}  // namespace
