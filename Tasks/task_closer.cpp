#include "task_closer.h"

#include <array>
#include <string_view>

#include "foundation/files/path_text.h"
#include "foundation/launch/program_launch.h"
#include "task_bar_link.h"
#include "task_programs.h"
#include "task_windows.h"

namespace tasks {
namespace {

// The command a task bar window takes as its own close.
constexpr WPARAM kBarWindowClose = 0x10000001;
// Commands known programs end on.
constexpr WORD kReaderClose = 6020;          // Acrobat Reader
constexpr WORD kYanceyWareExit = 57665;      // YanceyWare Reader
constexpr WORD kTweaksExit = 25020;          // Tweaks2K2 .NET, with its menu window
constexpr WORD kWebIsMailExit = 26005;       // WebIS Mail
constexpr WORD kClearVueExit = 40005;        // ClearVue
constexpr char16_t kSettingsProgram[] = u"mvxsettings.exe";

bool Contains(std::u16string_view text, std::u16string_view part) { return text.find(part) != std::u16string_view::npos; }
bool SameText(std::u16string_view a, std::u16string_view b) { return ToLower(a) == ToLower(b); }

void PostCommand(HWND window, WPARAM command, LPARAM lParam = 0) { PostMessage(window, WM_COMMAND, command, lParam); }

void MoveToBottom(HWND window) {
  SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void PostCloseAndQuit(HWND window) {
  PostMessage(window, WM_CLOSE, 0, 0);
  PostMessage(window, WM_QUIT, 0, 0);
}

// Ctrl+Q goes to whatever window is in front: it is pressed only while the target is there.
bool PressQuitKeysInto(HWND window) {
  if (GetForegroundWindow() != window) return false;
  keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event('Q', 0, 0, 0);
  keybd_event('Q', 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  return true;
}

// A dialog with the OK button in its caption but no caption of its own.
bool IsCaptionOkDialog(HWND window) {
  return (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN) &&
         (GetWindowLong(window, GWL_STYLE) & WS_CAPTION) != WS_CAPTION;
}

// What a rule leaves to do once it has acted.
enum class Then {
  kBroadcast,       // tell every window WM_HIBERNATE
  kStop,            // nothing more
  kGoOnAtPlayer,    // try the rules from the media player's on
  kCloseAsAnyOther  // the rule could not act: close it as any other window
};

struct CloseRule {
  bool (*fits)(const ClosingWindow& target, const SpecialWindows& special);
  Then (*act)(const ClosingWindow& target, const SpecialWindows& special);
};

bool OfTaskBarProcess(const ClosingWindow& target, const SpecialWindows& special) {
  return special.taskBar && target.processId == WindowProcess(special.taskBar);
}
bool IsAfx(const ClosingWindow& target) { return Contains(target.className, u"Afx:"); }

// The phone: the next window below it that is on the screen and reaches the work area comes to
// the front, else the Today screen.
Then PutPhoneAway(const ClosingWindow& target, const SpecialWindows& special) {
  HWND next = GetWindow(target.window, GW_HWNDNEXT);
  while (next && !IsWindowOnScreen(next, OnScreen::kStrict)) next = GetWindow(next, GW_HWNDNEXT);
  MoveToBottom(target.window);
  if (const HWND front = next ? next : special.today) SetForegroundWindow(front);
  return Then::kBroadcast;
}

Then CloseAsAnyOther(const ClosingWindow& target, const SpecialWindows&) {
  MoveToBottom(target.window);
  PostCloseAndQuit(target.window);
  return Then::kBroadcast;
}

// In order; the first that fits acts.
constexpr std::array<CloseRule, 15> kCloseRules = {{
    // 1: the Today screen stays.
    {[](const ClosingWindow& t, const SpecialWindows& s) { return t.window == s.today; },
     [](const ClosingWindow&, const SpecialWindows&) { return Then::kStop; }},
    // 2: a worker window of the task bar's process closes the window in front.
    {[](const ClosingWindow& t, const SpecialWindows& s) { return OfTaskBarProcess(t, s) && SameText(t.className, u"worker"); },
     [](const ClosingWindow&, const SpecialWindows&) {
       PostCommand(GetForegroundWindow(), kBarWindowClose);
       return Then::kBroadcast;
     }},
    // 3: the task bar's process's other windows.
    {[](const ClosingWindow& t, const SpecialWindows& s) { return OfTaskBarProcess(t, s); },
     [](const ClosingWindow& t, const SpecialWindows&) {
       PostCommand(t.window, kBarWindowClose);
       return Then::kBroadcast;
     }},
    // 4: Acrobat Reader closes its document and is told it lost activation to the Today screen.
    {[](const ClosingWindow& t, const SpecialWindows&) { return IsAfx(t) && Contains(t.programPath, u"acrord32.exe"); },
     [](const ClosingWindow& t, const SpecialWindows& s) {
       PostCommand(t.window, kReaderClose);
       SendMessageTimeout(t.window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(s.today),
                          SMTO_ABORTIFHUNG, kCloseSendTimeoutMs, nullptr);
       return Then::kGoOnAtPlayer;
     }},
    // 5: YanceyWare Reader.
    {[](const ClosingWindow& t, const SpecialWindows&) {
       return IsAfx(t) && Contains(t.programPath, u"yanceyware reader.exe");
     },
     [](const ClosingWindow& t, const SpecialWindows&) {
       PostCommand(t.window, kYanceyWareExit);
       return Then::kStop;
     }},
    // 6: the media player in front quits on Ctrl+Q.
    {[](const ClosingWindow& t, const SpecialWindows&) {
       return t.className.starts_with(u"WMP") && GetForegroundWindow() == t.window;
     },
     [](const ClosingWindow& t, const SpecialWindows&) {
       return PressQuitKeysInto(t.window) ? Then::kBroadcast : Then::kCloseAsAnyOther;
     }},
    // 7: Tweaks2K2 .NET.
    {[](const ClosingWindow& t, const SpecialWindows&) { return SameText(t.title, u"Tweaks2K2 .NET"); },
     [](const ClosingWindow& t, const SpecialWindows&) {
       PostCommand(t.window, kTweaksExit, reinterpret_cast<LPARAM>(FindWindow(u"menu_worker", nullptr)));
       return Then::kBroadcast;
     }},
    // 8: WebIS Mail.
    {[](const ClosingWindow& t, const SpecialWindows&) { return SameText(t.className, u"CeWnd:WebISMailMainWnd"); },
     [](const ClosingWindow& t, const SpecialWindows&) {
       PostCommand(t.window, kWebIsMailExit);
       return Then::kBroadcast;
     }},
    // 9: ClearVue.
    {[](const ClosingWindow& t, const SpecialWindows&) { return SameText(t.className, u"ClearVue Worksheet"); },
     [](const ClosingWindow& t, const SpecialWindows&) {
       PostCommand(t.window, kClearVueExit);
       return Then::kBroadcast;
     }},
    // 10: Confidential Notes.
    {[](const ClosingWindow& t, const SpecialWindows&) { return SameText(t.title, u"Confidential Notes"); },
     CloseAsAnyOther},
    // 11: a dialog closed by its caption's OK.
    {[](const ClosingWindow& t, const SpecialWindows&) {
       return SameText(t.className, u"dialog") && IsCaptionOkDialog(t.window);
     },
     [](const ClosingWindow& t, const SpecialWindows&) {
       PostCommand(t.window, IDOK);
       return Then::kBroadcast;
     }},
    // 12: the phone is put away, never closed.
    {[](const ClosingWindow& t, const SpecialWindows&) { return Contains(t.programPath, u"cprog.exe"); }, PutPhoneAway},
    // 13: a window with a parent closes the parent.
    {[](const ClosingWindow& t, const SpecialWindows&) {
       return GetParent(t.window) && !SameText(t.className, u"WeatherPanel Details") &&
              !SameText(t.className, u"PocketMusic");
     },
     [](const ClosingWindow& t, const SpecialWindows&) {
       if (const HWND parent = GetParent(t.window)) {
         MoveToBottom(parent);
         PostMessage(parent, WM_CLOSE, 0, 0);
       }
       return Then::kBroadcast;
     }},
    // 14: PPXplorer quits on Ctrl+Q, pressed once it is in front.
    {[](const ClosingWindow& t, const SpecialWindows&) {
       return SameText(t.className, u"dialog") && SameText(t.title, u"PPXplorer");
     },
     [](const ClosingWindow& t, const SpecialWindows&) {
       SetForegroundWindow(t.window);
       return PressQuitKeysInto(t.window) ? Then::kBroadcast : Then::kCloseAsAnyOther;
     }},
    // 15: any other window.
    {[](const ClosingWindow&, const SpecialWindows&) { return true; }, CloseAsAnyOther},
}};

constexpr std::size_t kPlayerRule = 5;

void TellWindowsToHibernate() { PostMessage(HWND_BROADCAST, WM_HIBERNATE, 0, 0); }

}  // namespace

ClosingWindow ClosingWindow::Of(HWND window) {
  ClosingWindow target;
  target.window = window;
  target.processId = WindowProcess(window);
  target.className = WindowClassOf(window);
  target.title = WindowTitleOf(window);
  target.programPath = ToLower(ProcessProgramPath(target.processId));
  return target;
}

void CloseTaskWindow(const SpecialWindows& special, HWND window) {
  CloseTaskWindow(special, ClosingWindow::Of(window));
}

void CloseTaskWindow(const SpecialWindows& special, const ClosingWindow& target) {
  std::size_t rule = 0;
  while (rule < kCloseRules.size()) {
    if (!kCloseRules[rule].fits(target, special)) {
      ++rule;
      continue;
    }
    Then then = kCloseRules[rule].act(target, special);
    if (then == Then::kCloseAsAnyOther) then = CloseAsAnyOther(target, special);
    if (then == Then::kGoOnAtPlayer) {
      rule = kPlayerRule;
      continue;
    }
    if (then == Then::kBroadcast) TellWindowsToHibernate();
    return;
  }
}

void CloseAllTasks(const TaskList& list, HWND kept) {
  MSG message{};
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  const DWORD keptProcess = WindowProcess(kept);
  for (std::size_t i = 1; i < list.size(); ++i) {
    const HWND window = list[i].window();
    if (window == list.special().shell) continue;
    if (kept && (window == kept || WindowProcess(window) == keptProcess)) continue;
    CloseTaskWindow(list.special(), window);
  }
}

void RunBarSettings(HWND systemTaskBar) {
  const HWND bar = FindFullBar(systemTaskBar);
  if (!bar) return;
  const std::u16string program = ProcessProgramPath(WindowProcess(bar));
  if (program.empty()) return;
  RunProgram(AddBackslash(GetParentFolder(program)) + kSettingsProgram, u"", -1);
}

void ExitTaskBarProgram(HWND systemTaskBar) {
  const HWND bar = FindFullBar(systemTaskBar);
  if (!bar) return;
  SendMessageTimeout(bar, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, kCloseSendTimeoutMs, nullptr);
}

}  // namespace tasks
