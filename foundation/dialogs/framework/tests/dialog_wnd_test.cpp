/*
 * Runs CDialogWnd dialogs modally on template resources and checks how they close, lay out, rotate
 * and deal with the shell. In a ProbeDialog, OnInitDialog posts kRunScript, OnMessage then runs
 * the test's script inside the loop, and a kGiveUp posted behind it ends a dialog that is still
 * open. Scripts copy what they measure into locals of the test, because the windows are gone once
 * DoModal returns. The shell failure flag and the display orientation outlive a single dialog, so
 * the tests that change them put them back.
 */
#include "foundation/dialogs/framework/dialog_wnd.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <string>
#include <vector>

#include <aygshell.h>

#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/system/display.h"

// The shell's dialog initialisation as this test program sees it: the real one unless a test
// makes it fail.
namespace {
// Shared by the whole program: the one test that sets it clears it again right after DoModal, so
// later dialogs get the real shell call.
bool g_shellFails = false;
}

// Takes the place of the library function because it has the same name and C linkage. RTLD_NEXT
// finds the next definition in the search order, which is the library's own; looking the name up
// in the default order could find this function again and recurse without end.
extern "C" BOOL SHInitDialog(PSHINITDLGINFO info) {
  if (g_shellFails) return FALSE;
  using Real = BOOL (*)(PSHINITDLGINFO);
  static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SHInitDialog"));
  return real(info);
}

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;

// Both messages lie in the WM_APP range, which the system leaves to applications, so they cannot
// collide with a window message the dialog handles.
constexpr UINT kRunScript = WM_APP + 1;
constexpr UINT kGiveUp = WM_APP + 2;
// Differs from IDOK (1) and IDCANCEL (2), so giving up cannot pass for either answer; DoModal is
// expected to report it as false.
constexpr INT_PTR kGaveUp = 99;

// A dialog on template 300 that records which of its operations ran, and runs the test's script
// once its loop is going.
class ProbeDialog : public CDialogWnd {
 public:
  // Template 300 serves as the default and there is no square one; a landscape id of 0 means that
  // turning the screen has no other template to switch to.
  explicit ProbeDialog(int landscape = 0) : CDialogWnd(300, 0, landscape) {}

  std::function<void(ProbeDialog&)> onInit;
  std::function<void(HWND)> script;
  // Holds the operations in the order they ran. Tests compare the whole vector, so an extra or
  // missing call fails as surely as a wrong one.
  std::vector<std::string> trace;
  bool okAnswer = true;
  bool initialised = false;
  // Counts the BindControls calls, so that the rotation test can tell one template switch from
  // two.
  int binds = 0;

  using CDialogWnd::cancelCommand;
  using CDialogWnd::initialHeight;
  using CDialogWnd::initialWidth;
  using CDialogWnd::menuBar;
  using CDialogWnd::okCommand;

 protected:
  void BindControls() override { ++binds; }
  void BeforeOK() override { trace.push_back("BeforeOK"); }
  bool OnOK() override {
    trace.push_back("OnOK");
    return okAnswer;
  }
  bool OnCancel() override {
    trace.push_back("OnCancel");
    return true;
  }
  void OnCommand(WPARAM wParam, LPARAM) override { trace.push_back("OnCommand " + std::to_string(LOWORD(wParam))); }
  void OnInitDialog() override {
    initialised = true;
    if (onInit) onInit(*this);
    // Posted rather than called, so the script starts only after OnInitDialog has returned and the
    // loop fetches messages.
    PostMessage(GetHwnd(), kRunScript, 0, 0);
  }
  // Commands are traced here as well as in OnCommand, which shows whether a command was passed on
  // or was used up by the OK and cancel handling.
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM) override {
    if (message == WM_COMMAND) trace.push_back("OnMessage command " + std::to_string(LOWORD(wParam)));
    if (message == kRunScript) {
      if (script) script(window);
      // After everything the script posted: a dialog still open then has not closed.
      PostMessage(window, kGiveUp, 0, 0);
    }
    // Posted messages arrive in order. If a script posts key-down and key-up, this one comes
    // third, and it is reached only when neither of them closed the dialog.
    if (message == kGiveUp) {
      trace.push_back("gave up");
      EndDialog(window, kGaveUp);
    }
    return 0;
  }
};

void Post(HWND window, UINT message, WPARAM wParam) { PostMessage(window, message, wParam, 0); }

struct CloseCase {
  const char* name;
  std::function<void(HWND)> script;
  bool result;
  std::vector<std::string> trace;
};

// Each case gets a dialog of its own, so neither the trace nor a half-finished key press carries
// over to the next.
TEST(DialogWndTest, KeysSoftKeysAndButtonsCloseThroughTheirOperations) {
  const CloseCase cases[] = {
      {"Enter closes without BeforeOK",
       [](HWND w) {
         // Closing by key takes the pair: the down arms the dialog and the up closes it. The last
         // two cases break the pair and expect the dialog to stay open.
         Post(w, WM_KEYDOWN, VK_RETURN);
         Post(w, WM_KEYUP, VK_RETURN);
       },
       true, {"OnOK"}},
      {"Done soft key calls BeforeOK, then OnOK",
       [](HWND w) { Post(w, WM_COMMAND, kDoneCommand); }, true, {"BeforeOK", "OnOK"}},
      {"IDOK does the same", [](HWND w) { Post(w, WM_COMMAND, IDOK); }, true, {"BeforeOK", "OnOK"}},
      {"Escape cancels",
       [](HWND w) {
         Post(w, WM_KEYDOWN, VK_ESCAPE);
         Post(w, WM_KEYUP, VK_ESCAPE);
       },
       false, {"OnCancel"}},
      {"Cancel soft key cancels", [](HWND w) { Post(w, WM_COMMAND, kCancelCommand); }, false, {"OnCancel"}},
      {"posted IDCANCEL cancels", [](HWND w) { Post(w, WM_COMMAND, IDCANCEL); }, false, {"OnCancel"}},
      {"another key between Enter's down and up disarms it",
       [](HWND w) {
         Post(w, WM_KEYDOWN, VK_RETURN);
         Post(w, WM_KEYDOWN, VK_DOWN);
         Post(w, WM_KEYUP, VK_RETURN);
       },
       false, {"gave up"}},
      {"a key-up without its key-down does nothing", [](HWND w) { Post(w, WM_KEYUP, VK_RETURN); }, false,
       {"gave up"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeDialog dialog;
    // The two soft key cases depend on these ids: they tell the dialog which commands mean OK and
    // cancel.
    dialog.okCommand = kDoneCommand;
    dialog.cancelCommand = kCancelCommand;
    dialog.script = c.script;
    EXPECT_EQ(dialog.DoModal(nullptr), c.result);
    EXPECT_EQ(dialog.trace, c.trace);
  }
}

// The trace must hold neither "OnCommand" nor "OnMessage command": a refused OK still counts as
// handled. DoModal answers false because kGiveUp, not OK, ended the dialog.
TEST(DialogWndTest, OkRefusedKeepsTheDialogOpenAndHidesTheCommand) {
  ProbeDialog dialog;
  dialog.okCommand = kDoneCommand;
  dialog.okAnswer = false;
  dialog.script = [](HWND w) { Post(w, WM_COMMAND, kDoneCommand); };
  EXPECT_FALSE(dialog.DoModal(nullptr));
  const std::vector<std::string> expected{"BeforeOK", "OnOK", "gave up"};
  EXPECT_EQ(dialog.trace, expected);
}

// okCommand and cancelCommand keep their initial values here, and 0xFFFF must not be mistaken for
// one of them. It has to arrive as the ordinary command 65535, in OnCommand first and then in
// OnMessage.
TEST(DialogWndTest, CommandFFFFWithoutOkOrCancelIdsReachesOnCommand) {
  ProbeDialog dialog;
  dialog.script = [](HWND w) { Post(w, WM_COMMAND, 0xFFFF); };
  EXPECT_FALSE(dialog.DoModal(nullptr));
  const std::vector<std::string> expected{"OnCommand 65535", "OnMessage command 65535", "gave up"};
  EXPECT_EQ(dialog.trace, expected);
}

// No ProbeDialog is needed, as no loop should start. CurrentTemplate still reports the id given to
// the constructor although nothing was loaded.
TEST(DialogWndTest, MissingTemplateAnswersFalseWithoutRunning) {
  class Missing : public CDialogWnd {
   public:
    Missing() : CDialogWnd(399, 0, 0) {}
  } dialog;
  EXPECT_FALSE(dialog.DoModal(nullptr));
  EXPECT_EQ(dialog.CurrentTemplate(), 399);
}

// Tells a dialog that ended by itself from one that the timer had to end; DoModal's answer alone
// would not show the difference.
bool g_stillRunning = false;

// Ends a dialog that should have ended by itself, so that a failure cannot hang the test.
void CALLBACK EndLingeringDialog(HWND, UINT, UINT_PTR, DWORD) {
  g_stillRunning = true;
  if (HWND active = GetActiveWindow()) EndDialog(active, kGaveUp);
}

TEST(DialogWndTest, DialogTheShellCannotMakeEndsAtOnce) {
  g_shellFails = true;
  g_stillRunning = false;
  // With no window, SetTimer makes up the id itself, so its return value is what KillTimer needs.
  // The callback is dispatched by the dialog's own message loop and so fires only if that loop
  // still runs after 3000 ms.
  const UINT_PTR timer = SetTimer(nullptr, 0, 3000, EndLingeringDialog);
  ProbeDialog dialog;
  const bool result = dialog.DoModal(nullptr);
  KillTimer(nullptr, timer);
  g_shellFails = false;
  EXPECT_FALSE(result);
  EXPECT_FALSE(dialog.initialised);
  EXPECT_FALSE(g_stillRunning);
}

// GetWindowRect answers in screen coordinates. MapWindowPoints treats the RECT as two points,
// hence the 2, and turns both corners into client coordinates of the dialog.
RECT ClientRectOf(HWND dialog, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// LayoutAnchors is called directly with made-up sizes, so the real window need not change. An edge
// 4 pixels from the right at the initial width W belongs at W + 36 when the width is W + 40, and
// at W - 14 when it is W - 10.
TEST(DialogWndTest, AnchorsKeepTheirGapsToTheRightAndBottomEdges) {
  ProbeDialog dialog;
  struct Measured {
    RECT edit, button, list, note;
  } before{};
  dialog.onInit = [&](ProbeDialog& d) {
    const HWND w = d.GetHwnd();
    // Measured before any anchor is added, while the controls still stand where the template put
    // them.
    before = {ClientRectOf(w, GetDlgItem(w, 1001)), ClientRectOf(w, GetDlgItem(w, 1002)),
              ClientRectOf(w, GetDlgItem(w, 1003)), ClientRectOf(w, GetDlgItem(w, 1004))};
    d.AddAnchor(GetDlgItem(w, 1001), kAnchorRight | kAnchorStretchWidth);
    d.AddAnchor(GetDlgItem(w, 1002), kAnchorRight);
    d.AddAnchor(GetDlgItem(w, 1003), kAnchorFill);
    d.AddAnchor(GetDlgItem(w, 1004), kAnchorRight);
    d.AddAnchor(GetDlgItem(w, 1004), kAnchorBottom);  // replaces the first record
  };
  dialog.script = [&](HWND w) {
    const int initialW = dialog.initialWidth;
    const int initialH = dialog.initialHeight;
    // One size grows and one shrinks. Both are checked against the first measurement and not
    // against the previous pass, so an error that adds up from layout to layout would show.
    for (const SIZE size : {SIZE{initialW + 40, initialH + 30}, SIZE{initialW - 10, initialH - 5}}) {
      dialog.LayoutAnchors(size.cx, size.cy);
      const RECT edit = ClientRectOf(w, GetDlgItem(w, 1001));
      const RECT button = ClientRectOf(w, GetDlgItem(w, 1002));
      const RECT list = ClientRectOf(w, GetDlgItem(w, 1003));
      const RECT note = ClientRectOf(w, GetDlgItem(w, 1004));
      // Stretched: the left edge stays, the right gap stays.
      EXPECT_EQ(edit.left, before.edit.left);
      EXPECT_EQ(size.cx - edit.right, initialW - before.edit.right);
      EXPECT_EQ(edit.bottom - edit.top, before.edit.bottom - before.edit.top);
      // Moved: the width stays, the right gap stays.
      EXPECT_EQ(button.right - button.left, before.button.right - before.button.left);
      EXPECT_EQ(size.cx - button.right, initialW - before.button.right);
      EXPECT_EQ(button.top, before.button.top);
      // Filled: both gaps stay.
      EXPECT_EQ(list.left, before.list.left);
      EXPECT_EQ(list.top, before.list.top);
      EXPECT_EQ(size.cx - list.right, initialW - before.list.right);
      EXPECT_EQ(size.cy - list.bottom, initialH - before.list.bottom);
      // Re-anchored to the bottom only: its left edge never moves.
      EXPECT_EQ(note.left, before.note.left);
      EXPECT_EQ(size.cy - note.bottom, initialH - before.note.bottom);
    }
    // Five AddAnchor calls leave four records, since the second for control 1004 replaces its
    // first. A failing ASSERT leaves only this lambda; the kGiveUp posted afterwards still ends
    // the dialog.
    ASSERT_EQ(dialog.Anchors().size(), 4u);
    EXPECT_EQ(dialog.Anchors()[3].flags, kAnchorBottom);
    Post(w, WM_COMMAND, IDCANCEL);
  };
  dialog.DoModal(nullptr);
  EXPECT_TRUE(dialog.initialised);
}

TEST(DialogWndTest, AnchoredControlsFillTheFullScreenDialogAtOnce) {
  ProbeDialog dialog;
  RECT initialList{};
  dialog.onInit = [&](ProbeDialog& d) {
    const HWND list = GetDlgItem(d.GetHwnd(), 1003);
    initialList = ClientRectOf(d.GetHwnd(), list);
    d.AddAnchor(list, kAnchorFill);
  };
  dialog.script = [&](HWND w) {
    RECT client{};
    GetClientRect(w, &client);
    const RECT list = ClientRectOf(w, GetDlgItem(w, 1003));
    // Makes sure the dialog really grew: at the initial size the two gap checks below would hold
    // without any layout.
    EXPECT_GT(client.right, dialog.initialWidth);
    EXPECT_EQ(client.right - list.right, dialog.initialWidth - initialList.right);
    EXPECT_EQ(client.bottom - list.bottom, dialog.initialHeight - initialList.bottom);
    Post(w, WM_COMMAND, IDCANCEL);
  };
  dialog.DoModal(nullptr);
}

TEST(DialogWndTest, RotationToLandscapeSwitchesToTheLandscapeTemplate) {
  ProbeDialog dialog(301);
  int boundBefore = 0;
  int boundAfter = 0;
  int templateAfter = 0;
  RECT button{};
  // The button's place in template 301, in dialog units; MapDialogRect turns it into pixels while
  // the dialog still exists.
  RECT expected{120, 6, 150, 18};
  dialog.script = [&](HWND w) {
    boundBefore = dialog.binds;
    SetDisplayOrientation(1);
    // The rotation resizes the dialog; a further size step of the same shape switches nothing.
    RECT client{};
    GetClientRect(w, &client);
    SendMessage(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    templateAfter = dialog.CurrentTemplate();
    boundAfter = dialog.binds;
    button = ClientRectOf(w, GetDlgItem(w, 1002));
    MapDialogRect(w, &expected);
    SetDisplayOrientation(0);
    Post(w, WM_COMMAND, IDCANCEL);
  };
  dialog.DoModal(nullptr);
  // Repeated for the case that the script never ran to its end, so the following tests start in
  // the normal orientation.
  SetDisplayOrientation(0);
  EXPECT_EQ(templateAfter, 301);
  EXPECT_EQ(boundAfter, boundBefore + 1);  // fetched again after the switch, once
  EXPECT_EQ(dialog.CurrentTemplate(), 300);  // and back on turning back
  EXPECT_EQ(button.left, expected.left);
  EXPECT_EQ(button.top, expected.top);
}

TEST(DialogWndTest, MenuBarButtonsAreEnabledAndDisabled) {
  ProbeDialog dialog;
  // The dialog is told not to make a bar of its own; the test creates one in onInit and so has its
  // handle to query.
  dialog.menuBar = false;
  HWND bar = nullptr;
  dialog.onInit = [&](ProbeDialog& d) {
    bar = d.CreateMenuBar(GetModuleHandle(nullptr), foundation::dialogs::kDoneCancelMenu, 0, 0);
  };
  // Both start with the value that fails its check, so a script that never ran cannot pass.
  BYTE disabled = 0xFF;
  BYTE enabled = 0;
  dialog.script = [&](HWND w) {
    // Without TBIF_BYINDEX in the mask, the toolbar takes kDoneCommand as a command id and not as
    // a button position.
    const auto state = [&] {
      TBBUTTONINFO info{};
      info.cbSize = sizeof info;
      info.dwMask = TBIF_STATE;
      SendMessage(bar, TB_GETBUTTONINFO, kDoneCommand, reinterpret_cast<LPARAM>(&info));
      return info.fsState;
    };
    dialog.EnableMenuBarButton(kDoneCommand, false);
    disabled = state();
    dialog.EnableMenuBarButton(kDoneCommand, true);
    enabled = state();
    Post(w, WM_COMMAND, IDCANCEL);
  };
  dialog.DoModal(nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(disabled & TBSTATE_ENABLED, 0);
  EXPECT_NE(enabled & TBSTATE_ENABLED, 0);
}

TEST(DialogWndTest, RaisedInputPanelShrinksTheDialogToItsTop) {
  ProbeDialog dialog;
  RECT window{};
  SIPINFO sip{};
  dialog.script = [&](HWND w) {
    SipShowIM(SIPF_ON);
    // Sent, not posted, so the dialog has dealt with the raised panel before its rectangle is read
    // on the next line.
    SendMessage(w, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
    GetWindowRect(w, &window);
    sip.cbSize = sizeof sip;
    SipGetInfo(&sip);
    SipShowIM(SIPF_OFF);
    Post(w, WM_COMMAND, IDCANCEL);
  };
  dialog.DoModal(nullptr);
  // Without a raised panel its rectangle would prove nothing, so the comparison is made only when
  // the panel reported itself as on.
  ASSERT_NE(sip.fdwFlags & SIPF_ON, 0u);
  EXPECT_EQ(window.bottom, sip.rcSipRect.top);
}

TEST(DialogWndTest, GetItemTextReadsTheWholeText) {
  ProbeDialog dialog;
  std::u16string full;
  std::u16string empty;
  dialog.script = [&](HWND w) {
    // At 300 characters the text is longer than a 256-character buffer, so a reader with a fixed
    // buffer of that size would return it cut.
    const std::u16string longText(300, u'x');
    SetDlgItemText(w, 1001, longText.c_str());
    full = CDialogWnd::GetItemText(GetDlgItem(w, 1001));
    empty = CDialogWnd::GetItemText(GetDlgItem(w, 1003));
    Post(w, WM_COMMAND, IDCANCEL);
  };
  dialog.DoModal(nullptr);
  EXPECT_EQ(full, std::u16string(300, u'x'));
  EXPECT_TRUE(empty.empty());
}

}  // namespace
