// Message boxes run on the test's thread; a second thread waits for the box and presses keys.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "testing/input_injection.h"
#include "windows.h"

namespace {

bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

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
    std::thread user([&] {
      HWND box = nullptr;
      ASSERT_TRUE(WaitFor([&] { return (box = FindWindow(u"Dialog", c.caption)) && IsWindowVisible(box); }));
      for (int id = IDOK; id <= IDNO; ++id) {
        const bool shown = std::find(c.buttons.begin(), c.buttons.end(), id) != c.buttons.end();
        EXPECT_EQ(GetDlgItem(box, id) != nullptr, shown) << id;
      }
      for (BYTE vk : c.keys) ce::testing::InjectKey(vk);
      if (!WaitFor([&] { return !IsWindow(box); })) EndDialog(box, -1);
    });
    const HWND owner = CreateWindowEx(0, u"STATIC", u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                      nullptr, nullptr);
    EXPECT_EQ(MessageBox(owner, u"Something happened.", c.caption, c.type), c.expected);
    user.join();
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
  }
}

}  // namespace
