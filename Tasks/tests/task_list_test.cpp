// The task list built from this test program's own windows (Tasks' own process is set apart, so
// the test names none): what is listed, in which order, as which entries.
#include "task_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/registry/registry.h"
#include "hidden_programs.h"
#include "task_programs.h"
#include "task_windows.h"

namespace tasks {
namespace {

constexpr char16_t kPlainClass[] = u"TaskListTestWindow";
// The platform's static control, shown on its own.
constexpr char16_t kStaticClass[] = u"STATIC";

// SetUp calls this before each test, so within one process the class exists from the second test
// on and RegisterClass fails. The result is ignored because the first registration still serves.
void RegisterTestClass(LPCWSTR name) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = name;
  RegisterClass(&windowClass);
}

class TaskListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClass(kPlainClass);
    // The hidden list lives in the registry and outlasts a test. All windows here belong to one
    // program, so a single entry left from an earlier run would keep that program out of the walks
    // below.
    CRegistry().DeleteKey(kHiddenProgramsKey);
    taskBar_ = Make(u"Task bar", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    shell_ = Make(u"Desktop program");
    today_ = Make(u"Today");
    // The Today screen lies at the bottom, as the desktop does.
    SetWindowPos(today_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  void TearDown() override {
    // Newest first, so owned windows go before their owners. Windows destroyed in the test, or
    // together with their owner, are skipped by the IsWindow check.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
      if (IsWindow(*it)) DestroyWindow(*it);
    CRegistry().DeleteKey(kHiddenProgramsKey);
  }

  // Creates a window and records it for TearDown. The rectangle is given by its edges and turned
  // into a size: the default {0, 26, 200, 260} makes a window 200 wide and 234 high. The defaults
  // describe a window that the walk lists; a test changes just the property it is about.
  HWND Make(LPCWSTR title, DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0, HWND owner = nullptr,
            LPCWSTR className = kPlainClass, RECT rect = {0, 26, 200, 260}) {
    const HWND window = CreateWindowEx(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                                       rect.bottom - rect.top, owner, nullptr, nullptr, nullptr);
    // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
    // that returns a handle.
    EXPECT_NE(window, nullptr);
    windows_.push_back(window);
    return window;
  }

  SpecialWindows Special(DWORD deviceServer = 0) const { return SpecialWindows{shell_, taskBar_, today_, deviceServer, 0}; }
  // The Today screen is a window of this process too, which a dialog-class window would join:
  // the tests of companions go without it.
  SpecialWindows WithoutToday() {
    // Leaving the window out of SpecialWindows is not enough: still visible, it would be listed as
    // an ordinary titled program window. Hidden, the walk passes it over.
    ShowWindow(today_, SW_HIDE);
    return SpecialWindows{shell_, taskBar_, nullptr, 0, 0};
  }

  static std::vector<HWND> Listed(const TaskList& list) {
    std::vector<HWND> windows;
    for (std::size_t i = 0; i < list.size(); ++i) windows.push_back(list[i].window());
    return windows;
  }

  HWND taskBar_ = nullptr;
  HWND shell_ = nullptr;
  HWND today_ = nullptr;
  std::vector<HWND> windows_;
};

// The first window was created before the second and so lies beneath it, which puts it earlier in
// a list built from the bottom up.
TEST_F(TaskListTest, WalkListsTheTodayScreenThenProgramsFromTheBottomUp) {
  const HWND first = Make(u"First");
  const HWND second = Make(u"Second");
  TaskList list(Special());
  list.BuildByWalk();
  EXPECT_EQ(Listed(list), (std::vector<HWND>{today_, first, second}));
  EXPECT_EQ(list[1].title(), u"First");
  EXPECT_EQ(list[1].className(), kPlainClass);
  EXPECT_FALSE(list[1].isDialogClass());
  EXPECT_EQ(list[1].processId(), GetCurrentProcessId());
  EXPECT_EQ(list[1].companion, nullptr);
}

TEST_F(TaskListTest, DialogClassWindowsJoinTheEntryOfTheirProgram) {
  const HWND main = Make(u"Main");
  // An unowned dialog is the main window's companion; an owned one stands for its owner.
  const HWND dialog = Make(u"Question", WS_POPUP | WS_VISIBLE, 0, nullptr, u"Dialog");
  // Created after the unowned dialog, yet the companion checked below is still the earlier one: an
  // owned dialog neither makes an entry nor replaces the companion.
  Make(u"Owned question", WS_POPUP | WS_VISIBLE, 0, main, u"Dialog");
  TaskList list(WithoutToday());
  list.BuildByWalk();
  EXPECT_EQ(Listed(list), std::vector<HWND>{main});
  EXPECT_EQ(list[0].companion, dialog);

  // Offered by the bar, the dialog alone makes an entry of the dialog class; a later window of
  // that class joins it.
  TaskList offered(WithoutToday());
  offered.BuildFromBar({dialog});
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_TRUE(offered[0].isDialogClass());
  const HWND another = Make(u"Another", WS_POPUP | WS_VISIBLE, 0, nullptr, u"Dialog");
  // The lookup itself attaches the new dialog: nothing else touches the list between creating the
  // window and reading the companion, so these two checks must stay in this order.
  EXPECT_EQ(offered.FindListedTask(another), &offered[0]);
  EXPECT_EQ(offered[0].companion, another);
}

// One window to be refused, as the arguments for Make and a label for the failure message.
// Ownership is a flag because the owner exists only once the test body runs.
struct Refused {
  const char* why;
  DWORD style;
  DWORD exStyle;
  bool owned;
  const char16_t* title;
  const char16_t* className;
  RECT rect;
};

TEST_F(TaskListTest, WalkLeavesOutWhatIsNoProgramWindow) {
  // Measured so that the window lies wholly past the right edge on a screen of any width. The case
  // on the left ends at -1, and the thin one runs from 10 to 10, a width of 0.
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const std::vector<Refused> cases = {
      {"hidden", WS_POPUP, 0, false, u"Hidden", kPlainClass, {0, 26, 200, 260}},
      {"tool window", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, false, u"Tool", kPlainClass, {0, 26, 200, 260}},
      {"owned popup", WS_POPUP | WS_VISIBLE, 0, true, u"Owned", kPlainClass, {0, 26, 200, 260}},
      {"untitled", WS_POPUP | WS_VISIBLE, 0, false, u"", kPlainClass, {0, 26, 200, 260}},
      {"static", WS_POPUP | WS_VISIBLE, 0, false, u"Label", kStaticClass, {0, 26, 200, 260}},
      {"right of the screen", WS_POPUP | WS_VISIBLE, 0, false, u"Away", kPlainClass,
       {screenWidth + 1, 26, screenWidth + 50, 260}},
      {"left of the screen", WS_POPUP | WS_VISIBLE, 0, false, u"Away", kPlainClass, {-80, 26, -1, 260}},
      {"no width", WS_POPUP | WS_VISIBLE, 0, false, u"Thin", kPlainClass, {10, 26, 10, 260}},
  };
  const HWND owner = Make(u"Owner", WS_POPUP);  // not shown: listed by nobody
  for (const Refused& refused : cases) {
    const HWND window = Make(refused.title, refused.style, refused.exStyle, refused.owned ? owner : nullptr,
                             refused.className, refused.rect);
    // A new list for each case, with the case's window destroyed at the end of the round, so that
    // a failure belongs to the one labelled. The Today screen must remain, which shows that the
    // walk did run.
    TaskList list(Special());
    list.BuildByWalk();
    EXPECT_EQ(Listed(list), std::vector<HWND>{today_}) << refused.why;
    DestroyWindow(window);
  }
}

TEST_F(TaskListTest, TheBarsWindowsComeInItsOrderAndOnlyWhatIsAProgramWindow) {
  const HWND first = Make(u"First");
  const HWND second = Make(u"Second");
  const HWND tool = Make(u"Tool", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW);
  const HWND gone = Make(u"Gone");
  DestroyWindow(gone);
  TaskList list(Special());
  // Seven handles make two entries. The desktop program, the tool window, the destroyed window and
  // the null are dropped, and the repeated second window keeps its first place. The Today screen
  // leads the list although the bar did not offer it.
  list.BuildFromBar({second, shell_, tool, gone, nullptr, first, second});
  EXPECT_EQ(Listed(list), (std::vector<HWND>{today_, second, first}));
}

TEST_F(TaskListTest, AnUntitledPopupShowsItsOwnersTitle) {
  const HWND owner = Make(u"Owner's title");
  const HWND popup = Make(u"", WS_POPUP | WS_VISIBLE, 0, owner);
  TaskList list(Special());
  list.BuildFromBar({popup});
  // The Today screen and the popup: the owner lends its title but gets no entry of its own. The
  // same popup would be refused by the walk, which leaves out owned windows.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].window(), popup);
  EXPECT_EQ(list[1].title(), u"Owner's title");
}

TEST_F(TaskListTest, ClassesAndTitlesAreKeptTo79Characters) {
  const std::u16string longClass(100, u'C');
  RegisterTestClass(longClass.c_str());
  // 82 characters, of which the last three must be cut; the class name of 100 loses 21.
  const std::u16string longTitle = std::u16string(79, u'T') + u"cut";
  Make(longTitle.c_str(), WS_POPUP | WS_VISIBLE, 0, nullptr, longClass.c_str());
  TaskList list(Special());
  list.BuildByWalk();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].className(), longClass.substr(0, 79));
  EXPECT_EQ(list[1].title(), std::u16string(79, u'T'));
}

TEST_F(TaskListTest, TheDeviceServersWindowsAreLeftOutButTheTodayScreen) {
  Make(u"Server's own");
  // This process is named as the device server, so the program window and the Today screen both
  // belong to it, and only the latter is excepted.
  TaskList list(Special(GetCurrentProcessId()));
  list.BuildByWalk();
  EXPECT_EQ(Listed(list), std::vector<HWND>{today_});
}

TEST_F(TaskListTest, HiddenProgramStaysListedUntilTheNextWalkLeavesItOut) {
  const HWND program = Make(u"Program");
  TaskList list(Special());
  list.BuildByWalk();
  ASSERT_EQ(list.size(), 2u);
  const std::u16string path = list[1].ProgramPath();
  EXPECT_EQ(path, ToLower(ProcessProgramPath(GetCurrentProcessId())));
  // An empty path would let the comparisons below pass or fail without saying anything about a
  // program.
  ASSERT_FALSE(path.empty());

  list.HideProgram(list[1]);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(ReadHiddenPrograms(), std::vector<std::u16string>{path});
  // Read past ReadHiddenPrograms as well, to fix the stored form: the first program's path is the
  // string value named "0".
  CRegistry key;
  ASSERT_TRUE(key.Open(kHiddenProgramsKey));
  std::u16string stored;
  key.ReadString(u"0", stored);
  EXPECT_EQ(stored, path);

  // The hiding is by program path, and every window here has the same one. A new list therefore
  // loses the program's window, while the Today screen stays.
  TaskList next(Special());
  next.BuildByWalk();
  EXPECT_EQ(Listed(next), std::vector<HWND>{today_});
  // The bar's list takes no notice of the hidden list.
  TaskList fromBar(Special());
  fromBar.BuildFromBar({program});
  EXPECT_EQ(Listed(fromBar), (std::vector<HWND>{today_, program}));
}

TEST_F(TaskListTest, HidingAnotherProgramKeepsTheListAndAddsToIt) {
  std::vector<std::u16string> earlier = {u"\\windows\\a.exe", u"\\windows\\b.exe"};
  WriteHiddenPrograms(earlier);
  Make(u"Program");
  TaskList list(Special());
  list.BuildByWalk();
  EXPECT_EQ(list.hiddenPrograms(), earlier);
  ASSERT_EQ(list.size(), 2u);
  // The entry stays in this list after hiding, so its path can still be read on the next line. The
  // new path must come third, behind the two that were stored before.
  list.HideProgram(list[1]);
  earlier.push_back(list[1].ProgramPath());
  EXPECT_EQ(ReadHiddenPrograms(), earlier);
}

}  // namespace
}  // namespace tasks
