// Message boxes run on the test's thread; a second thread waits for the box and presses keys.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "testing/input_injection.h"
#include "windows.h"

namespace {

// Polls every 2 ms for up to 5 seconds. Returning false at the deadline turns a box that never
// appears or never closes into a reported failure instead of an endless wait in this helper.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// One message box: its type flags and caption, the keys pressed in order, and the id MessageBox
// must then return.
struct BoxCase {
  UINT type;
  const char16_t* caption;
  std::vector<BYTE> keys;
  int expected;
  std::vector<int> buttons;  // the ids the box shows
};

TEST(MessageBoxTest, KeysAnswerWithTheDefaultOrTheCancelButton) {
  const BoxCase cases[] = {
      {MB_OK, u"Note", {VK_RETURN}, IDOK, {IDOK}},
      {MB_OK | MB_ICONERROR, u"", {VK_ESCAPE}, IDOK, {IDOK}},
      {MB_OKCANCEL | MB_ICONWARNING, u"Warn", {VK_ESCAPE}, IDCANCEL, {IDOK, IDCANCEL}},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, u"Ask", {VK_RETURN}, IDNO, {IDYES, IDNO}},
      {MB_YESNOCANCEL | MB_ICONINFORMATION, u"Three", {VK_TAB, VK_RETURN}, IDNO, {IDYES, IDNO, IDCANCEL}},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, u"Third", {VK_RETURN}, IDCANCEL, {IDYES, IDNO, IDCANCEL}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    // The thread has to start before MessageBox, which does not return until the box is answered.
    std::thread user([&] {
      HWND box = nullptr;
      ASSERT_TRUE(WaitFor([&] { return (box = FindWindow(u"Dialog", c.caption)) && IsWindowVisible(box); }));
      // The ids run from IDOK (1) to IDNO (7), so this finds missing buttons as well as ones that
      // should not be there.
      for (int id = IDOK; id <= IDNO; ++id) {
        const bool shown = std::find(c.buttons.begin(), c.buttons.end(), id) != c.buttons.end();
        EXPECT_EQ(GetDlgItem(box, id) != nullptr, shown) << id;
      }
      // In the "Three" case, Tab moves the focus from Yes to No, and Return then answers IDNO.
      for (BYTE vk : c.keys) ce::testing::InjectKey(vk);
      // If the keys did not close the box, it is ended with -1. MessageBox then returns, and the
      // test fails on the unexpected answer rather than hanging.
      if (!WaitFor([&] { return !IsWindow(box); })) EndDialog(box, -1);
    });
    const HWND owner = CreateWindowEx(0, u"STATIC", u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                      nullptr, nullptr);
    EXPECT_EQ(MessageBox(owner, u"Something happened.", c.caption, c.type), c.expected);
    // The thread refers to this case's locals, and destroying a std::thread that was not joined
    // would end the program.
    user.join();
    // A modal box disables its owner while it is open, so the owner must be enabled again
    // afterwards.
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
  }
}

std::atomic<int> g_bystander_activations{0};

// Counts just the activations; WM_ACTIVATE also arrives when a window loses activation, with
// WA_INACTIVE in the low word.
LRESULT CALLBACK BystanderProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE) ++g_bystander_activations;
  return DefWindowProc(hwnd, msg, wp, lp);
}

// The box's owner is a topmost window, which never takes the keys when a window in front leaves:
// ending, the box gives them straight back to its owner, and the other window is never activated.
TEST(MessageBoxTest, AnsweredBoxGivesTheKeysStraightBackToItsOwner) {
  WNDCLASS wc{};
  wc.lpfnWndProc = BystanderProc;
  wc.lpszClassName = u"MessageBoxBystander";
  ASSERT_TRUE(RegisterClass(&wc));
  const HWND bystander = CreateWindowEx(0, u"MessageBoxBystander", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                        nullptr, nullptr, nullptr, nullptr);
  const HWND owner = CreateWindowEx(WS_EX_TOPMOST, u"STATIC", u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                    nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(SetForegroundWindow(owner));
  // Showing the bystander may already have activated it, so counting starts only once the owner is
  // in front.
  g_bystander_activations = 0;
  std::thread user([] {
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = FindWindow(u"Dialog", u"Confirm")) && IsWindowVisible(box); }));
    ce::testing::InjectKey(VK_RETURN);
    if (!WaitFor([&] { return !IsWindow(box); })) EndDialog(box, -1);
  });
  // Without a MB_DEFBUTTON flag the first button is the default, so Return answers Yes.
  EXPECT_EQ(MessageBox(owner, u"Go on?", u"Confirm", MB_YESNO), IDYES);
  user.join();
  // Messages still queued are dispatched before the count is read, so that a late activation of
  // the bystander is not missed.
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_EQ(g_bystander_activations.load(), 0);
  EXPECT_EQ(GetForegroundWindow(), owner);
  EXPECT_EQ(GetActiveWindow(), owner);
  DestroyWindow(owner);
  DestroyWindow(bystander);
}

}  // namespace
