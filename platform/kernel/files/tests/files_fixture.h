// A folder of its own on the test device for each test, removed afterwards, and small helpers
// that write and read whole files through the device API.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace ce::testing {

// Gives a test one folder directly under the device root, named after the test alone, so two tests
// of the same name must not run on one device at once. The file helpers are static and take full
// device paths, which In builds from a bare name.
class DeviceFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = u"\\t_";
    for (const char* c = info->name(); *c; ++c) folder_.push_back(static_cast<char16_t>(*c));
    ASSERT_TRUE(CreateDirectory(folder_.c_str(), nullptr)) << GetLastError();
  }
  // Clean-up is best effort: RemoveTree reports nothing, so a leftover entry does not fail the
  // test here.
  void TearDown() override { RemoveTree(folder_); }

  // The device path of a name in the test's folder.
  std::u16string In(std::u16string_view name) const { return folder_ + u"\\" + std::u16string(name); }

  // CREATE_ALWAYS replaces what the file held. ASSERT_NE needs a void function and returns from
  // this helper alone, so the calling test runs on after a failed open.
  static void WriteText(const std::u16string& path, std::string_view text) {
    HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    EXPECT_EQ(written, text.size());
    EXPECT_TRUE(CloseHandle(file));
  }

  // A file that cannot be opened yields its error code in angle brackets, so a missing file reads
  // as "<2>" and shows up in a comparison. One read of up to 4096 bytes is made, and anything
  // beyond that is not returned.
  static std::string ReadText(const std::u16string& path) {
    HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      std::string failure = std::to_string(GetLastError());
      failure.insert(failure.begin(), '<');
      failure.push_back('>');
      return failure;
    }
    std::string text(4096, '\0');
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    text.resize(read);
    return text;
  }

  // Works depth first, because RemoveDirectory takes an empty folder only.
  static void RemoveTree(const std::u16string& folder) {
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFile((folder + u"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const std::u16string path = folder + u"\\" + data.cFileName;
        // There is no check for "." and "..": the recursion relies on the search leaving them out,
        // as the search tests require.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveTree(path);
        } else {
          // DeleteFile refuses a read-only file, so the attribute is cleared first.
          SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
          DeleteFile(path.c_str());
        }
      } while (FindNextFile(find, &data));
      FindClose(find);
    }
    RemoveDirectory(folder.c_str());
  }

  std::u16string folder_;
};

// Joins the halves into one count of 100 ns units; high 1 and low 5 give 4294967301. The cast
// comes before the shift because the high half is only 32 bits wide.
inline ULONGLONG Ticks(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace ce::testing
