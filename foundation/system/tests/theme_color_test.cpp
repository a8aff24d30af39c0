/*
 * Checks which registry value GetTodayThemeColor takes its colour from, using the real key under
 * HKEY_LOCAL_MACHINE. The fixture deletes and recreates that key before each test, so a test
 * starts without values and writes just those it needs through Set. Each table entry is a grey
 * made from its one-based place, so the colour that comes back tells which entry was read.
 */
#include <gtest/gtest.h>

#include <vector>

#include <windows.h>

#include "foundation/system/theme_color.h"

namespace {

constexpr const WCHAR* kColorKey = u"Software\\Microsoft\\Color";

class ThemeColorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The result is ignored because the key may not exist yet.
    RegDeleteKey(HKEY_LOCAL_MACHINE, kColorKey);
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kColorKey, 0, nullptr, 0, 0, nullptr, &key_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override { RegCloseKey(key_); }

  void Set(const WCHAR* name, DWORD type, const std::vector<BYTE>& data) {
    ASSERT_EQ(RegSetValueEx(key_, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
  }

  // A table of `count` little-endian entries, entry i being 0x00010101 * (i + 1).
  static std::vector<BYTE> Table(int count) {
    std::vector<BYTE> bytes;
    for (int i = 0; i < count; ++i) {
      const DWORD entry = 0x00010101u * static_cast<DWORD>(i + 1);
      for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<BYTE>(entry >> (8 * b)));
    }
    return bytes;
  }

  HKEY key_ = nullptr;
};

TEST_F(ThemeColorTest, ValueFourWinsOverTheTable) {
  Set(u"SHColor", REG_BINARY, Table(8));
  // The bytes are little-endian, so they read as 0x00563412; the table would have given 0x050505.
  Set(u"4", REG_DWORD, {0x12, 0x34, 0x56, 0x00});
  EXPECT_EQ(GetTodayThemeColor(), 0x563412u);
}

TEST_F(ThemeColorTest, WithoutValueFourTheTablesFifthEntryIsTaken) {
  Set(u"SHColor", REG_BINARY, Table(6));  // 24 bytes
  EXPECT_EQ(GetTodayThemeColor(), 0x050505u);
  Set(u"4", REG_DWORD, {});  // present but empty: as if missing
  EXPECT_EQ(GetTodayThemeColor(), 0x050505u);
}

TEST_F(ThemeColorTest, ATableTooShortForTheFifthEntryGivesBlack) {
  // The fifth entry takes bytes 16 to 19, so this table ends just before it.
  Set(u"SHColor", REG_BINARY, Table(4));  // 16 bytes
  EXPECT_EQ(GetTodayThemeColor(), 0u);
  Set(u"SHColor", REG_BINARY, {1, 2, 3});
  EXPECT_EQ(GetTodayThemeColor(), 0u);
}

TEST_F(ThemeColorTest, WhiteWithoutAnyColour) {
  EXPECT_EQ(GetTodayThemeColor(), 0xFFFFFFu);
  // An empty table counts as no table: white, not the black of a short one.
  Set(u"SHColor", REG_BINARY, {});
  EXPECT_EQ(GetTodayThemeColor(), 0xFFFFFFu);
  RegCloseKey(key_);
  key_ = nullptr;
  // With the key itself gone, the reader's Open fails, which is a different path to white.
  ASSERT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, kColorKey), ERROR_SUCCESS);
  EXPECT_EQ(GetTodayThemeColor(), 0xFFFFFFu);
}

}  // namespace
