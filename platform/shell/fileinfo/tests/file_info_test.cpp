/*
 * Checks SHGetFileInfo from outside: display names, system icon indexes, the pixels of returned
 * icons and the two image lists. The suites first create the device files they ask about, then
 * compare results with tables of cases. Icons are judged by drawing them over a known ground and
 * reading single pixels back. The image lists are shared by the whole process and keep what
 * earlier tests added, so the index of a document type is checked by range and not by an exact
 * number.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "commctrl.h"
#include "shellapi.h"
#include "shlobj.h"
#include "windows.h"

namespace {

using ce::shell::kSystemIconDocument;
using ce::shell::kSystemIconFolder;
using ce::shell::kSystemIconProgram;
using ce::shell::kSystemIconShortcut;

// The file is left empty, so an .exe made here has no icon resource and gets the drawn program
// icon.
void WriteDeviceFile(const char16_t* path) {
  HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
}

// Allows a difference of 8 in each channel, the step between neighbouring values on a screen that
// keeps 5 bits a channel.
bool Near(COLORREF a, COLORREF b) {
  const auto close = [](int x, int y) { return std::abs(x - y) <= 8; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

// The icon drawn over magenta, read back at a point given in sixteenths of its size.
COLORREF IconPixel(HICON icon, int size, int x16, int y16) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // None of the drawn icons uses magenta, so finding it again means the icon is clear at that
  // point.
  HBRUSH magenta = CreateSolidBrush(RGB(0xFF, 0, 0xFF));
  RECT all{0, 0, size, size};
  FillRect(dc, &all, magenta);
  DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  // Multiplied before dividing, so the point scales with the size: row 3 of 16 is pixel 6 at size
  // 32 and pixel 3 at size 16.
  const COLORREF colour = GetPixel(dc, x16 * size / 16, y16 * size / 16);
  // The bitmap has to leave the device context before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(magenta);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return colour;
}

struct NameCase {
  const char16_t* path;
  const char16_t* name;
  int index;  // kTypeEntry: the document type's own entry after the fixed ones
};

// Real indexes start at 0, so -1 cannot be mistaken for one.
constexpr int kTypeEntry = -1;

class DisplayNameTest : public ::testing::TestWithParam<NameCase> {
 protected:
  static void SetUpTestSuite() {
    WriteDeviceFile(u"\\My Documents\\notes.txt");
    // This extension is never registered here, so its name must keep it, while .txt gets a class
    // below and loses it.
    WriteDeviceFile(u"\\My Documents\\odd.qqq");
    WriteDeviceFile(u"\\Windows\\tool.exe");
    WCHAR shortcut[] = u"\\Windows\\Start Menu\\Tool.lnk";
    WCHAR target[] = u"\\Windows\\tool.exe";
    // Creating a shortcut fails when the file is already there, so a leftover is removed first.
    DeleteFile(shortcut);
    SHCreateShortcut(shortcut, target);
    HKEY key = nullptr;
    DWORD disposition = 0;
    RegCreateKeyEx(HKEY_CLASSES_ROOT, u".txt", 0, nullptr, 0, 0, nullptr, &key, &disposition);
    // 16 bytes are the 7 characters of the class name and its terminator, two bytes each.
    RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(u"txtfile"), 16);
    RegCloseKey(key);
  }
};

TEST_P(DisplayNameTest, NameAndSystemIndexAsTheShellListsThem) {
  SHFILEINFO info{};
  ASSERT_NE(SHGetFileInfo(GetParam().path, 0, &info, sizeof(info), SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX), 0u);
  EXPECT_EQ(std::u16string(info.szDisplayName), GetParam().name);
  if (GetParam().index == kTypeEntry) {
    // The number depends on which types were asked for earlier in the process; it is only certain
    // to come after the fixed entries.
    EXPECT_GT(info.iIcon, kSystemIconShortcut);
  } else {
    EXPECT_EQ(info.iIcon, GetParam().index);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DisplayNameTest,
    ::testing::Values(NameCase{u"\\", u"My Device", kSystemIconFolder},
                      NameCase{u"\\My Documents", u"My Documents", kSystemIconFolder},
                      NameCase{u"\\My Documents\\notes.txt", u"notes", kTypeEntry},
                      NameCase{u"\\My Documents\\odd.qqq", u"odd.qqq", kSystemIconDocument},
                      NameCase{u"\\Windows\\tool.exe", u"tool", kSystemIconProgram},
                      NameCase{u"\\Windows\\Start Menu\\Tool.lnk", u"Tool", kSystemIconShortcut}));

// The folder is missing as well, and without SHGFI_USEFILEATTRIBUTES a path that cannot be found
// ends the call with 0.
TEST(FileInfo, MissingFileFails) {
  SHFILEINFO info{};
  EXPECT_EQ(SHGetFileInfo(u"\\Nowhere\\x.txt", 0, &info, sizeof(info), SHGFI_DISPLAYNAME), 0u);
}

struct IconCase {
  const char16_t* path;
  UINT size_flag;
  COLORREF colour;  // at the icon's centre band row
  // In sixteenths of the size, chosen to hit the telling colour: row 3 lies in a document's band
  // and a program's title bar, both 2 to 5, and row 8 in the body of a folder.
  int y16;
};

class FileIconTest : public ::testing::TestWithParam<IconCase> {
 protected:
  static void SetUpTestSuite() {
    WriteDeviceFile(u"\\My Documents\\sheet.xls");
    WriteDeviceFile(u"\\My Documents\\letter.doc");
    WriteDeviceFile(u"\\Windows\\plain.exe");
  }
};

TEST_P(FileIconTest, IconShowsTheKindInItsColours) {
  SHFILEINFO info{};
  ASSERT_NE(SHGetFileInfo(GetParam().path, 0, &info, sizeof(info), SHGFI_ICON | GetParam().size_flag), 0u);
  ASSERT_NE(info.hIcon, nullptr);
  const int size = GetSystemMetrics(GetParam().size_flag == SHGFI_SMALLICON ? SM_CXSMICON : SM_CXICON);
  EXPECT_TRUE(Near(IconPixel(info.hIcon, size, 8, GetParam().y16), GetParam().colour));
  // The shapes start at least one unit in from the edges, so the first pixel shows the ground
  // through the mask.
  EXPECT_TRUE(Near(IconPixel(info.hIcon, size, 0, 0), RGB(0xFF, 0, 0xFF))) << "the corner is clear";
  // The icon belongs to the caller of SHGetFileInfo.
  DestroyIcon(info.hIcon);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileIconTest,
                         ::testing::Values(IconCase{u"\\My Documents", SHGFI_LARGEICON, RGB(0xF7, 0xC6, 0x39), 8},
                                           IconCase{u"\\My Documents", SHGFI_SMALLICON, RGB(0xF7, 0xC6, 0x39), 8},
                                           IconCase{u"\\My Documents\\sheet.xls", SHGFI_LARGEICON,
                                                    RGB(0x21, 0x8C, 0x42), 3},
                                           IconCase{u"\\My Documents\\letter.doc", SHGFI_SMALLICON,
                                                    RGB(0x29, 0x5A, 0xC6), 3},
                                           IconCase{u"\\Windows\\plain.exe", SHGFI_LARGEICON, RGB(0x31, 0x4A, 0x7B),
                                                    3}));

TEST(SystemImageList, EntriesByKindSharedByBothSizes) {
  WriteDeviceFile(u"\\My Documents\\a.xls");
  WriteDeviceFile(u"\\My Documents\\b.xls");
  WriteDeviceFile(u"\\My Documents\\c.zzz");
  SHFILEINFO info{};
  const auto large = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfo(u"\\My Documents", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_LARGEICON));
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(info.iIcon, kSystemIconFolder);
  const auto small = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfo(u"\\My Documents\\a.xls", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  ASSERT_NE(small, nullptr);
  EXPECT_NE(small, large);
  // The index was asked for with the small list, but AddPair has filled the large one as well.
  const int sheet = info.iIcon;
  EXPECT_GT(sheet, kSystemIconShortcut);
  SHGetFileInfo(u"\\My Documents\\b.xls", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
  // A second file of the same type must find the stored entry and not add another.
  EXPECT_EQ(info.iIcon, sheet);
  SHGetFileInfo(u"\\My Documents\\c.zzz", 0, &info, sizeof(info), SHGFI_SYSICONINDEX);
  // A type without a colour of its own shares the fixed document entry.
  EXPECT_EQ(info.iIcon, kSystemIconDocument);
  // Equal counts show that the additions went to both lists, which the shared index depends on.
  EXPECT_EQ(ImageList_GetImageCount(large), ImageList_GetImageCount(small));
  EXPECT_GT(ImageList_GetImageCount(small), sheet);
  int cx = 0;
  int cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(small, &cx, &cy));
  EXPECT_EQ(cx, GetSystemMetrics(SM_CXSMICON));
}

}  // namespace
