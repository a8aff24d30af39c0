#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <regext.h>
#include <windows.h>

#include "foundation/registry/registry.h"
#include "info/calllog/call_log.h"

namespace {

// What the windows of the test were told, in order: "<class> <message> <wParam> <x>,<y>".
std::vector<std::string> g_heard;

std::string ClassOf(HWND window) {
  WCHAR name[64] = {};
  GetClassName(window, name, 64);
  return std::string(name, name + std::char_traits<char16_t>::length(name));
}

LRESULT CALLBACK Listening(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto heard = [&](const std::string& what) {
    g_heard.push_back(ClassOf(window) + " " + what + " " + std::to_string(wParam) + " " +
                      std::to_string(static_cast<short>(LOWORD(lParam))) + "," +
                      std::to_string(static_cast<short>(HIWORD(lParam))));
  };
  switch (message) {
    case WM_LBUTTONDOWN: heard("down"); return 0;
    case WM_LBUTTONUP: heard("up"); return 0;
    case WM_COMMAND: heard("command"); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

void Register(const char16_t* name, WNDPROC procedure = Listening) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandle(nullptr);
  windowClass.lpszClassName = name;
  RegisterClass(&windowClass);
}

// Lets the posted messages in.
void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

struct Window {
  explicit Window(HWND made) : handle(made) {}
  ~Window() {
    if (handle) DestroyWindow(handle);
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  HWND handle;
};

HWND Make(const char16_t* name, DWORD style, int width, int height, HWND parent = nullptr) {
  return CreateWindowEx(0, name, u"", style, 0, 0, width, height, parent, nullptr, GetModuleHandle(nullptr), nullptr);
}

std::string Command(const std::string& windowClass, int id) { return windowClass + " command " + std::to_string(id) + " 0,0"; }

class CallLogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char16_t* name : {u"worker", u"ActiveCallTodayPluginWnd", u"ms_softkey_ce_1.0", u"MSClog", u"Front"})
      Register(name);
    Register(u"Hung", DefWindowProc);
  }
  void SetUp() override { g_heard.clear(); }

  // The program in front, which the call log's first command goes to.
  Window front{Make(u"Front", WS_VISIBLE, 200, 200)};
};

TEST_F(CallLogTest, DuringACallTheSoftKeyIsTappedAndTheCallLogComesUp) {
  Window host(Make(u"worker", WS_VISIBLE, 480, 100));
  Window plugin(Make(u"ActiveCallTodayPluginWnd", WS_CHILD | WS_VISIBLE, 480, 50, host.handle));
  // A bar owned by another window is no top-level bar; the first that is one is tapped.
  Window bar(Make(u"ms_softkey_ce_1.0", WS_VISIBLE, 480, 52));
  Window owned(Make(u"ms_softkey_ce_1.0", WS_POPUP | WS_VISIBLE, 300, 40, front.handle));
  Window callLog(Make(u"MSClog", 0, 480, 500));
  SetForegroundWindow(front.handle);

  TheCallLog().ShowCallLog(false);
  Pump();
  // The command is sent, so it arrives before the posted tap.
  EXPECT_EQ(g_heard, (std::vector<std::string>{Command("Front", 22502), "ms_softkey_ce_1.0 down 1 467,13",
                                               "ms_softkey_ce_1.0 up 0 467,13", Command("MSClog", 14701)}));
  EXPECT_TRUE(IsWindowVisible(callLog.handle));
  EXPECT_EQ(GetForegroundWindow(), callLog.handle);
}

TEST_F(CallLogTest, AnOpenCallLogGetsTheThreeStepsAndKeepsItsViewWhenAsked) {
  // A plugin host without the active-call plugin is no call.
  Window host(Make(u"worker", WS_VISIBLE, 480, 100));
  Window bar(Make(u"ms_softkey_ce_1.0", WS_VISIBLE, 480, 52));
  Window callLog(Make(u"MSClog", WS_VISIBLE, 480, 500));
  const struct {
    bool keepView;
    std::vector<std::string> heard;
  } cases[] = {
      {false, {Command("Front", 22502), Command("MSClog", 14701)}},
      {true, {Command("Front", 22502)}},
  };
  for (const auto& c : cases) {
    g_heard.clear();
    SetForegroundWindow(front.handle);
    TheCallLog().ShowCallLog(c.keepView);
    Pump();
    EXPECT_EQ(g_heard, c.heard) << c.keepView;
    EXPECT_EQ(GetForegroundWindow(), callLog.handle);
  }
}

TEST_F(CallLogTest, WithoutThePhoneProgramItGivesUpAfterNineSearches) {
  SetForegroundWindow(front.handle);
  const auto started = std::chrono::steady_clock::now();
  TheCallLog().ShowCallLog(false);
  const auto took = std::chrono::steady_clock::now() - started;
  Pump();
  EXPECT_TRUE(g_heard.empty());
  EXPECT_GE(took, std::chrono::milliseconds(8 * 500));
  EXPECT_LT(took, std::chrono::seconds(20));
}

TEST_F(CallLogTest, AHungProgramInFrontDoesNotHoldItUp) {
  Window callLog(Make(u"MSClog", WS_VISIBLE, 480, 500));
  std::atomic<bool> release{false};
  std::atomic<HWND> hung{nullptr};
  std::thread other([&] {
    HWND window = Make(u"Hung", WS_VISIBLE, 100, 100);
    hung = window;
    // Answers nothing until the test is over.
    while (!release) Sleep(20);
    DestroyWindow(window);
  });
  while (!hung) Sleep(5);
  SetForegroundWindow(hung);
  const auto started = std::chrono::steady_clock::now();
  TheCallLog().ShowCallLog(false);
  const auto took = std::chrono::steady_clock::now() - started;
  release = true;
  other.join();
  Pump();
  EXPECT_LT(took, std::chrono::seconds(10));
  EXPECT_EQ(g_heard, std::vector<std::string>{Command("MSClog", 14701)});
}

TEST(MissedCalls, FollowTheUsersPhoneStateAndAreNoneWithoutIt) {
  CRegistry registry;
  ASSERT_TRUE(registry.Open(u"System\\State\\Phone", true));
  registry.WriteDWORD(u"Missed Call Count", 3);
  EXPECT_EQ(TheCallLog().GetMissedCallCount(), 3);
  registry.WriteDWORD(u"Missed Call Count", 0);
  EXPECT_EQ(TheCallLog().GetMissedCallCount(), 0);
  registry.WriteDWORD(u"Missed Call Count", 12);
  registry.Close();
  ASSERT_TRUE(registry.DeleteKey(u"System\\State\\Phone"));
  EXPECT_EQ(TheCallLog().GetMissedCallCount(), 0);
}

}  // namespace
