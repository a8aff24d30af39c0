// Closing one window by the rules, with windows of the named classes and titles made by this test
// program: what each rule's window hears (commands, WM_CLOSE and WM_QUIT, Ctrl+Q), what other
// windows hear, the z-order afterwards, and whether every window is told WM_HIBERNATE.
#include "task_closer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "task_programs.h"
#include "testing/input_injection.h"

namespace tasks {
namespace {

using ce::testing::PumpUntil;

// What a window heard of the messages a close may bring.
struct Heard {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Expected messages: their lParam may stand for a window the test makes.
constexpr LPARAM kTodayWindow = -2;
constexpr LPARAM kMenuWorkerWindow = -3;
struct Expected {
  UINT message;
  WPARAM wParam;
  LPARAM lParam = 0;
};

// Told to the listener after a close: whatever the close posted came before it.
constexpr UINT kMarker = WM_APP + 7;
constexpr BYTE kMarkerKey = VK_F24;

std::vector<Heard> g_heard;
HWND g_today = nullptr;

void Record(const MSG& message) {
  switch (message.message) {
    case WM_COMMAND:
    case WM_CLOSE:
    case WM_QUIT:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_HIBERNATE:
    case WM_ACTIVATE:
    case kMarker: g_heard.push_back({message.hwnd, message.message, message.wParam, message.lParam}); break;
    default: break;
  }
}

LRESULT CALLBACK HearingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_HIBERNATE:
    case kMarker: Record(MSG{window, message, wParam, lParam, 0, {}}); return 0;
    // Told that it lost activation to the Today screen, as the reader is.
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE && lParam && reinterpret_cast<HWND>(lParam) == g_today) Record(MSG{window, message, wParam, lParam, 0, {}});
      return 0;
    // Kept open so that what follows WM_CLOSE is heard too.
    case WM_CLOSE: Record(MSG{window, message, wParam, lParam, 0, {}}); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

// Posted messages are recorded by the loop so that a posted WM_QUIT is seen with its window.
void PumpRecording() {
  MSG message{};
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      Record(message);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

bool HeardAny(UINT message, HWND window) {
  for (const auto& heard : g_heard)
    if (heard.window == window && heard.message == message) return true;
  return false;
}

// Where the test's windows stand in a rule's case.
enum class Role {
  kPlain,
  kToday,         // the Today screen itself
  kBarProcess,    // the system task bar is a window of this process
  kFront,         // the window is in front
  kBehindOther,   // another window of the test is in front
  kOwned,         // an owned popup of another window of the test
};

struct RuleCase {
  const char* name;
  const char16_t* className;
  const char16_t* title;
  Role role;
  std::vector<Expected> heardByWindow;
  std::vector<Expected> heardByOther;  // the owner, or the window in front
  bool toBottom;                       // the window (its owner for an owned popup) goes to the bottom
  bool broadcast;
  const char16_t* programPath = u"\\windows\\taskprobe.exe";
  DWORD exStyle = 0;
  DWORD style = WS_POPUP | WS_VISIBLE;
};

void PrintTo(const RuleCase& rule, std::ostream* out) { *out << rule.name; }

const std::vector<Expected> kCloseAndQuit = {{WM_CLOSE, 0}, {WM_QUIT, 0}};
const std::vector<Expected> kQuitKeys = {
    {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'Q'}, {WM_KEYUP, 'Q'}, {WM_KEYUP, VK_CONTROL}};

const RuleCase kRuleCases[] = {
    {"1 the Today screen", u"DesktopExplorerWindow", u"Today", Role::kToday, {}, {}, false, false},
    {"2 a bar worker closes the window in front", u"Worker", u"Worker", Role::kBarProcess, {},
     {{WM_COMMAND, 0x10000001}}, false, true},
    {"3 another bar window", u"BarPopup", u"Popup", Role::kBarProcess, {{WM_COMMAND, 0x10000001}}, {}, false, true},
    {"4 Acrobat Reader, then as any other", u"Afx:Reader", u"Reader", Role::kPlain,
     // What is sent comes before what was posted.
     {{WM_ACTIVATE, WA_INACTIVE, kTodayWindow}, {WM_COMMAND, 6020}, {WM_CLOSE, 0}, {WM_QUIT, 0}}, {}, true, true,
     u"\\program files\\adobe\\acrord32.exe"},
    {"5 YanceyWare Reader", u"Afx:Reader", u"Reader", Role::kPlain, {{WM_COMMAND, 57665}}, {}, false, false,
     u"\\program files\\yanceyware reader.exe"},
    {"6 the media player in front", u"WMPlayer", u"Player", Role::kFront, kQuitKeys, {}, false, true},
    {"6 the media player behind another window", u"WMPlayer", u"Player", Role::kBehindOther, kCloseAndQuit, {}, true,
     true},
    {"6 is exact in case", u"wmpLowerCase", u"Player", Role::kFront, kCloseAndQuit, {}, true, true},
    {"7 Tweaks2K2", u"TweaksWindow", u"tweaks2k2 .net", Role::kPlain, {{WM_COMMAND, 25020, kMenuWorkerWindow}}, {},
     false, true},
    {"8 WebIS Mail", u"cewnd:webismailmainwnd", u"Mail", Role::kPlain, {{WM_COMMAND, 26005}}, {}, false, true},
    {"9 ClearVue", u"CLEARVUE WORKSHEET", u"Sheet", Role::kPlain, {{WM_COMMAND, 40005}}, {}, false, true},
    {"10 Confidential Notes", u"NotesWindow", u"CONFIDENTIAL NOTES", Role::kPlain, kCloseAndQuit, {}, true, true},
    {"11 a caption-OK dialog", u"Dialog", u"Question", Role::kPlain, {{WM_COMMAND, IDOK}}, {}, false, true,
     u"\\windows\\taskprobe.exe", WS_EX_CAPTIONOKBTN},
    {"11 not with a caption", u"Dialog", u"Question", Role::kPlain, kCloseAndQuit, {}, true, true,
     u"\\windows\\taskprobe.exe", WS_EX_CAPTIONOKBTN, WS_POPUP | WS_VISIBLE | WS_CAPTION},
    {"13 an owned popup closes its owner", u"PopupWindow", u"Popup", Role::kOwned, {}, {{WM_CLOSE, 0}}, true, true},
    {"13 not a PocketMusic popup", u"PocketMusic", u"Music", Role::kOwned, kCloseAndQuit, {}, true, true},
    {"14 PPXplorer is brought in front for Ctrl+Q", u"dialog", u"PPXplorer", Role::kBehindOther, kQuitKeys, {}, false,
     true},
    {"15 any other window", u"PlainProgram", u"Program", Role::kPlain, kCloseAndQuit, {}, true, true},
};

class TaskCloserTest : public ::testing::TestWithParam<RuleCase> {
 protected:
  void SetUp() override {
    g_heard.clear();
    // Below everything of the test's, as the desktop lies.
    today_ = Make(u"DesktopExplorerWindow", u"Today");
    SetWindowPos(today_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    g_today = today_;
    listener_ = Make(u"Listener", u"Listener");
    menuWorker_ = Make(u"menu_worker", u"");
  }
  void TearDown() override {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
      if (IsWindow(*it)) DestroyWindow(*it);
    PumpRecording();
  }

  HWND Make(const char16_t* className, const char16_t* title, DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0,
            HWND owner = nullptr, RECT rect = {0, 26, 200, 260}) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = HearingProc;
    windowClass.lpszClassName = className;
    RegisterClass(&windowClass);
    const HWND window = CreateWindowEx(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                                       rect.bottom - rect.top, owner, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr) << "a window of the class";
    // The device's own classes ("Dialog") keep their procedure: the test's hears in its place.
    SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HearingProc));
    windows_.push_back(window);
    return window;
  }

  SpecialWindows Special(HWND taskBar = nullptr) const { return SpecialWindows{nullptr, taskBar, today_, 0, 0}; }

  // Everything a close posted has been handled once the marker comes after it; the keys pressed
  // have reached the window in front once a marker key has.
  void Settle() {
    PostMessage(listener_, kMarker, 0, 0);
    keybd_event(kMarkerKey, 0, 0, 0);
    keybd_event(kMarkerKey, 0, KEYEVENTF_KEYUP, 0);
    EXPECT_TRUE(PumpUntil(
        [&] {
          PumpRecording();
          bool marker = false;
          bool key = false;
          for (const auto& heard : g_heard) {
            marker = marker || (heard.window == listener_ && heard.message == kMarker);
            key = key || (heard.message == WM_KEYUP && heard.wParam == kMarkerKey);
          }
          return marker && key;
        },
        std::chrono::seconds(10)));
  }

  std::vector<Expected> HeardBy(HWND window) const {
    std::vector<Expected> heard;
    for (const auto& h : g_heard) {
      if (h.window != window || h.message == WM_HIBERNATE || h.wParam == kMarkerKey) continue;
      // Keys are told by their code alone.
      LPARAM lParam = h.message == WM_KEYDOWN || h.message == WM_KEYUP ? 0 : h.lParam;
      if (lParam && reinterpret_cast<HWND>(lParam) == today_) lParam = kTodayWindow;
      if (lParam && reinterpret_cast<HWND>(lParam) == menuWorker_) lParam = kMenuWorkerWindow;
      heard.push_back({h.message, h.wParam, lParam});
    }
    return heard;
  }
  int Hibernates() const {
    int count = 0;
    for (const auto& heard : g_heard) count += heard.window == listener_ && heard.message == WM_HIBERNATE;
    return count;
  }
  // Below every other window of the test but the Today screen.
  bool AtTheBottom(HWND window) const {
    for (HWND below = GetWindow(window, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT))
      for (const HWND mine : windows_)
        if (below == mine && mine != today_) return false;
    return true;
  }

  HWND today_ = nullptr;
  HWND listener_ = nullptr;
  HWND menuWorker_ = nullptr;
  std::vector<HWND> windows_;
};

bool operator==(const Expected& a, const Expected& b) {
  return a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}
void PrintTo(const Expected& e, std::ostream* out) { *out << "{" << e.message << ", " << e.wParam << ", " << e.lParam << "}"; }

TEST_P(TaskCloserTest, TheFirstRuleThatFitsActs) {
  const RuleCase& rule = GetParam();
  HWND other = nullptr;
  if (rule.role == Role::kOwned || rule.role == Role::kBehindOther || rule.role == Role::kBarProcess)
    other = Make(u"OtherWindow", u"Other");
  const HWND window = rule.role == Role::kToday
                          ? today_
                          : Make(rule.className, rule.title, rule.style, rule.exStyle,
                                 rule.role == Role::kOwned ? other : nullptr);
  SetForegroundWindow(rule.role == Role::kFront ? window : listener_);
  if (rule.role == Role::kBehindOther || rule.role == Role::kBarProcess) SetForegroundWindow(other);
  PumpRecording();
  g_heard.clear();

  ClosingWindow target = ClosingWindow::Of(window);
  // Class names are one ignoring case: "dialog" is the device's "Dialog".
  EXPECT_EQ(ToLower(target.className), ToLower(rule.className));
  target.programPath = rule.programPath;
  CloseTaskWindow(Special(rule.role == Role::kBarProcess ? listener_ : nullptr), target);
  Settle();

  EXPECT_EQ(HeardBy(window), rule.heardByWindow);
  if (other) {
    EXPECT_EQ(HeardBy(other), rule.heardByOther);
  }
  EXPECT_EQ(HeardBy(listener_), (std::vector<Expected>{{kMarker, 0}}));
  EXPECT_EQ(Hibernates(), rule.broadcast ? 1 : 0);
  if (rule.toBottom) {
    EXPECT_TRUE(AtTheBottom(rule.role == Role::kOwned && !rule.heardByOther.empty() ? other : window));
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, TaskCloserTest, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The phone is never closed: it goes to the bottom and the next window below it that reaches the
// work area comes to the front, else the Today screen.
TEST_F(TaskCloserTest, ThePhoneGoesToTheBottomAndTheNextWindowOnTheScreenComesForward) {
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const HWND below = Make(u"BelowPhone", u"Below");
  // Below the work area's reach: passed over.
  const HWND low = Make(u"LowWindow", u"Low", WS_POPUP | WS_VISIBLE, 0, nullptr,
                        RECT{0, screenHeight - work.top, 100, screenHeight - work.top + 20});
  const HWND phone = Make(u"PhoneWindow", u"Phone");
  const HWND front = Make(u"FrontWindow", u"Front");
  SetForegroundWindow(front);
  PumpRecording();
  g_heard.clear();

  ClosingWindow target = ClosingWindow::Of(phone);
  target.programPath = u"\\windows\\cprog.exe";
  CloseTaskWindow(Special(), target);
  Settle();
  EXPECT_EQ(GetForegroundWindow(), below);
  EXPECT_TRUE(AtTheBottom(phone));
  EXPECT_TRUE(HeardBy(phone).empty());
  EXPECT_TRUE(HeardBy(low).empty());
  EXPECT_EQ(Hibernates(), 1);

  // Nothing below it: the Today screen.
  SetWindowPos(phone, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetForegroundWindow(front);
  PumpRecording();
  CloseTaskWindow(Special(), target);
  Settle();
  EXPECT_EQ(GetForegroundWindow(), today_);
  EXPECT_TRUE(HeardBy(phone).empty());
}

// Closing all first handles what waits in the queue, dropping a quit found there, then closes
// every entry after the first (the Today screen) but the kept window's program.
TEST_F(TaskCloserTest, CloseAllHandlesTheQueueFirstAndSparesTheFirstEntryAndTheKeptProgram) {
  const HWND first = Make(u"PlainProgram", u"First");
  const HWND second = Make(u"PlainProgram", u"Second");
  PumpRecording();
  g_heard.clear();
  TaskList list(Special());
  list.BuildFromBar({first, second});
  ASSERT_EQ(list.size(), 3u);

  // Every window here is of one process: keeping one keeps them all.
  CloseAllTasks(list, second);
  Settle();
  EXPECT_TRUE(HeardBy(first).empty());
  EXPECT_TRUE(HeardBy(second).empty());
  EXPECT_EQ(Hibernates(), 0);

  g_heard.clear();
  PostMessage(listener_, kMarker, 1, 0);
  PostQuitMessage(0);
  CloseAllTasks(list, nullptr);
  // The waiting message was handled before anything was closed.
  ASSERT_FALSE(g_heard.empty());
  EXPECT_EQ(g_heard.front().message, kMarker);
  EXPECT_EQ(g_heard.front().wParam, 1u);
  Settle();
  EXPECT_TRUE(HeardBy(today_).empty());
  EXPECT_EQ(HeardBy(first), kCloseAndQuit);
  EXPECT_EQ(HeardBy(second), kCloseAndQuit);
  EXPECT_EQ(Hibernates(), 2);
  EXPECT_FALSE(HeardAny(WM_QUIT, nullptr)) << "the quit that waited is dropped";
}

}  // namespace
}  // namespace tasks
