/*
 * Checks that the special-folder lookups return paths ending in a backslash, and an empty string
 * for the id 0x7FFF.
 */
#include <gtest/gtest.h>

#include <shlobj.h>
#include <windows.h>

#include "foundation/files/folders.h"

namespace {

TEST(SpecialFoldersTest, StartupAndWindowsFoldersEndInABackslash) {
  const std::u16string startup = GetStartupFolder();
  ASSERT_FALSE(startup.empty());
  EXPECT_EQ(startup.back(), u'\\');
  EXPECT_NE(GetFileAttributes(startup.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetSpecialFolder(nullptr, CSIDL_WINDOWS), u"\\Windows\\");
  EXPECT_TRUE(GetSpecialFolder(nullptr, 0x7FFF).empty());
}

}  // namespace
