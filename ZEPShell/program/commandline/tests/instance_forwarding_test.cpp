// A second start hands its options to the window of the running instance.
#include "program/commandline/instance_forwarding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "program/commandline/command_options.h"
#include "program/commandline/copy_data_text.h"
#include "program/kernel/registered_messages.h"

namespace {

// One message as the window saw it; code and text are filled for WM_COPYDATA only.
struct Received {
  UINT message;
  WPARAM wParam;
  DWORD code;
  std::u16string text;
};

// Shared with the window procedure, which is a plain function without access to the fixture. SetUp
// empties it before each test.
std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

LRESULT CALLBACK RunningInstance(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // The text is copied at once because the sender's buffer is valid only during this call.
    Log().push_back({message, wParam, static_cast<DWORD>(record->dwData), ReadCopyDataText(record)});
    return 1;
  }
  // RegisterWindowMessage hands out numbers from 0xC000 up, so ordinary window messages stay out
  // of the log.
  if (message >= 0xC000) Log().push_back({message, wParam, 0, u""});
  return DefWindowProc(window, message, wParam, lParam);
}

void Pump() {
  MSG message{};
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

class InstanceForwardingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = RunningInstance;
    windowClass.hInstance = GetModuleHandle(nullptr);
    windowClass.lpszClassName = kMainWindowClass;
    RegisterClass(&windowClass);
  }
  void TearDown() override {
    // The window goes first, since a class cannot be unregistered while a window of it exists.
    if (window_) DestroyWindow(window_);
    UnregisterClass(kMainWindowClass, GetModuleHandle(nullptr));
  }
  void StartRunningInstance() {
    window_ = CreateWindowEx(0, kMainWindowClass, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
  }
  HWND window_ = nullptr;
};

// The class is registered here but no window is created, so FindWindow has nothing to find.
TEST_F(InstanceForwardingTest, WithoutARunningInstanceNothingIsForwarded) {
  EXPECT_FALSE(ForwardCommandLine(u"--quit"));
  EXPECT_FALSE(ForwardCommandLine(u"--page=Home"));
}

TEST_F(InstanceForwardingTest, ValueOptionsAreSentAsCopiedTextAndTheOthersPosted) {
  StartRunningInstance();
  EXPECT_TRUE(ForwardCommandLine(u"--page=\"Games and more\""));
  // No Pump is needed yet: SendMessage to a window of the same thread calls its procedure
  // directly.
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].code, kCopyGoToPage);
  EXPECT_EQ(Log()[0].wParam, 0u);
  EXPECT_EQ(Log()[0].text, u"Games and more");

  EXPECT_TRUE(ForwardCommandLine(u"--quit"));
  EXPECT_TRUE(ForwardCommandLine(u"vpPrevPage"));
  // Posted messages wait in the queue until they are pumped, and arrive in the order they were
  // posted.
  Pump();
  ASSERT_EQ(Log().size(), 3u);
  EXPECT_EQ(Log()[1].message, GetRegisteredMessages().quit);
  EXPECT_EQ(Log()[2].message, GetRegisteredMessages().commandLine);
  EXPECT_EQ(Log()[2].wParam, kCommandPreviousPage);

  // No option: the running instance is only brought to the front.
  EXPECT_FALSE(ForwardCommandLine(u""));
  EXPECT_FALSE(ForwardCommandLine(u"--restart"));
  Pump();
  EXPECT_EQ(Log().size(), 3u);
}

}  // namespace
