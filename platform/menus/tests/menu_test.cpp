// Menus: building and changing them, and tracking a popup menu with a cascade by pen and keys,
// as its owner sees it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "menus/menu_window.h"
#include "testing/input_injection.h"
#include "testing/screen_pixels.h"
#include "windows.h"

namespace ce::menus {
namespace {

using ce::testing::InjectKey;
using ce::testing::InjectTap;
using ce::testing::Pump;
using ce::testing::SameColour;
using ce::testing::ScreenPixel;

// Command ids of the fixture's items. Lookups by command also search the cascade, so these must
// differ from each other and from the ids the tests add (kGray + 1, 7 and 8). None may be 0, which
// Track gives for a dismissed menu.
constexpr UINT kOpen = 1;
constexpr UINT kGray = 3;
constexpr UINT kAlpha = 10;
constexpr UINT kBeta = 11;

// Messages OwnerProc has logged, oldest first. SetUp empties it, so each test reads only what came
// after its owner window was ready.
std::vector<MSG>& Seen() {
  static std::vector<MSG> seen;
  return seen;
}

// Logs the two messages the tests ask about and still hands every message to DefWindowProc, so the
// owner behaves like an ordinary window.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITMENUPOPUP || msg == WM_COMMAND) Seen().push_back(MSG{hwnd, msg, wp, lp, 0, {}});
  return DefWindowProc(hwnd, msg, wp, lp);
}

// Collects the visible top-level windows of the popup class. The callback cannot capture, so the
// vector travels through the LPARAM. Callers that need the cascade pick the window that is not
// `top` and do not count on the order found here.
std::vector<HWND> MenuWindows() {
  std::vector<HWND> found;
  EnumWindows([](HWND hwnd, LPARAM lp) {
    WCHAR name[32] = {};
    GetClassName(hwnd, name, 32);
    if (lstrcmpi(name, u"ce_MenuPopup") == 0 && IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Polls every 5 ms for at most 5 seconds. The condition is tried before the clock, so one that
// already holds returns at once.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The centre of a row of an open menu window, on the screen.
POINT RowCentre(HWND window, HMENU menu, int row) {
  // Lays out a fresh snapshot with the function that makes a MenuView's rows, so the result
  // matches the window only while the menu is unchanged since it opened. Rows are in client
  // coordinates and are added to the window's corner, which needs a popup without a frame. With
  // the window at (40, 40), a row from (0, 20) to (100, 40) has its centre at (90, 70).
  const MenuView view = LayoutMenu(menu, *SnapshotMenu(menu));
  RECT screen{};
  GetWindowRect(window, &screen);
  const RECT& r = view.rows[static_cast<std::size_t>(row)];
  return POINT{screen.left + (r.left + r.right) / 2, screen.top + (r.top + r.bottom) / 2};
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered once per process through the static, because registering the same class name
    // again for the next test would fail.
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &OwnerProc;
      wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
      wc.lpszClassName = u"MenuTestOwner";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    owner_ = CreateWindowEx(0, u"MenuTestOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                            GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    SetForegroundWindow(owner_);
    SetFocus(owner_);
    // Handles what showing and focusing the window has queued before the log is cleared, so none
    // of it counts as the test's own.
    Pump();
    Seen().clear();

    // The cascade comes first because MF_POPUP takes its handle in place of a command id. The rows
    // the tests tap follow from this order: 0 Open, 1 More, 2 the separator, 3 Gray; in the
    // cascade 0 Alpha, 1 Beta.
    more_ = CreatePopupMenu();
    AppendMenu(more_, MF_STRING, kAlpha, u"Alpha");
    AppendMenu(more_, MF_STRING, kBeta, u"Beta");
    menu_ = CreatePopupMenu();
    AppendMenu(menu_, MF_STRING, kOpen, u"&Open");
    AppendMenu(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(more_), u"More");
    AppendMenu(menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu_, MF_STRING | MF_GRAYED, kGray, u"Gray");
  }
  void TearDown() override {
    // The driver reads the menus, so it must end before they go. Destroying menu_ takes more_ with
    // it, which is why more_ is not destroyed here.
    if (driver_.joinable()) driver_.join();
    DestroyMenu(menu_);
    DestroyWindow(owner_);
    Pump();
  }
  // Runs `drive` on another thread, as a person at the screen, while the menu is tracked here.
  void Drive(std::function<void()> drive) {
    // Assigning to a std::thread that is still joinable would terminate the process.
    if (driver_.joinable()) driver_.join();
    driver_ = std::thread(std::move(drive));
  }
  // Blocks until the menu closes, then waits for the driver, so whatever the driver wrote is
  // complete when the test goes on. With TPM_RETURNCMD the result is the command id, or 0 when
  // nothing was chosen; without it, a BOOL.
  UINT Track(UINT flags = TPM_RETURNCMD, POINT at = POINT{40, 40}) {
    const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(menu_, flags, at.x, at.y, owner_, nullptr));
    if (driver_.joinable()) driver_.join();
    return chosen;
  }

  HWND owner_ = nullptr;
  HMENU menu_ = nullptr;
  HMENU more_ = nullptr;
  std::thread driver_;
};

TEST_F(MenuTest, ItemsAreAddedChangedAndFoundByCommandAndPosition) {
  EXPECT_EQ(GetMenuItemCount(menu_), 4);
  EXPECT_EQ(GetSubMenu(menu_, 1), more_);
  EXPECT_EQ(GetSubMenu(menu_, 0), nullptr);
  EXPECT_EQ(GetMenuItemID(menu_, 0), kOpen);
  // An item that opens a popup has no command id, and -1 stands for that.
  EXPECT_EQ(GetMenuItemID(menu_, 1), static_cast<UINT>(-1));
  // By command reaches into the cascade.
  EXPECT_EQ(CheckMenuItem(menu_, kBeta, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  // The return value is the state before the call, so this one reports the check mark set by the
  // call above.
  EXPECT_EQ(CheckMenuItem(menu_, kBeta, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(menu_, 0, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_TRUE(GetMenuState(menu_, kOpen, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(EnableMenuItem(menu_, kGray, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(menu_, 99, MF_BYCOMMAND | MF_GRAYED), -1);
  EXPECT_EQ(GetMenuState(menu_, 1, MF_BYPOSITION) >> 8, 2u);  // a popup's count
  // Inserting before a command, and by position.
  EXPECT_TRUE(InsertMenu(menu_, kGray, MF_BYCOMMAND | MF_STRING, 7, u"Seven"));
  // Gray was at 3, so the item inserted before it takes that place. The count checked below is 4 +
  // 2 inserted - 1 deleted = 5.
  EXPECT_EQ(GetMenuItemID(menu_, 3), 7u);
  EXPECT_TRUE(InsertMenu(menu_, 0, MF_BYPOSITION | MF_STRING, 8, u"Eight"));
  EXPECT_EQ(GetMenuItemID(menu_, 0), 8u);
  EXPECT_TRUE(DeleteMenu(menu_, 8, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(menu_), 5);
  // With MF_POPUP the third argument must be a live menu handle; an arbitrary number is refused.
  EXPECT_FALSE(AppendMenu(menu_, MF_POPUP, 0x7777, u"bad"));
}

TEST_F(MenuTest, DestroyingAMenuDestroysItsCascades) {
  HMENU outer = CreatePopupMenu();
  HMENU inner = CreatePopupMenu();
  AppendMenu(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), u"Inner");
  EXPECT_TRUE(DestroyMenu(outer));
  // Cleared so that the error read below can only come from the call on the destroyed cascade.
  SetLastError(0);
  EXPECT_EQ(GetMenuItemCount(inner), -1);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
  EXPECT_FALSE(DestroyMenu(outer));
}

// The driver taps More, waits for the second window and taps Beta in it, while Track blocks on the
// test's thread.
TEST_F(MenuTest, PenPicksAnItemOfTheCascade) {
  Drive([this] {
    ASSERT_TRUE(WaitFor([] { return MenuWindows().size() == 1; }));
    const HWND top = MenuWindows()[0];
    InjectTap(RowCentre(top, menu_, 1));
    ASSERT_TRUE(WaitFor([] { return MenuWindows().size() == 2; }));
    HWND cascade = nullptr;
    for (HWND w : MenuWindows())
      if (w != top) cascade = w;
    RECT top_rect{}, cascade_rect{};
    GetWindowRect(top, &top_rect);
    GetWindowRect(cascade, &cascade_rect);
    EXPECT_EQ(cascade_rect.left, top_rect.right);  // beside its item
    InjectTap(RowCentre(cascade, more_, 1));
  });
  EXPECT_EQ(Track(), kBeta);
  EXPECT_TRUE(MenuWindows().empty());
  // The owner must hear of each popup once, the parent before its cascade; wParam carries the menu
  // handle.
  std::vector<WPARAM> opened;
  for (const MSG& m : Seen())
    if (m.message == WM_INITMENUPOPUP) opened.push_back(m.wParam);
  EXPECT_EQ(opened, (std::vector<WPARAM>{reinterpret_cast<WPARAM>(menu_), reinterpret_cast<WPARAM>(more_)}));
}

// A cascade too wide for either side of its parent opens over it, under the stylus: the lift of
// the tap that opened it picks nothing there; a tap on one of its rows then does.
TEST_F(MenuTest, CascadeOpenedUnderThePenPicksNothingOnTheLift) {
  // One letter for every six pixels of screen width: 40 letters on a screen 240 wide, where the
  // menu opens at x = 80. The item lands at row 2 of the cascade, so Beta keeps row 1.
  const std::u16string wide(GetSystemMetrics(SM_CXSCREEN) / 6, u'W');
  AppendMenu(more_, MF_STRING, kGray + 1, wide.c_str());
  Drive([this] {
    ASSERT_TRUE(WaitFor([] { return MenuWindows().size() == 1; }));
    const HWND top = MenuWindows()[0];
    const POINT more = RowCentre(top, menu_, 1);
    InjectTap(more);
    ASSERT_TRUE(WaitFor([] { return MenuWindows().size() == 2; }));
    HWND cascade = nullptr;
    for (HWND w : MenuWindows())
      if (w != top) cascade = w;
    RECT cascade_rect{};
    GetWindowRect(cascade, &cascade_rect);
    EXPECT_TRUE(more.x >= cascade_rect.left && more.x < cascade_rect.right && more.y >= cascade_rect.top &&
                more.y < cascade_rect.bottom)
        << "the cascade opens under the stylus";
    InjectTap(RowCentre(cascade, more_, 1));
  });
  EXPECT_EQ(Track(TPM_RETURNCMD, POINT{GetSystemMetrics(SM_CXSCREEN) / 3, 40}), kBeta);
}

TEST_F(MenuTest, KeysWalkIntoTheCascadeAndChoose) {
  // Keys injected before tracking wait in the queue, so no driver is needed. Down reaches Open,
  // Down More, Right opens the cascade on Alpha, Down moves to Beta and Enter picks it.
  for (BYTE vk : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}) InjectKey(vk);
  EXPECT_EQ(Track(), kBeta);
}

// Up with nothing highlighted goes to the last selectable row, More, past Gray and the separator.
// Right opens the cascade, Left closes it, Up moves on to Open and Enter picks it.
TEST_F(MenuTest, KeysSkipSeparatorsAndGrayedItemsAndLeftClosesTheCascade) {
  // Down from the last selectable item wraps to the first; Left leaves the cascade.
  for (BYTE vk : {VK_UP, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}) InjectKey(vk);
  EXPECT_EQ(Track(), kOpen);
}

TEST_F(MenuTest, MnemonicChoosesItsItem) {
  // Posted straight to the owner, the character waits until tracking reads the queue. The
  // lower-case letter must match the capital in "&Open".
  PostMessage(owner_, WM_CHAR, u'o', 0);
  EXPECT_EQ(Track(), kOpen);
}

TEST_F(MenuTest, DismissedMenuReturnsZero) {
  InjectKey(VK_ESCAPE);
  EXPECT_EQ(Track(), 0u);
  Drive([] {
    ASSERT_TRUE(WaitFor([] { return MenuWindows().size() == 1; }));
    // The point has to lie outside the menu, which opens at (40, 40).
    InjectTap(POINT{400, 600});
  });
  EXPECT_EQ(Track(), 0u);
}

TEST_F(MenuTest, TapOnAGrayedItemChoosesNothing) {
  Drive([this] {
    ASSERT_TRUE(WaitFor([] { return MenuWindows().size() == 1; }));
    // Rows 3 and 2 are Gray and the separator. The menu is expected to stay open after the first
    // tap, since its window is looked up again for the second; Escape then ends the tracking.
    InjectTap(RowCentre(MenuWindows()[0], menu_, 3));
    InjectTap(RowCentre(MenuWindows()[0], menu_, 2));
    InjectKey(VK_ESCAPE);
  });
  EXPECT_EQ(Track(), 0u);
}

TEST_F(MenuTest, HighlightedRowShowsOnTheScreen) {
  Drive([this] {
    ASSERT_TRUE(WaitFor([] { return MenuWindows().size() == 1; }));
    const HWND top = MenuWindows()[0];
    RECT frame{};
    GetWindowRect(top, &frame);
    const POINT first = RowCentre(top, menu_, 0);
    const POINT edge{frame.right - 3, first.y};  // clear of the text
    // The plain menu colour must be seen first, so that the highlight found after the key is the
    // key's doing.
    EXPECT_TRUE(WaitFor([&] { return SameColour(ScreenPixel(edge), GetSysColor(COLOR_MENU)); }));
    InjectKey(VK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return SameColour(ScreenPixel(edge), GetSysColor(COLOR_HIGHLIGHT)); }));
    InjectKey(VK_ESCAPE);
  });
  EXPECT_EQ(Track(), 0u);
}

TEST_F(MenuTest, WithoutReturnCmdTheChoiceIsPostedToTheOwner) {
  InjectKey(VK_DOWN);
  InjectKey(VK_RETURN);
  // TRUE only says that tracking succeeded, and kOpen happens to equal it, so the choice is proved
  // by the WM_COMMAND below. That message is posted and reaches OwnerProc only in Pump.
  EXPECT_EQ(Track(0), static_cast<UINT>(TRUE));
  Pump();
  std::vector<WPARAM> commands;
  for (const MSG& m : Seen())
    if (m.message == WM_COMMAND) commands.push_back(m.wParam);
  EXPECT_EQ(commands, (std::vector<WPARAM>{kOpen}));
}

TEST_F(MenuTest, AlignmentFlagsPlaceTheMenuAroundThePoint) {
  struct Case {
    UINT flags;
    bool right_at_x;
    bool bottom_at_y;
  };
  const Case cases[] = {{TPM_LEFTALIGN | TPM_TOPALIGN, false, false},
                        {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, true, true},
                        {TPM_RIGHTALIGN | TPM_TOPALIGN, true, false}};
  for (const Case& c : cases) {
    RECT placed{};
    // Captures a local by reference, which holds because Track joins the driver before `placed` is
    // read or leaves scope. The rectangle is taken before Escape closes the window.
    Drive([&placed] {
      ASSERT_TRUE(WaitFor([] { return MenuWindows().size() == 1; }));
      GetWindowRect(MenuWindows()[0], &placed);
      InjectKey(VK_ESCAPE);
    });
    EXPECT_EQ(Track(TPM_RETURNCMD | c.flags, POINT{240, 400}), 0u);
    // For the point (240, 400), right alignment puts the window's right edge at 240 and left
    // alignment its left edge; bottom and top do the same with 400.
    EXPECT_EQ(c.right_at_x ? placed.right : placed.left, 240) << c.flags;
    EXPECT_EQ(c.bottom_at_y ? placed.bottom : placed.top, 400) << c.flags;
  }
}

}  // namespace
}  // namespace ce::menus
