/*
 * Drives the platform's file calls against a folder of the emulated device and checks the result,
 * the last error and the contents left on disk. The file tests share a fixture that supplies the
 * folder, the path builder and the text helpers, and each makes the files it needs itself. Last
 * errors are read straight after the call under test, since a later call may replace them. The
 * final test needs no folder: it installs a handler for device names and reads through a small
 * in-memory device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <windows.h>

#include "kernel/files/device_names.h"
#include "kernel/files/io_object.h"
#include "kernel/files/tests/files_fixture.h"

namespace {

using CreateFileTest = ce::testing::DeviceFolderTest;

// One row of the table: what is asked for, whether the file is there beforehand, and the outcome
// expected.
struct DispositionCase {
  DWORD disposition;
  bool file_exists;
  bool opens;
  DWORD error;             // GetLastError after the call (also on success)
  std::string_view after;  // the file's contents afterwards
};

TEST_F(CreateFileTest, DispositionsOnNewAndExistingFiles) {
  // "<2>" is what the fixture's ReadText gives for a file that is not there, 2 being
  // ERROR_FILE_NOT_FOUND. It tells a file that was not created from one that was created empty.
  const DispositionCase cases[] = {
      {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "<2>"},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "<2>"},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "disposition " << c.disposition << " exists "
                                      << c.file_exists);
    const std::u16string path = In(u"target.txt");
    // The previous row may have left the file behind; on the first row there is nothing to delete,
    // and the result is ignored.
    DeleteFile(path.c_str());
    if (c.file_exists) WriteText(path, "old");
    // A value that no row expects, so a successful open must set ERROR_SUCCESS itself to pass.
    SetLastError(12345);
    HANDLE file = CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                             c.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    EXPECT_EQ(GetLastError(), c.error);
    // The handle shares nothing, so it is closed before the contents are read back.
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    EXPECT_EQ(ReadText(path), c.after);
  }
}

// One handle is taken through the whole sequence, so each step relies on the position and size
// left by the step before it.
TEST_F(CreateFileTest, ReadsWritesSeeksAndTruncates) {
  const std::u16string path = In(u"data.bin");
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(file, "0123456789", 10, &done, nullptr));
  EXPECT_EQ(done, 10u);
  // Starts as nonzero to show that the call really writes the upper half of the size.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(file, &high), 10u);
  EXPECT_EQ(high, 0u);

  EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_BEGIN), 2u);
  char buffer[16] = {};
  ASSERT_TRUE(ReadFile(file, buffer, 3, &done, nullptr));
  EXPECT_EQ(std::string_view(buffer, done), "234");
  // The read began at 2 and took three bytes, leaving the position at 5; two back is 3.
  EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_CURRENT), 3u);
  // Four back from the end of ten bytes is 6, and SetEndOfFile then cuts the file at that
  // position.
  EXPECT_EQ(SetFilePointer(file, -4, nullptr, FILE_END), 6u);
  ASSERT_TRUE(SetEndOfFile(file));
  EXPECT_EQ(GetFileSize(file, nullptr), 6u);

  // Reading at the end succeeds with no bytes.
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(done, 0u);

  // A negative position is refused and the position stays.
  EXPECT_EQ(SetFilePointer(file, -100, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  // A move of zero from the current position changes nothing and so reads the position back.
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 6u);

  // The high part moves past 4 GiB and reports the upper half back (a sparse file on the host).
  LONG move_high = 1;
  // High part 1 and low part 5 make position 4294967301; the low half is returned and the high
  // half comes back through the pointer.
  EXPECT_EQ(SetFilePointer(file, 5, &move_high, FILE_BEGIN), 5u);
  EXPECT_EQ(move_high, 1);
  EXPECT_TRUE(FlushFileBuffers(file));
  EXPECT_TRUE(CloseHandle(file));
  // Moving the position past the end writes nothing, so the file still has the six bytes left by
  // the cut.
  EXPECT_EQ(ReadText(path), "012345");
}

TEST_F(CreateFileTest, AccessNotRequestedIsDenied) {
  const std::u16string path = In(u"ro.txt");
  WriteText(path, "abc");
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Starts at 1 so that the check below proves the refused write reset the count to zero.
  DWORD done = 1;
  EXPECT_FALSE(WriteFile(file, "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(done, 0u);
  // Cutting the file needs write access just as writing does.
  EXPECT_FALSE(SetEndOfFile(file));
  CloseHandle(file);
}

// Sharing is checked in both directions: a new handle's access must be shared by the handles
// already open, and its share mode must allow the access they hold.
TEST_F(CreateFileTest, ShareModesOfOpenHandlesAreHonoured) {
  const std::u16string path = In(u"shared.txt");
  WriteText(path, "abc");
  HANDLE reader = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);

  HANDLE second = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             0, nullptr);
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  // Closed at once, so that the refusals below come from the first reader alone.
  CloseHandle(second);

  // This handle would share reading, but the open reader does not share writing, and that is
  // enough to refuse it.
  HANDLE writer = CreateFile(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             0, nullptr);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);

  // The first handle did not share writing, so a reader that needs others not to write is
  // fine, but one that would refuse the existing reader is not.
  HANDLE exclusive = CreateFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(exclusive, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);

  // An open handle that does not share deletion blocks it, with the same error as a refused open.
  EXPECT_FALSE(DeleteFile(path.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);

  CloseHandle(reader);
  // With the reader closed nothing conflicts, so even a handle that shares nothing can be opened.
  writer = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(writer, INVALID_HANDLE_VALUE);
  CloseHandle(writer);
  EXPECT_TRUE(DeleteFile(path.c_str()));
}

// The folder is refused the same way whether the disposition would open, create or replace, and
// the error is access denied rather than "not found" or "already exists".
TEST_F(CreateFileTest, OpeningAFolderFails) {
  for (const DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS, CREATE_ALWAYS}) {
    HANDLE file = CreateFile(folder_.c_str(), GENERIC_READ, 0, nullptr, disposition, 0, nullptr);
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  }
}

TEST_F(CreateFileTest, OverlongPathFailsCleanly) {
  std::u16string path = folder_ + u"\\";
  // The filling depends on the folder's length: a folder of 20 characters plus the separator makes
  // 21, so 239 letters are added.
  path += std::u16string(MAX_PATH - path.size(), u'x');  // 260 characters: one too many
  ASSERT_EQ(path.size(), MAX_PATH);
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  EXPECT_EQ(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
  // The length limit is reported by the query and by folder creation too, not as a missing file.
  EXPECT_EQ(GetFileAttributes(path.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
  EXPECT_FALSE(CreateDirectory(path.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);

  // With its terminator this path fills MAX_PATH exactly.
  path.pop_back();  // 259 characters: allowed
  file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  CloseHandle(file);
}

TEST_F(CreateFileTest, ReadOnlyFileRefusesWritingAndDeleting) {
  const std::u16string path = In(u"locked.txt");
  WriteText(path, "keep");
  ASSERT_TRUE(SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  // The comparison is exact, so FILE_ATTRIBUTE_NORMAL must not appear beside other attributes.
  EXPECT_EQ(GetFileAttributes(path.c_str()), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteFile(path.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReadText(path), "keep");

  // Setting NORMAL clears both attributes, and the deletion refused above then succeeds.
  ASSERT_TRUE(SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributes(path.c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(DeleteFile(path.c_str()));
}

TEST_F(CreateFileTest, AttributesGivenAtCreationAreKept) {
  const std::u16string path = In(u"hidden.dat");
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  // The attributes passed to CreateFile come back without an archive or normal bit added.
  EXPECT_EQ(GetFileAttributes(path.c_str()), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(GetFileAttributes(folder_.c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributes(In(u"none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // Here the parent is missing as well, which gives a path error; above, just the last name was
  // missing.
  EXPECT_EQ(GetFileAttributes(In(u"none\\deeper").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

// A device without a file behind it: reads give a fixed answer whatever was written, and written
// data is dropped.
class EchoDevice final : public ce::IoObject {
 public:
  // The count is capped at two, the length of the text, so the copy overruns neither the literal
  // nor a smaller buffer.
  bool Read(void* buffer, DWORD size, DWORD& done) override {
    done = size < 2 ? size : 2;
    std::copy_n("ok", done, static_cast<char*>(buffer));
    return true;
  }
  bool Write(const void*, DWORD size, DWORD& done) override {
    done = size;
    return true;
  }
};

TEST(DeviceNames, CreateFileHandsDeviceNamesToTheHandler) {
  // No handler is installed yet, so the device name is reported as a file that does not exist.
  HANDLE missing = CreateFile(u"PFX1:", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(missing, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  std::u16string seen;
  // The handler captures a local variable by reference, so it must not stay installed after this
  // test ends.
  ce::SetDeviceNameHandler([&](const ce::DeviceOpenRequest& request) {
    seen = request.name;
    return ce::InsertHandle(std::make_shared<EchoDevice>());
  });
  HANDLE device = CreateFile(u"\\PFX1:", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             0, nullptr);
  // Removed before the assertion, because a failing ASSERT returns from the test at once and would
  // leave the handler with a dangling reference.
  ce::SetDeviceNameHandler(nullptr);
  ASSERT_NE(device, INVALID_HANDLE_VALUE);
  // The path was given with a leading backslash, and the handler gets the name without it.
  EXPECT_EQ(seen, u"PFX1:");
  char buffer[4] = {};
  DWORD done = 0;
  EXPECT_TRUE(ReadFile(device, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(std::string_view(buffer, done), "ok");
  // A device has no size. The handle is valid for reading, yet the size query reports it as
  // invalid.
  EXPECT_EQ(GetFileSize(device, nullptr), INVALID_FILE_SIZE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(CloseHandle(device));
}

}  // namespace
