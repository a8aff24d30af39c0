/*
 * Tests the menu bar through the public shell calls, with injected keys and taps and with pixels
 * read back from the screen. The MenuBarTest fixture opens a dialog whose procedure makes the bar,
 * then runs each case at 96 and 192 dpi. Commands that reach the dialog collect in g_commands,
 * which the tests wait on, and an opened popup is measured and answered by the dialog itself. The
 * plain tests at the end cover full-screen mode, an empty bar and a menu resource that cannot be
 * loaded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "aygshell.h"
#include "kernel/device/device_settings.h"
#include "shell/taskbar/task_bar.h"
#include "test_ids.h"
#include "testing/input_injection.h"
#include "testing/screen_pixels.h"
#include "windows.h"

namespace {

using ce::testing::InjectKey;
using ce::testing::InjectTap;
using ce::testing::PaintedPixel;
using ce::testing::Pump;
using ce::testing::PumpUntil;
using ce::testing::SameColour;

// Repeats the private constant in menu_bar.cpp; the two must change together, or the pixel tests
// compare against the wrong colour.
constexpr COLORREF kBarColour = RGB(0x31, 0x4A, 0x7B);
constexpr UINT kCheckPopup = WM_APP + 1;

std::vector<WORD> g_commands;
RECT g_popup_rect{};
bool g_popup_seen = false;

// Pixels of the rectangle that are neither the bar's colour nor near it: the label's text.
int TextPixels(const RECT& rect) {
  // Pending paints must run first, or the count would come from the old picture.
  Pump();
  HDC dc = GetDC(nullptr);
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      if (!SameColour(GetPixel(dc, x, y), kBarColour)) ++count;
    }
  }
  ReleaseDC(nullptr, dc);
  return count;
}

// The dialog under test. It makes its own bar, logs commands, and drives the popup from inside,
// because the popup's menu loop is running while it is open.
INT_PTR CALLBACK FormProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: {
      SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN | SHIDIF_SIZEDLGFULLSCREEN};
      if (!SHInitDialog(&init)) return FALSE;
      SHMENUBARINFO bar{};
      bar.cbSize = sizeof(bar);
      bar.hwndParent = dialog;
      bar.dwFlags = SHCMBF_HMENU;
      bar.nToolBarId = IDM_SOFTKEYS;
      bar.hInstRes = GetModuleHandle(nullptr);
      // The result of WM_INITDIALOG only steers the focus, so a bar that could not be made is
      // noticed in SetUp, where SHFindMenuBar gives null.
      return SHCreateMenuBar(&bar) ? TRUE : FALSE;
    }
    case WM_COMMAND:
      // Soft keys and menus send commands without a control.
      if (lp == 0) g_commands.push_back(LOWORD(wp));
      return TRUE;
    case WM_INITMENUPOPUP:
      // This message comes before the popup is on screen, so the measuring is posted and happens
      // once the menu loop handles messages.
      PostMessage(dialog, kCheckPopup, 0, 0);
      return TRUE;
    case kCheckPopup:
      if (HWND popup = FindWindow(u"ce_MenuPopup", nullptr)) {
        GetWindowRect(popup, &g_popup_rect);
        g_popup_seen = true;
      }
      // Down selects the popup's first entry and Return chooses it, which closes the popup and
      // sends IDM_FIRST.
      InjectKey(VK_DOWN);
      InjectKey(VK_RETURN);
      return TRUE;
    default:
      return FALSE;
  }
}

class MenuBarTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // Set before the dialog is made, since the bar takes its height from the dpi at creation.
    ce::SetDeviceSetting("screen.dpi", GetParam());
    // The globals outlive a test, so leftovers of the previous one are dropped. g_popup_rect needs
    // no reset, as it is read only after g_popup_seen has been checked.
    g_commands.clear();
    g_popup_seen = false;
    dialog_ = CreateDialog(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDD_FORM), nullptr, FormProc);
    ASSERT_NE(dialog_, nullptr);
    SetForegroundWindow(dialog_);
    SetFocus(GetDlgItem(dialog_, IDC_FIELD));
    Pump();
    bar_ = SHFindMenuBar(dialog_);
    ASSERT_NE(bar_, nullptr);
    // The expected bar height in pixels: 26 * 96 / 96 = 26 and 26 * 192 / 96 = 52.
    band_ = 26 * std::stoi(GetParam()) / 96;
    width_ = GetSystemMetrics(SM_CXSCREEN);
    height_ = GetSystemMetrics(SM_CYSCREEN);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    Pump();
    // Puts the setting back to 192 so that the 96 dpi run does not carry over into later tests.
    ce::SetDeviceSetting("screen.dpi", "192");
  }

  // The key's place in screen coordinates, unlike the function of the same name in menu_bar.cpp,
  // which works within the bar.
  RECT KeyRect(int index) const {
    const int middle = width_ / 2;
    return index == 0 ? RECT{0, height_ - band_, middle, height_} : RECT{middle, height_ - band_, width_, height_};
  }

  HWND dialog_ = nullptr;
  HWND bar_ = nullptr;
  int band_ = 0;
  int width_ = 0;
  int height_ = 0;
};

TEST_P(MenuBarTest, DialogFillsTheScreenBetweenTheTaskBarAndTheMenuBar) {
  RECT dialog{};
  GetWindowRect(dialog_, &dialog);
  EXPECT_EQ(dialog.left, 0);
  // The task bar is expected to be as high as the menu bar, so one value serves for both edges.
  EXPECT_EQ(dialog.top, band_);
  EXPECT_EQ(dialog.right, width_);
  EXPECT_EQ(dialog.bottom, height_ - band_);
  RECT bar{};
  GetWindowRect(bar_, &bar);
  EXPECT_EQ(bar.top, height_ - band_);
  EXPECT_EQ(bar.bottom, height_);
  // The rows at the boundary: the dialog's last row is not the bar, the bar's first and last are.
  const int x = 1;
  EXPECT_FALSE(SameColour(PaintedPixel({x, height_ - band_ - 1}), kBarColour));
  EXPECT_TRUE(SameColour(PaintedPixel({x, height_ - band_}), kBarColour));
  EXPECT_TRUE(SameColour(PaintedPixel({x, height_ - 1}), kBarColour));
}

TEST_P(MenuBarTest, SoftKeyLabelsShowAndSetButtonInfoChangesThem) {
  EXPECT_GT(TextPixels(KeyRect(0)), 0);
  EXPECT_GT(TextPixels(KeyRect(1)), 0);
  WCHAR empty[] = u"";
  TBBUTTONINFO info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_TEXT;
  info.pszText = empty;
  ASSERT_TRUE(SendMessage(bar_, TB_SETBUTTONINFO, IDM_DONE, reinterpret_cast<LPARAM>(&info)));
  // With the text gone the key is plain bar colour, which also shows that the pixels counted
  // before were the label.
  EXPECT_EQ(TextPixels(KeyRect(0)), 0);
  WCHAR longer[] = u"Finished";
  info.pszText = longer;
  ASSERT_TRUE(SendMessage(bar_, TB_SETBUTTONINFO, IDM_DONE, reinterpret_cast<LPARAM>(&info)));
  EXPECT_GT(TextPixels(KeyRect(0)), 0);

  WCHAR text[32] = {};
  TBBUTTONINFO read{};
  read.cbSize = sizeof(read);
  read.dwMask = TBIF_TEXT | TBIF_STATE;
  read.pszText = text;
  read.cchText = 32;
  // Without TBIF_BYINDEX the key is found by its command, and the answer is its index: 0, the left
  // key.
  EXPECT_EQ(SendMessage(bar_, TB_GETBUTTONINFO, IDM_DONE, reinterpret_cast<LPARAM>(&read)), 0);
  EXPECT_EQ(std::u16string(text), u"Finished");
  EXPECT_TRUE(read.fsState & TBSTATE_ENABLED);
}

TEST_P(MenuBarTest, F1SendsTheLeftCommand) {
  InjectKey(VK_F1);
  ASSERT_TRUE(PumpUntil([] { return !g_commands.empty(); }));
  EXPECT_EQ(g_commands, std::vector<WORD>{IDM_DONE});
}

TEST_P(MenuBarTest, DisabledSoftKeySendsNothing) {
  TBBUTTONINFO info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_STATE;
  ASSERT_EQ(SendMessage(bar_, TB_GETBUTTONINFO, IDM_DONE, reinterpret_cast<LPARAM>(&info)), 0);
  // The state was read first so that only the enabled bit changes and the others go back as they
  // were.
  info.fsState &= static_cast<BYTE>(~TBSTATE_ENABLED);
  ASSERT_TRUE(SendMessage(bar_, TB_SETBUTTONINFO, IDM_DONE, reinterpret_cast<LPARAM>(&info)));
  InjectKey(VK_F1);
  InjectTap({width_ / 4, height_ - band_ / 2});
  InjectKey(VK_F2);  // the popup's side still answers, so the queue is known to be drained
  ASSERT_TRUE(PumpUntil([] { return !g_commands.empty(); }));
  // Input is handled in order, so a command from F1 or the tap would stand in front of IDM_FIRST.
  EXPECT_EQ(g_commands, std::vector<WORD>{IDM_FIRST});
}

TEST_P(MenuBarTest, TapOnTheRightSoftKeyOpensItsPopupUpward) {
  InjectTap({width_ * 3 / 4, height_ - band_ / 2});
  ASSERT_TRUE(PumpUntil([] { return !g_commands.empty(); }));
  EXPECT_EQ(g_commands, std::vector<WORD>{IDM_FIRST});
  ASSERT_TRUE(g_popup_seen);
  // The popup may touch the bar's top edge but not cover it, and it ends flush with the screen's
  // right edge.
  EXPECT_LE(g_popup_rect.bottom, height_ - band_);
  EXPECT_EQ(g_popup_rect.right, width_);
}

TEST_P(MenuBarTest, FindMenuBarFromAControlAndNotFromAnotherWindow) {
  // The field has no bar of its own; the search climbs from it to the dialog, which has one.
  EXPECT_EQ(SHFindMenuBar(GetDlgItem(dialog_, IDC_FIELD)), bar_);
  HWND other = CreateWindowEx(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(SHFindMenuBar(other), nullptr);
  DestroyWindow(other);
}

TEST_P(MenuBarTest, AllKeysLeavesTheSoftKeysToTheWindow) {
  AllKeys(TRUE);
  InjectKey(VK_F1);
  InjectKey(VK_F2);
  // The keys must be handled while AllKeys is still on, because the setting is looked up when the
  // key message arrives, not when it is injected.
  Pump();
  AllKeys(FALSE);
  InjectTap({width_ / 4, height_ - band_ / 2});
  ASSERT_TRUE(PumpUntil([] { return !g_commands.empty(); }));
  // Exactly one command, from the tap: F1 and F2 added nothing, and AllKeys has no say over taps.
  EXPECT_EQ(g_commands, std::vector<WORD>{IDM_DONE});
}

TEST_P(MenuBarTest, BarFollowsARotationToTheNewBottomEdge) {
  DEVMODE mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = DM_DISPLAYORIENTATION;
  mode.dmDisplayOrientation = DMDO_90;
  ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_SUCCESSFUL);
  Pump();
  RECT bar{};
  GetWindowRect(bar_, &bar);
  // A quarter turn swaps the screen's sides, so the old height is the new width, while the bar
  // keeps its thickness.
  EXPECT_EQ(bar.right, height_);
  EXPECT_EQ(bar.bottom, width_);
  EXPECT_EQ(bar.top, width_ - band_);
  // Turned back so that later tests find the usual orientation, and to check that the bar follows
  // this way too.
  mode.dmDisplayOrientation = DMDO_0;
  ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_SUCCESSFUL);
  Pump();
  GetWindowRect(bar_, &bar);
  EXPECT_EQ(bar.bottom, height_);
  EXPECT_EQ(bar.right, width_);
}

// The suffix gives the cases readable names, At96 and At192.
INSTANTIATE_TEST_SUITE_P(Dpi, MenuBarTest, ::testing::Values("96", "192"),
                         [](const auto& info) { return std::string("At") + info.param; });

TEST(FullScreen, HidesAndShowsTheTaskBar) {
  HWND task_bar = ce::shell::CreateTaskBar();
  ASSERT_NE(task_bar, nullptr);
  HWND owner = CreateWindowEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                              nullptr);
  ASSERT_TRUE(SHFullScreen(owner, SHFS_HIDETASKBAR | SHFS_HIDESTARTICON));
  EXPECT_FALSE(IsWindowVisible(task_bar));
  EXPECT_FALSE(ce::shell::StartIconShown());
  ASSERT_TRUE(SHFullScreen(owner, SHFS_SHOWTASKBAR | SHFS_SHOWSTARTICON));
  EXPECT_TRUE(IsWindowVisible(task_bar));
  EXPECT_TRUE(ce::shell::StartIconShown());
  // A call without a window must be refused.
  EXPECT_FALSE(SHFullScreen(nullptr, SHFS_HIDETASKBAR));
  DestroyWindow(owner);
  DestroyWindow(task_bar);
  Pump();
}

TEST(MenuBar, EmptyBarHasNoButtons) {
  HWND owner = CreateWindowEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                              nullptr);
  SHMENUBARINFO bar{};
  bar.cbSize = sizeof(bar);
  bar.hwndParent = owner;
  bar.dwFlags = SHCMBF_EMPTYBAR;
  ASSERT_TRUE(SHCreateMenuBar(&bar));
  ASSERT_NE(bar.hwndMB, nullptr);
  TBBUTTONINFO info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_BYINDEX | TBIF_COMMAND;
  // An empty bar is made from a null menu and has no keys, so even index 0 is out of range.
  EXPECT_EQ(SendMessage(bar.hwndMB, TB_GETBUTTONINFO, 0, reinterpret_cast<LPARAM>(&info)), -1);
  DestroyWindow(owner);
  Pump();
  // The bar is owned by the window, so destroying the owner takes it along.
  EXPECT_FALSE(IsWindow(bar.hwndMB));
}

TEST(MenuBar, MissingMenuResourceFails) {
  HWND owner = CreateWindowEx(0, u"STATIC", u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  SHMENUBARINFO bar{};
  bar.cbSize = sizeof(bar);
  bar.hwndParent = owner;
  bar.dwFlags = SHCMBF_HMENU;
  // An id that test_ids.h does not define. Loading fails before a bar is made, so none may be
  // found for the owner afterwards.
  bar.nToolBarId = 999;
  bar.hInstRes = GetModuleHandle(nullptr);
  EXPECT_FALSE(SHCreateMenuBar(&bar));
  EXPECT_EQ(SHFindMenuBar(owner), nullptr);
  DestroyWindow(owner);
}

}  // namespace
