// The question is a real message box: a second thread waits for it and answers with keys.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <windows.h>

#include "engine/settings/low_memory_prompt.h"

namespace {

// The condition is tested before the deadline, so one that already holds returns at once; false
// means five seconds passed without it.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// ShowLowMemoryPrompt blocks its thread until the box closes, so the answering thread has to start
// first. That thread waits until the box is visible, checks its buttons, then sends each key as a
// press and a release.
bool AnswerWith(const std::vector<BYTE>& keys) {
  std::thread user([&] {
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = FindWindow(u"Dialog", kLowMemoryCaption)) && IsWindowVisible(box); }));
    EXPECT_NE(GetDlgItem(box, IDYES), nullptr);
    EXPECT_NE(GetDlgItem(box, IDNO), nullptr);
    EXPECT_EQ(GetDlgItem(box, IDOK), nullptr);
    for (const BYTE vk : keys) {
      keybd_event(vk, 0, 0, 0);
      keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
    }
    if (!WaitFor([&] { return !IsWindow(box); })) EndDialog(box, -1);
  });
  const bool answer = ShowLowMemoryPrompt();
  user.join();
  return answer;
}

TEST(LowMemoryPromptTest, YesAndNoButtonsGiveTheAnswer) {
  EXPECT_TRUE(AnswerWith({VK_RETURN}));
  // Enter alone presses the default button, Yes; one Tab first moves the focus to No.
  EXPECT_FALSE(AnswerWith({VK_TAB, VK_RETURN}));
}

}  // namespace
