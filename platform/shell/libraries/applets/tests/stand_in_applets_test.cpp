/*
 * Loads each applet library from the device's \Windows folder and talks to it only through its
 * exported entry point, as a control panel host would. SetUp copies the built library into place,
 * loads it and finds the entry. The test then walks the inquiry protocol and opens the last
 * applet. That call blocks in a message box, so a timer callback closes the box and passes its
 * caption back through g_caption.
 */
#include <gtest/gtest.h>

#include <cpl.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_device.h"

namespace {

struct AppletCase {
  const char* library;
  const char* file;
  std::vector<std::u16string> names;
};

class StandInAppletsTest : public ::testing::TestWithParam<AppletCase> {
 protected:
  void SetUp() override {
    const auto windows = ce::testing::TestDevicePath() / "fs" / "Windows";
    std::filesystem::create_directories(windows);
    std::filesystem::copy_file(GetParam().library, windows / GetParam().file,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string file = GetParam().file;
    // Widens the name char by char, which is right only for ASCII file names.
    const std::u16string path = u"\\Windows\\" + std::u16string(file.begin(), file.end());
    module_ = LoadLibrary(path.c_str());
    ASSERT_NE(module_, nullptr);
    entry_ = reinterpret_cast<APPLET_PROC>(GetProcAddress(module_, kCplAppletEntry));
    ASSERT_NE(entry_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when the module may be null.
    if (module_) FreeLibrary(module_);
  }

  HMODULE module_ = nullptr;
  APPLET_PROC entry_ = nullptr;
};

// Ends the message box in front once it is up and keeps its caption.
std::u16string g_caption;
UINT_PTR g_timer = 0;
void CALLBACK CloseFront(HWND, UINT, UINT_PTR, DWORD) {
  HWND front = GetActiveWindow();
  // With no active window yet the timer is left running, so the next tick tries again.
  if (!front) return;
  KillTimer(nullptr, g_timer);
  WCHAR caption[64] = {};
  GetWindowText(front, caption, 64);
  g_caption = caption;
  PostMessage(front, WM_COMMAND, IDOK, 0);
}

TEST_P(StandInAppletsTest, AnswersEveryInquiryWithNameAndIconAndOpensByName) {
  EXPECT_NE(entry_(nullptr, CPL_INIT, 0, 0), 0);
  const auto& names = GetParam().names;
  ASSERT_EQ(entry_(nullptr, CPL_GETCOUNT, 0, 0), static_cast<LONG>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    NEWCPLINFO info{};
    info.dwSize = sizeof info;
    ASSERT_EQ(entry_(nullptr, CPL_NEWINQUIRE, static_cast<LPARAM>(i), reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(info.dwSize, sizeof info);
    EXPECT_EQ(std::u16string(info.szName), names[i]);
    ASSERT_NE(info.hIcon, nullptr);
    ICONINFO icon{};
    ASSERT_TRUE(GetIconInfo(info.hIcon, &icon));
    BITMAP bitmap{};
    GetObject(icon.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(SM_CXICON));
    // GetIconInfo hands out new bitmaps that the caller must delete, separately from the icon.
    DeleteObject(icon.hbmColor);
    DeleteObject(icon.hbmMask);
    DestroyIcon(info.hIcon);
  }
  // A record of another size and an index past the last are refused.
  NEWCPLINFO other{};
  other.dwSize = 100;
  EXPECT_NE(entry_(nullptr, CPL_NEWINQUIRE, 0, reinterpret_cast<LPARAM>(&other)), 0);
  // A null icon shows that the refused record was not filled in.
  EXPECT_EQ(other.hIcon, nullptr);
  NEWCPLINFO past{};
  past.dwSize = sizeof past;
  EXPECT_NE(entry_(nullptr, CPL_NEWINQUIRE, static_cast<LPARAM>(names.size()), reinterpret_cast<LPARAM>(&past)), 0);

  g_caption.clear();
  // Must be set before CPL_DBLCLK: the call returns only after the box closes, and the box's own
  // message loop is what delivers the timer.
  g_timer = SetTimer(nullptr, 0, 20, CloseFront);
  EXPECT_EQ(entry_(nullptr, CPL_DBLCLK, static_cast<LPARAM>(names.size() - 1), 0), 0);
  EXPECT_EQ(g_caption, names.back());
  EXPECT_EQ(entry_(nullptr, CPL_EXIT, 0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, StandInAppletsTest,
    ::testing::Values(AppletCase{CPLMAIN_APPLETS, "cplmain.cpl", {u"Backlight", u"Power", u"Sounds & Notifications"}},
                      AppletCase{BTHPANEL_APPLETS, "bthpanel.cpl", {u"Bluetooth"}}));

}  // namespace
