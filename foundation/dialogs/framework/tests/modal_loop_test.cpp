#include "foundation/dialogs/framework/modal_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/dialogs/framework/dialog_wnd.h"
#include "foundation/dialogs/framework/modal_message_box.h"

namespace {

using foundation::dialogs::ModalLoop;
using foundation::dialogs::ModalMessageBox;

constexpr UINT kRunScript = WM_APP + 1;
constexpr UINT kGiveUp = WM_APP + 2;
constexpr UINT kCloseAll = WM_APP + 3;

std::string Answer(bool ok) { return ok ? "OK" : "cancelled"; }

// A dialog on template 300 that runs the test's script once its loop is going, closes every loop
// when it receives kCloseAll, and gives up (ends by itself) after what the script posted.
class ScriptDialog : public CDialogWnd {
 public:
  ScriptDialog() : CDialogWnd(300, 0, 0) {}

  std::function<void(HWND)> script;
  std::function<void()> afterClose;
  std::vector<std::string>* trace = nullptr;
  bool initialised = false;

 protected:
  void OnInitDialog() override {
    initialised = true;
    PostMessage(GetHwnd(), kRunScript, 0, 0);
  }
  LRESULT OnMessage(HWND window, UINT message, WPARAM, LPARAM) override {
    if (message == kRunScript) {
      if (script) script(window);
      PostMessage(window, kGiveUp, 0, 0);
    } else if (message == kCloseAll) {
      ModalLoop::CloseAll(afterClose);
    } else if (message == kGiveUp) {
      if (trace) trace->push_back("gave up");
      EndDialog(window, IDCANCEL);
    }
    return 0;
  }
};

TEST(ModalLoopTest, WithNoLoopOpenTheContinuationRunsAtOnce) {
  int runs = 0;
  ModalLoop::CloseAll([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(ModalLoop::Closing());
}

// Nested dialogs closed from the innermost: each ends as cancelled, what would open meanwhile
// does not, and the continuation runs once, as the outermost loop ends and before its caller
// goes on.
TEST(ModalLoopTest, ClosingAllEndsEveryLoopAndRunsTheContinuationAfterTheOutermost) {
  std::vector<std::string> trace;
  ScriptDialog outer;
  ScriptDialog inner;
  ScriptDialog late;
  outer.trace = inner.trace = late.trace = &trace;
  inner.afterClose = [&] { trace.push_back("then at depth " + std::to_string(ModalLoop::Depth())); };
  inner.script = [&](HWND window) {
    EXPECT_EQ(ModalLoop::Depth(), 2);
    PostMessage(window, kCloseAll, 0, 0);
  };
  outer.script = [&](HWND window) {
    trace.push_back("inner " + Answer(inner.DoModal(window)));
    EXPECT_TRUE(ModalLoop::Closing());
    trace.push_back("late " + Answer(late.DoModal(window)));
    trace.push_back("message box " + std::to_string(ModalMessageBox(window, u"Sure?", u"Question", MB_YESNO)));
  };
  trace.push_back("outer " + Answer(outer.DoModal(nullptr)));

  const std::vector<std::string> expected{"inner cancelled", "late cancelled",
                                          "message box " + std::to_string(IDCANCEL), "then at depth 0",
                                          "outer cancelled"};
  EXPECT_EQ(trace, expected);
  EXPECT_FALSE(late.initialised);
  EXPECT_FALSE(ModalLoop::Closing());
  EXPECT_EQ(ModalLoop::Depth(), 0);
}

// The innermost loop is not a dialog of the framework: a message box or a popup menu over the
// dialog. Both end as cancelled, and the dialog under them with them.
TEST(ModalLoopTest, AMessageBoxOrAPopupMenuOverADialogEndsAsCancelled) {
  const std::vector<std::pair<const char*, std::function<int(HWND)>>> cases = {
      {"message box", [](HWND window) { return ModalMessageBox(window, u"Sure?", u"Question", MB_OK); }},
      {"popup menu",
       [](HWND window) {
         const HMENU menu = CreatePopupMenu();
         AppendMenu(menu, MF_STRING, 7, u"Seven");
         const ModalLoop loop;
         const int chosen = static_cast<int>(TrackPopupMenuEx(menu, TPM_RETURNCMD, 10, 10, window, nullptr));
         DestroyMenu(menu);
         return chosen;
       }},
  };
  for (const auto& [name, open] : cases) {
    SCOPED_TRACE(name);
    std::vector<std::string> trace;
    int runs = 0;
    ScriptDialog dialog;
    dialog.trace = &trace;
    dialog.afterClose = [&] { ++runs; };
    dialog.script = [&](HWND window) {
      PostMessage(window, kCloseAll, 0, 0);
      trace.push_back("answer " + std::to_string(open(window)));
    };
    trace.push_back("dialog " + Answer(dialog.DoModal(nullptr)));
    const std::vector<std::string> expected{
        "answer " + std::to_string(std::string(name) == "message box" ? IDCANCEL : 0), "dialog cancelled"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(runs, 1);
  }
}

}  // namespace
