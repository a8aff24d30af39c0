/*
 * Checks where pen and key input ends up: which window gets it, in which coordinates, and how
 * capture, focus, activation, low-level key hooks and the z-order change that. Input is injected
 * with mouse_event and keybd_event, Pump lets this thread take and dispatch it, and the shared
 * Recorder then tells which window saw which message. Tests clear the Recorder after their setup,
 * so that messages from creating and activating windows do not count. Where a second thread owns a
 * window or a hook, it has to keep pumping until the test stops it.
 */
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gwes/window/soft_keys.h"
#include "window_test_support.h"

namespace ce::gwes::testing {
namespace {

using InputTest = WindowTest;

// mouse_event's absolute coordinates span the screen with 0-65535.
void Pen(DWORD flags, int x, int y) {
  // Adding 65535 before dividing puts the value near the upper end of its pixel, so that cutting
  // off the fraction on the way back finds the same pixel. x = 160 gives 21981, and 21981 * 480 /
  // 65536 is 160.99, cut to 160; a plain 160 * 65536 / 480 gives 21845, which comes back as 159.
  // The largest x, 479, gives 65535, still in range. The divisors assume a screen of 480 by 640.
  mouse_event(flags | MOUSEEVENTF_ABSOLUTE, static_cast<DWORD>((x * 65536 + 65535) / 480),
              static_cast<DWORD>((y * 65536 + 65535) / 640), 0, 0);
}

TEST_F(InputTest, PenMessagesGoToTheWindowUnderThePenInClientCoordinates) {
  HWND top = MakeTopLevel({100, 100, 300, 300});
  HWND child = MakeChild(top, {50, 50, 100, 100});
  Pump();
  Recorder::Get().Clear();
  // The child's corner lies at 100 + 50 = 150 on the screen in both directions, so (160, 170) is
  // (10, 20) in its client area, and the release at x = 162 is 12.
  Pen(MOUSEEVENTF_LEFTDOWN, 160, 170);
  Pen(MOUSEEVENTF_MOVE, 161, 171);
  Pen(MOUSEEVENTF_LEFTUP, 162, 172);
  Pump();
  const auto downs = Recorder::Get().Of(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, child);
  EXPECT_EQ(downs[0].wp, MK_LBUTTON);
  EXPECT_EQ(GET_X_LPARAM(downs[0].lp), 10);
  EXPECT_EQ(GET_Y_LPARAM(downs[0].lp), 20);
  const auto moves = Recorder::Get().Of(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].wp, MK_LBUTTON);
  const auto ups = Recorder::Get().Of(WM_LBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  // wParam holds the buttons as they are after the event: the release itself no longer carries
  // MK_LBUTTON, while the press and the move do.
  EXPECT_EQ(ups[0].wp, 0u);
  EXPECT_EQ(GET_X_LPARAM(ups[0].lp), 12);
}

// The window moves before its thread takes the pen's messages: they name the place the pen touched
// in the window where it now lies, whether peeked at or taken.
TEST_F(InputTest, PenMessagesTakenAfterTheirWindowMovedAreInItsNewClientCoordinates) {
  HWND top = MakeTopLevel({100, 100, 300, 300});
  Pump();
  Recorder::Get().Clear();
  Pen(MOUSEEVENTF_LEFTDOWN, 160, 170);
  Pen(MOUSEEVENTF_MOVE, 161, 171);
  Pen(MOUSEEVENTF_LEFTUP, 162, 172);
  // Only the top edge moves, from 100 to 126. The press at y = 170 therefore becomes 170 - 126 =
  // 44, the move 45 and the release 46, while x stays 160 - 100 = 60.
  ASSERT_TRUE(SetWindowPos(top, nullptr, 100, 126, 200, 174, SWP_NOZORDER));
  MSG peeked{};
  // PM_NOREMOVE leaves the press in the queue, so Pump takes the same message again and both ways
  // of reading it are checked.
  ASSERT_TRUE(PeekMessage(&peeked, top, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
  EXPECT_EQ(GET_Y_LPARAM(peeked.lParam), 44);
  Pump();
  const auto downs = Recorder::Get().Of(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(downs[0].lp), 60);
  EXPECT_EQ(GET_Y_LPARAM(downs[0].lp), 44);
  const auto moves = Recorder::Get().Of(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(GET_Y_LPARAM(moves[0].lp), 45);
  const auto ups = Recorder::Get().Of(WM_LBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(ups[0].lp), 62);
  EXPECT_EQ(GET_Y_LPARAM(ups[0].lp), 46);
}

TEST_F(InputTest, CaptureTakesPenMessagesFromAnywhere) {
  HWND top = MakeTopLevel({0, 0, 100, 100});
  HWND other = MakeTopLevel({200, 200, 300, 300});
  Pump();
  EXPECT_EQ(SetCapture(top), nullptr);
  EXPECT_EQ(GetCapture(), top);
  Recorder::Get().Clear();
  // The point lies over `other`, but `top` holds the capture. With `top` at the screen's origin
  // its client coordinates equal the screen's, so x is 250 although the window is only 100 wide.
  Pen(MOUSEEVENTF_LEFTDOWN, 250, 250);
  Pen(MOUSEEVENTF_LEFTUP, 250, 250);
  Pump();
  const auto downs = Recorder::Get().Of(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, top);
  EXPECT_EQ(GET_X_LPARAM(downs[0].lp), 250);
  ASSERT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Recorder::Get().Of(WM_CAPTURECHANGED).size(), 1u);
  Recorder::Get().Clear();
  // The same press again without the capture: now the window under the point gets it, which shows
  // that the capture alone had sent it to `top`.
  Pen(MOUSEEVENTF_LEFTDOWN, 250, 250);
  Pen(MOUSEEVENTF_LEFTUP, 250, 250);
  Pump();
  ASSERT_EQ(Recorder::Get().Of(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Recorder::Get().Of(WM_LBUTTONDOWN)[0].hwnd, other);
}

TEST_F(InputTest, FocusMovesWithKillAndSetFocusNamingTheOtherWindow) {
  HWND top = MakeTopLevel({0, 0, 100, 100});
  HWND a = MakeChild(top, {0, 0, 10, 10});
  HWND b = MakeChild(top, {20, 0, 30, 10});
  SetFocus(a);
  Recorder::Get().Clear();
  // SetFocus returns the window that had the focus and sends both messages before it returns, so
  // no Pump is needed. Both children share one top-level window, so no activation messages come
  // between; the count of two depends on that.
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  const auto all = Recorder::Get().All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].hwnd, a);
  EXPECT_EQ(all[0].msg, WM_KILLFOCUS);
  EXPECT_EQ(reinterpret_cast<HWND>(all[0].wp), b);
  EXPECT_EQ(all[1].hwnd, b);
  EXPECT_EQ(all[1].msg, WM_SETFOCUS);
  EXPECT_EQ(reinterpret_cast<HWND>(all[1].wp), a);
}

TEST_F(InputTest, ActivationTellsEachWindowAboutTheOther) {
  HWND first = MakeTopLevel({0, 0, 100, 100});
  HWND second = MakeTopLevel({0, 0, 100, 100});
  // The window made last is the active one, without any call to activate it.
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(GetForegroundWindow(), second);
  Recorder::Get().Clear();
  EXPECT_EQ(SetActiveWindow(first), second);
  const auto activations = Recorder::Get().Of(WM_ACTIVATE);
  ASSERT_EQ(activations.size(), 2u);
  // The window losing the activation is told first. Each message names the other window in lParam,
  // so the pair can be matched from either side.
  EXPECT_EQ(activations[0].hwnd, second);
  EXPECT_EQ(LOWORD(activations[0].wp), WA_INACTIVE);
  EXPECT_EQ(reinterpret_cast<HWND>(activations[0].lp), first);
  EXPECT_EQ(activations[1].hwnd, first);
  EXPECT_EQ(LOWORD(activations[1].wp), WA_ACTIVE);
  EXPECT_EQ(reinterpret_cast<HWND>(activations[1].lp), second);
  // DefWindowProc gave the newly active window the focus.
  EXPECT_EQ(GetFocus(), first);
}

TEST_F(InputTest, KeysGoToTheFocusWindowAndTranslateToCharacters) {
  HWND top = MakeTopLevel({0, 0, 100, 100});
  HWND edit = MakeChild(top, {0, 0, 10, 10});
  SetFocus(edit);
  Pump();
  Recorder::Get().Clear();
  // Both events of the key are injected before Pump runs. The WM_CHAR that arises while the key
  // down is handled must still come ahead of the key up already waiting.
  keybd_event(VK_RETURN, 0x1C, 0, 0);
  keybd_event(VK_RETURN, 0x1C, KEYEVENTF_KEYUP, 0);
  // The soft key arrives under the code VK_F1 and gives no WM_CHAR, so it adds two messages where
  // Enter adds three.
  keybd_event(VK_TSOFT1, 0, 0, 0);
  keybd_event(VK_TSOFT1, 0, KEYEVENTF_KEYUP, 0);
  Pump();
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const Seen& s : Recorder::Get().All())
    if (s.hwnd == edit && s.msg >= WM_KEYFIRST && s.msg <= WM_KEYLAST) got.emplace_back(s.msg, s.wp);
  const std::vector<std::pair<UINT, WPARAM>> expected{
      {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, u'\r'},      {WM_KEYUP, VK_RETURN},
      {WM_KEYDOWN, VK_F1},     {WM_KEYUP, VK_F1}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(GetAsyncKeyState(VK_RETURN), 0);
}

int g_hook_calls = 0;

// Returning nonzero eats the key, so no window sees it; anything else is handed on to the next
// hook. The counter goes up before the choice, so it counts eaten keys too.
LRESULT CALLBACK EatVolumeUp(int code, WPARAM wp, LPARAM lp) {
  const auto* info = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
  ++g_hook_calls;
  if (code == HC_ACTION && info->vkCode == VK_TVOLUMEUP) return 1;
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(InputTest, LowLevelKeyHookCanEatAKey) {
  HWND top = MakeTopLevel({0, 0, 100, 100});
  SetFocus(top);
  Pump();
  g_hook_calls = 0;
  HHOOK hook = SetWindowsHookEx(WH_KEYBOARD_LL, &EatVolumeUp, nullptr, 0);
  ASSERT_NE(hook, nullptr);
  Recorder::Get().Clear();
  keybd_event(VK_TVOLUMEUP, 0, 0, 0);
  keybd_event(VK_TVOLUMEDOWN, 0, 0, 0);
  Pump();
  // One call for each injected event, the eaten one included.
  EXPECT_EQ(g_hook_calls, 2);
  const auto downs = Recorder::Get().Of(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].wp, VK_TVOLUMEDOWN);
  ASSERT_TRUE(UnhookWindowsHookEx(hook));
  // Ends the press of the volume-down key made under the hook, so that no key is left down.
  keybd_event(VK_TVOLUMEDOWN, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_TVOLUMEUP, 0, 0, 0);
  keybd_event(VK_TVOLUMEUP, 0, KEYEVENTF_KEYUP, 0);
  Pump();
  EXPECT_EQ(g_hook_calls, 2);
  // The Recorder was not cleared after the hook went: one key down is the volume-down from before,
  // the other the volume-up that now gets through.
  EXPECT_EQ(Recorder::Get().Of(WM_KEYDOWN).size(), 2u);
}

std::vector<std::pair<UINT, WPARAM>> g_soft_keys;

TEST_F(InputTest, SoftKeysPassedToDefWindowProcReachTheMenuBar) {
  g_soft_keys.clear();
  SetSoftKeyHandler([](HWND, UINT msg, WPARAM vk) { g_soft_keys.emplace_back(msg, vk); });
  HWND top = MakeTopLevel({0, 0, 100, 100});
  SetFocus(top);
  keybd_event(VK_TSOFT2, 0, 0, 0);
  // The soft key's press and release both reach the handler, as VK_F2. VK_UP goes the same way
  // through the window but must not show up in the handler's list.
  keybd_event(VK_TSOFT2, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_UP, 0, 0, 0);
  keybd_event(VK_UP, 0, KEYEVENTF_KEYUP, 0);
  Pump();
  // Taken back before the check, so the handler does not outlive this test whatever the result.
  SetSoftKeyHandler(nullptr);
  const std::vector<std::pair<UINT, WPARAM>> expected{{WM_KEYDOWN, VK_F2}, {WM_KEYUP, VK_F2}};
  EXPECT_EQ(g_soft_keys, expected);
}

// Written on the thread that runs the hook and read by the test's thread, hence atomic.
std::atomic<DWORD> g_hook_thread{0};

LRESULT CALLBACK NoteHookThread(int code, WPARAM wp, LPARAM lp) {
  g_hook_thread = GetCurrentThreadId();
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(InputTest, KeyHooksRunOnTheThreadThatInstalledThem) {
  HWND top = MakeTopLevel({0, 0, 100, 100});
  SetFocus(top);
  std::atomic<DWORD> hook_owner{0};
  std::atomic<bool> stop{false};
  std::thread installer([&] {
    HHOOK hook = SetWindowsHookEx(WH_KEYBOARD_LL, &NoteHookThread, nullptr, 0);
    // Stored once the hook is in place; the test's thread waits for this value before it injects a
    // key.
    hook_owner = GetCurrentThreadId();
    // The hook can run only while its thread looks at its messages, so the thread keeps pumping
    // and looks at `stop` at least about every 10 ms.
    while (!stop) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      Pump();
    }
    UnhookWindowsHookEx(hook);
  });
  while (!hook_owner) std::this_thread::yield();
  Pump();
  Recorder::Get().Clear();
  keybd_event(VK_DOWN, 0, 0, 0);
  keybd_event(VK_DOWN, 0, KEYEVENTF_KEYUP, 0);
  // The installer is stopped without a further wait, so the test counts on the hook having run by
  // the time keybd_event returned.
  stop = true;
  installer.join();
  EXPECT_EQ(g_hook_thread, hook_owner);
  EXPECT_NE(g_hook_thread, GetCurrentThreadId());
  Pump();
  EXPECT_EQ(Recorder::Get().Of(WM_KEYDOWN).size(), 1u);
}

// The window that takes the keys once the front window went: the first below it in z-order that
// can be activated, else the shell's desktop.
constexpr char16_t kShellDesktopClass[] = u"DesktopExplorerWindow";

// The class is registered once per process, and the result is kept for later calls. ASSERT_TRUE
// needs a function returning void, and a failure leaves only this helper, not the test that called
// it.
void RegisterShellDesktopClass() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &Recorder::Proc;
    wc.lpszClassName = kShellDesktopClass;
    return RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
}

// Collects key downs only, so one press and release counts as one key, in the order the window got
// them.
std::vector<WPARAM> KeysSeenBy(HWND hwnd) {
  std::vector<WPARAM> keys;
  for (const Seen& s : Recorder::Get().Of(WM_KEYDOWN))
    if (s.hwnd == hwnd) keys.push_back(s.wp);
  return keys;
}

void PressEnter() {
  keybd_event(VK_RETURN, 0x1C, 0, 0);
  keybd_event(VK_RETURN, 0x1C, KEYEVENTF_KEYUP, 0);
}

// Runs both ways of going over growing stacks: `count` windows from the table's start lie below
// the front one, so the table's entry count - 1 is the nearest. That makes 2 * 6 = 12 cases. With
// four windows, for example, the hidden one is nearest and is passed over, and the ordinary one
// below it takes the keys.
TEST_F(InputTest, WhenTheFrontWindowGoesTheNextWindowThatCanBeActivatedTakesTheKeys) {
  RegisterShellDesktopClass();
  struct Below {
    const char* what;
    DWORD style;
    DWORD ex_style;
    LPCWSTR class_name;
    // True if this window takes the front when nothing made after it can. The shell's desktop does
    // so in spite of WS_EX_NOACTIVATE, while a window of another class with the same styles does
    // not.
    bool takes_front;
  };
  // Bottom first, as they are made; each case keeps the windows that come before its taker.
  const std::vector<Below> table{
      {"the shell's desktop", WS_POPUP | WS_VISIBLE, WS_EX_NOACTIVATE, kShellDesktopClass, true},
      {"a window that never activates", WS_POPUP | WS_VISIBLE, WS_EX_NOACTIVATE, kRecordingClass, false},
      {"an ordinary shown window", WS_POPUP | WS_VISIBLE, 0, kRecordingClass, true},
      {"a hidden window", WS_POPUP, 0, kRecordingClass, false},
      {"a disabled window", WS_POPUP | WS_VISIBLE | WS_DISABLED, 0, kRecordingClass, false},
      {"a bar of the topmost band", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST | WS_EX_NOACTIVATE, kRecordingClass,
       false},
  };
  const std::vector<std::pair<const char*, std::function<void(HWND)>>> ways{
      {"destroyed", [](HWND hwnd) { DestroyWindow(hwnd); }},
      {"hidden", [](HWND hwnd) { ShowWindow(hwnd, SW_HIDE); }},
  };
  for (const auto& [way, make_go] : ways) {
    for (std::size_t count = 1; count <= table.size(); ++count) {
      SCOPED_TRACE(std::string(way) + " over " + table[count - 1].what);
      HWND taker = nullptr;
      std::vector<HWND> below;
      for (std::size_t i = 0; i < count; ++i) {
        below.push_back(MakeTopLevel({0, 0, 100, 100}, table[i].style, table[i].ex_style, table[i].class_name));
        ASSERT_NE(below.back(), nullptr);
        // A later window lies higher and replaces an earlier taker, so the loop ends with the
        // topmost one that can take the front.
        if (table[i].takes_front) taker = below.back();
      }
      HWND front = MakeTopLevel({0, 0, 100, 100});
      SetFocus(front);
      ASSERT_EQ(GetForegroundWindow(), front);
      make_go(front);
      Pump();
      EXPECT_EQ(GetForegroundWindow(), taker);
      EXPECT_EQ(GetActiveWindow(), taker);
      EXPECT_EQ(GetFocus(), taker);
      Recorder::Get().Clear();
      PressEnter();
      Pump();
      EXPECT_EQ(KeysSeenBy(taker), std::vector<WPARAM>{VK_RETURN});
      // Needed for the case where the window was only hidden; the destroyed one is already gone.
      DestroyWindow(front);
      for (auto it = below.rbegin(); it != below.rend(); ++it) DestroyWindow(*it);
      Pump();
    }
  }
}

// A window in front that is disabled for a moment (while it rebuilds itself) is in front again once
// enabled; one whose modal dialog came forward meanwhile leaves the front to the dialog.
TEST_F(InputTest, AWindowDisabledInFrontIsInFrontAgainWhenEnabledUnlessItsDialogCameForward) {
  HWND back = MakeTopLevel({0, 0, 100, 100});
  HWND front = MakeTopLevel({0, 0, 100, 100});
  SetFocus(front);
  ASSERT_EQ(GetForegroundWindow(), front);
  // The disabled window gives up the front, yet enabling it again brings it back without any call
  // to activate it.
  EnableWindow(front, FALSE);
  EXPECT_NE(GetForegroundWindow(), front);
  EnableWindow(front, TRUE);
  Pump();
  EXPECT_EQ(GetForegroundWindow(), front);
  EXPECT_EQ(GetActiveWindow(), front);

  EnableWindow(front, FALSE);
  HWND dialog = MakeTopLevel({10, 10, 90, 90});
  // The dialog now takes the front, and that cancels the return of `front`: enabling it below
  // changes nothing.
  SetFocus(dialog);
  ASSERT_EQ(GetForegroundWindow(), dialog);
  EnableWindow(front, TRUE);
  Pump();
  EXPECT_EQ(GetForegroundWindow(), dialog);
  DestroyWindow(dialog);
  Pump();
  // With the dialog gone, `front` is the nearest enabled window below it and takes the front by
  // the usual rule.
  EXPECT_EQ(GetForegroundWindow(), front);

  // A window enabled that was not in front when disabled does not take the front.
  EnableWindow(back, FALSE);
  EnableWindow(back, TRUE);
  Pump();
  EXPECT_EQ(GetForegroundWindow(), front);
  DestroyWindow(front);
  DestroyWindow(back);
  Pump();
}

TEST_F(InputTest, TheNextWindowInFrontMayBelongToAnotherThread) {
  std::atomic<HWND> back{nullptr};
  std::atomic<bool> stop{false};
  std::thread other([&] {
    // The test's thread waits for this handle before it makes its own window, so this one is sure
    // to lie below.
    back = MakeTopLevel({0, 0, 100, 100});
    while (!stop) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      Pump();
    }
    // Destroyed here because a window can be destroyed only by the thread that owns it.
    DestroyWindow(back);
  });
  while (!back) std::this_thread::yield();
  HWND front = MakeTopLevel({0, 0, 100, 100});
  SetFocus(front);
  ASSERT_EQ(GetForegroundWindow(), front);
  DestroyWindow(front);
  // Checked without a Pump: the front has passed to the other thread's window by the time
  // DestroyWindow returns.
  EXPECT_EQ(GetForegroundWindow(), back.load());
  Recorder::Get().Clear();
  PressEnter();
  // The other thread takes the key in its own time, so the test keeps pumping until the Recorder
  // shows it instead of looking once.
  EXPECT_TRUE(PumpUntil([&] { return KeysSeenBy(back) == std::vector<WPARAM>{VK_RETURN}; }));
  stop = true;
  other.join();
}

// Unlike a window that is destroyed or hidden, a disabled one does not pass the front on, even
// with an ordinary window right below it.
TEST_F(InputTest, DisablingTheFrontWindowHandsTheKeysToNoOtherWindow) {
  HWND back = MakeTopLevel({0, 0, 100, 100});
  HWND front = MakeTopLevel({0, 0, 100, 100});
  SetFocus(front);
  EnableWindow(front, FALSE);
  Pump();
  EXPECT_NE(GetForegroundWindow(), back);
  EXPECT_NE(GetActiveWindow(), back);
}

}  // namespace
}  // namespace ce::gwes::testing
