/*
 * Checks the shell's dialog functions by what appears on the screen and by the state they leave.
 * The suite shares one GwesProcess, and each test gets a new form that has gone through
 * SHInitDialog and SHCreateMenuBar. The form paints itself in one flat colour, so a single pixel
 * tells whether it covers a row. Screen checks mostly poll through PumpUntil, since drawing and
 * posted messages arrive later.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "aygshell.h"
#include "testing/gwes_process.h"
#include "shell/taskbar/task_bar.h"
#include "shell/taskbar/task_bar_layout.h"
#include "testing/temp_device.h"
#include "testing/input_injection.h"
#include "testing/screen_pixels.h"
#include "windows.h"

namespace {

using ce::testing::Pump;
using ce::testing::SameColour;
using ce::testing::ScreenPixel;

constexpr COLORREF kFormColour = RGB(0x00, 0xC0, 0x40);
constexpr COLORREF kBarColour = RGB(0x31, 0x4A, 0x7B);

// The dialogs here wait on another process's window system, which takes longer to answer.
bool PumpUntil(const std::function<bool()>& done) { return ce::testing::PumpUntil(done, std::chrono::seconds(10)); }

// Copies the rectangle row by row from the screen's own DC, so two results for the same rectangle
// can be compared with ==.
std::vector<COLORREF> Pixels(const RECT& rect) {
  std::vector<COLORREF> pixels;
  HDC dc = GetDC(nullptr);
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(nullptr, dc);
  return pixels;
}

// Fills just the invalid part; BeginPaint and EndPaint validate it, without which WM_PAINT would
// keep coming.
LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush(kFormColour);
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

class ShellDialogsOnDevice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // release() hands the process over to the raw static pointer, so TearDownTestSuite has to
    // delete it.
    gwes_ = ce::testing::GwesProcess::Start(ce::testing::TestDevicePath()).release();
    ASSERT_NE(gwes_, nullptr);
  }
  static void TearDownTestSuite() {
    delete gwes_;
    gwes_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(gwes_, nullptr);
    // The task bar may not exist yet when the process has just started, so its window is waited
    // for before the handle is taken.
    ASSERT_TRUE(PumpUntil([] { return FindWindow(ce::shell::kTaskBarClass, nullptr) != nullptr; }));
    task_bar_ = FindWindow(ce::shell::kTaskBarClass, nullptr);
    // A function static, because the class stays registered between tests and registering the same
    // name again would fail.
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = FormProc;
      wc.lpszClassName = u"ShellForm";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    // Starts as a small square at 10,10, so the rows checked later can only match if SHInitDialog
    // resized the form.
    form_ = CreateWindowEx(0, u"ShellForm", u"Form", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr,
                           nullptr, nullptr);
    ASSERT_NE(form_, nullptr);
    SetForegroundWindow(form_);
    SHINITDLGINFO init{SHIDIM_FLAGS, form_, SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN | SHIDIF_SIZEDLGFULLSCREEN};
    ASSERT_TRUE(SHInitDialog(&init));
    SHMENUBARINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.hwndParent = form_;
    bar.dwFlags = SHCMBF_EMPTYBAR;
    ASSERT_TRUE(SHCreateMenuBar(&bar));
    width_ = GetSystemMetrics(SM_CXSCREEN);
    height_ = GetSystemMetrics(SM_CYSCREEN);
    band_ = ce::shell::TaskBarHeight();
  }
  void TearDown() override {
    // Must come before DestroyWindow, as SHFullScreen refuses a handle that is no longer a window.
    // It brings back the task bar a test may have hidden, which the next test shares.
    SHFullScreen(form_, SHFS_SHOWTASKBAR);
    DestroyWindow(form_);
    Pump();
  }

  // Samples the middle pixel of the row and polls until it matches or the time runs out.
  bool RowIs(int y, COLORREF colour) {
    return PumpUntil([&] { return SameColour(ScreenPixel({width_ / 2, y}), colour); });
  }

  static ce::testing::GwesProcess* gwes_;
  HWND task_bar_ = nullptr;
  HWND form_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int band_ = 0;
};

ce::testing::GwesProcess* ShellDialogsOnDevice::gwes_ = nullptr;

TEST_F(ShellDialogsOnDevice, FormFillsTheScreenBetweenTheTaskBarAndTheMenuBar) {
  // On a screen 320 high with a band of 26, the form owns rows 26 to 293 and the menu bar rows 294
  // to 319; both edges of each are checked.
  EXPECT_TRUE(RowIs(band_, kFormColour));
  EXPECT_TRUE(RowIs(height_ - band_ - 1, kFormColour));
  EXPECT_TRUE(RowIs(height_ - band_, kBarColour));
  EXPECT_TRUE(RowIs(height_ - 1, kBarColour));
  EXPECT_FALSE(SameColour(ScreenPixel({width_ / 2, band_ - 1}), kFormColour)) << "the task bar's last row";
}

TEST_F(ShellDialogsOnDevice, NavigationBarTextShowsOnTheTaskBar) {
  const RECT title = ce::shell::LayOutTaskBar(width_, band_).title;
  // Waits for the form to be drawn first, so that the picture taken next is of a settled screen.
  ASSERT_TRUE(PumpUntil([&] { return SameColour(ScreenPixel({width_ / 2, band_}), kFormColour); }));
  const auto before = Pixels(title);
  ASSERT_TRUE(SHSetNavBarText(form_, u"Navigation Bar Text Here"));
  WCHAR text[64] = {};
  GetWindowText(form_, text, 64);
  EXPECT_EQ(std::u16string(text), u"Navigation Bar Text Here");
  EXPECT_TRUE(PumpUntil([&] { return Pixels(title) != before; }));
}

TEST_F(ShellDialogsOnDevice, FullScreenKeepsTheInputPanelButtonState) {
  // The button state is a flag in the calling process, so it can be read right after the call
  // without pumping.
  ASSERT_TRUE(SHFullScreen(form_, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON));
  EXPECT_FALSE(ce::shell::SipButtonShown());
  ASSERT_TRUE(SHFullScreen(form_, SHFS_SHOWSIPBUTTON));
  EXPECT_TRUE(ce::shell::SipButtonShown());
}

}  // namespace
