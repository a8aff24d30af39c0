/*
 * These tests read strings, custom data and version information from the test program's resources,
 * and parse a small resource file built by hand. The version tests go through a file path on the
 * device, so their fixture first puts a copy of the program there. Several checks read
 * GetLastError, which has to follow the failing call directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/device/device_root.h"
#include "resources/module_resources.h"
#include "resources/resource_file.h"
#include "test_ids.h"
#include "windows.h"

namespace {

// Builds the string from the returned length, not from the terminator, so a wrong length shows up
// as stray "#" characters or missing text.
std::u16string Loaded(UINT id, int count = 64) {
  std::vector<WCHAR> buffer(static_cast<std::size_t>(count) + 1, u'#');
  const int length = LoadString(nullptr, id, buffer.data(), count);
  return {buffer.data(), static_cast<std::size_t>(length)};
}

// Strings are stored in blocks of 16, with id / 16 + 1 as the block's name: ids 1 and 2 are in
// block 1, and 17 is in block 2. Id 3 is an empty place in a block that exists, while 4000 would
// need block 251, which does not.
TEST(ResourcesTest, LoadStringReadsEachStringOfItsBlock) {
  EXPECT_EQ(Loaded(IDS_HELLO), u"Hello");
  EXPECT_EQ(Loaded(IDS_WORLD), u"World");
  EXPECT_EQ(Loaded(IDS_SEVENTEEN), u"Seventeen");
  EXPECT_EQ(Loaded(3), u"");
  EXPECT_EQ(Loaded(4000), u"");
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

TEST(ResourcesTest, LoadStringCutsToTheBufferAndTerminates) {
  WCHAR buffer[4] = {u'x', u'x', u'x', u'x'};
  // The count includes the terminator, so a buffer of 4 holds three characters.
  EXPECT_EQ(LoadString(nullptr, IDS_HELLO, buffer, 4), 3);
  EXPECT_EQ(std::u16string(buffer), u"Hel");
}

TEST(ResourcesTest, LoadStringWithoutCountGivesTheStringInPlace) {
  const WCHAR* text = nullptr;
  // With a count of 0 the buffer argument is taken as the address of a pointer, which is set to
  // the string inside the resource. Such a string need not be terminated, so the length goes with
  // it.
  const int length = LoadString(nullptr, IDS_WORLD, reinterpret_cast<LPWSTR>(&text), 0);
  ASSERT_EQ(length, 5);
  EXPECT_EQ(std::u16string(text, 5), u"World");
}

TEST(ResourcesTest, FindResourceFindsCustomTypesByNameAndOrdinals) {
  const HRSRC license = FindResource(nullptr, u"terms", u"LICENSE");
  ASSERT_NE(license, nullptr);
  const auto* text = static_cast<const char*>(LockResource(LoadResource(nullptr, license)));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, license), 11u);
  EXPECT_EQ(std::string(text, 10), "Use freely");

  EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(IDD_FORM), RT_DIALOG), nullptr);
  // A name of the form "#100" means the ordinal 100, which is IDD_FORM.
  EXPECT_NE(FindResource(nullptr, u"#100", RT_DIALOG), nullptr);
  EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(999), RT_DIALOG), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  // The data is filed under the type LICENSE, so asking for it under another type finds nothing.
  EXPECT_EQ(FindResource(nullptr, u"TERMS", RT_RCDATA), nullptr);
}

TEST(ResourcesTest, ResourceFileRefusesSizesPastItsEnd) {
  // The leading empty entry, then one entry of type 10 and name 1.
  std::vector<std::uint8_t> bytes(64, 0);
  // An entry starts with its data size and header size, 32 bits each with the low byte first. The
  // type and name follow, each as 0xFFFF and an ordinal. Both headers take 32 bytes, which fills
  // the 64-byte file exactly.
  const std::uint8_t empty[] = {0, 0, 0, 0, 32, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
  const std::uint8_t entry[] = {0, 0, 0, 0, 32, 0, 0, 0, 0xFF, 0xFF, 10, 0, 0xFF, 0xFF, 1, 0};
  std::copy(std::begin(empty), std::end(empty), bytes.begin());
  std::copy(std::begin(entry), std::end(entry), bytes.begin() + 32);
  const auto parsed = ce::resources::ResourceFile::Parse(bytes);
  ASSERT_TRUE(parsed.has_value());
  // The leading empty entry only marks the format and is not listed.
  ASSERT_EQ(parsed->entries().size(), 1u);
  EXPECT_NE(parsed->Find(RT_RCDATA, MAKEINTRESOURCE(1)), nullptr);

  bytes[32] = 1;  // one byte of data that the file does not have
  EXPECT_FALSE(ce::resources::ResourceFile::Parse(bytes).has_value());
  // The data size is put back, so that the next refusal can come only from the header size.
  bytes[32] = 0;
  bytes[36] = 200;  // a header longer than the file
  EXPECT_FALSE(ce::resources::ResourceFile::Parse(bytes).has_value());
}

// Gives each test a program file at a device path. SetUp runs before every test, so the copy has
// to overwrite the one left by the test before.
class VersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test program carries the version resource; a copy on the device is "any program".
    const auto target = ce::DeviceFsRoot() / "Windows" / "dlgtest.exe";
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file("/proc/self/exe", target, std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(VersionTest, VersionOfAProgramFileReadsBackNumbersAndStrings) {
  // Starts at a value other than zero, to show that the call really writes the handle.
  DWORD handle = 7;
  const DWORD size = GetFileVersionInfoSize(u"\\Windows\\dlgtest.exe", &handle);
  ASSERT_GT(size, 0u);
  EXPECT_EQ(handle, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfo(u"\\Windows\\dlgtest.exe", 0, size, block.data()));

  void* value = nullptr;
  UINT length = 0;
  // The root path selects the fixed information. Values returned by VerQueryValue point into the
  // block, which must outlive them.
  ASSERT_TRUE(VerQueryValue(block.data(), u"\\", &value, &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
  // Each half of the version packs two 16-bit numbers, the major one in the high word; together
  // they read 1.2.3.45.
  EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), 1);
  EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), 2);
  EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), 3);
  EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), 45);

  ASSERT_TRUE(VerQueryValue(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
  ASSERT_EQ(length, 4u);
  const auto* pair = static_cast<const WORD*>(value);
  EXPECT_EQ(pair[0], 0x409);
  EXPECT_EQ(pair[1], 1200);

  WCHAR key[64];
  // The string table is named by language and code page in hexadecimal. Since 1200 is 0x04B0, the
  // key contains "040904b0".
  wsprintf(key, u"\\StringFileInfo\\%04x%04x\\FileDescription", pair[0], pair[1]);
  ASSERT_TRUE(VerQueryValue(block.data(), key, &value, &length));
  EXPECT_EQ(std::u16string(static_cast<const WCHAR*>(value)), u"Dialog tests");
  // The same table is found with upper-case digits, so key names are matched without regard to
  // case.
  EXPECT_TRUE(VerQueryValue(block.data(), u"\\StringFileInfo\\040904B0\\CompanyName", &value, &length));
  EXPECT_EQ(std::u16string(static_cast<const WCHAR*>(value)), u"Morvix");
  EXPECT_FALSE(VerQueryValue(block.data(), u"\\StringFileInfo\\040904b0\\Missing", &value, &length));
}

TEST_F(VersionTest, VersionOfMissingOrPlainFilesFails) {
  DWORD handle = 0;
  EXPECT_EQ(GetFileVersionInfoSize(u"\\Windows\\absent.exe", &handle), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  const auto plain = ce::DeviceFsRoot() / "plain.txt";
  std::ofstream(plain) << "not a program";
  // This file exists but is no program, so the size is 0 here too.
  EXPECT_EQ(GetFileVersionInfoSize(u"\\plain.txt", &handle), 0u);
}

}  // namespace
