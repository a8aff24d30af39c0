// A dialog from the test's resource script run modally on the test's thread while a second thread
// plays the user: taps and keys injected as the device's input, checks read back across threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "dialogs/dialog_template.h"
#include "resources/module_resources.h"
#include "test_ids.h"
#include "testing/input_injection.h"
#include "windows.h"

namespace {

using ce::testing::InjectKey;
using ce::testing::InjectTap;

// Shared by the dialog's thread, which writes, and the user thread, which polls. The mutex guards
// the two vectors; the single values are atomic and need no lock.
struct Journal {
  std::mutex mutex;
  std::vector<std::pair<UINT, WPARAM>> keys;      // WM_KEYDOWN / WM_KEYUP and the key
  std::vector<std::pair<WORD, WORD>> commands;    // id and notification code
  std::atomic<HWND> form{nullptr};
  std::atomic<INT_PTR> nested_result{0};
  std::atomic<int> box_result{0};

  bool SawKey(UINT msg, WPARAM vk) {
    std::lock_guard lock(mutex);
    return std::find(keys.begin(), keys.end(), std::pair{msg, vk}) != keys.end();
  }
  bool SawCommand(WORD id, WORD code) {
    std::lock_guard lock(mutex);
    return std::find(commands.begin(), commands.end(), std::pair{id, code}) != commands.end();
  }
};

// Where FormProc finds the journal: set before the dialog is made and cleared only after the user
// thread has joined.
Journal* g_journal = nullptr;

INT_PTR InnerProc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_COMMAND && LOWORD(wp) == IDC_INNER_DONE && HIWORD(wp) == BN_CLICKED) {
    // 42 becomes the return value of the DialogBoxParam call in FormProc.
    EndDialog(dialog, 42);
    return TRUE;
  }
  return msg == WM_INITDIALOG;
}

INT_PTR FormProc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  Journal& journal = *g_journal;
  switch (msg) {
    case WM_INITDIALOG:
      // Tells the user thread that the form exists; it still waits for the form to be visible.
      journal.form = dialog;
      return TRUE;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      std::lock_guard lock(journal.mutex);
      journal.keys.emplace_back(msg, wp);
      return TRUE;
    }
    case WM_COMMAND: {
      {
        // The inner braces release the lock before a nested dialog or message box runs its loop.
        // Held through that loop, it would block the polling thread, and a further command to the
        // form would lock the same mutex twice on one thread.
        std::lock_guard lock(journal.mutex);
        journal.commands.emplace_back(LOWORD(wp), HIWORD(wp));
      }
      // Edit notifications such as EN_CHANGE are recorded above but not handled.
      if (HIWORD(wp) != BN_CLICKED) return FALSE;
      switch (LOWORD(wp)) {
        case IDC_NESTED:
          // Returns only when the inner dialog has ended, so the stored result also marks that
          // moment.
          journal.nested_result = DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_INNER), dialog, &InnerProc, 0);
          return TRUE;
        case IDC_ASK:
          journal.box_result = MessageBox(dialog, u"Keep the changes?", u"Question", MB_YESNO | MB_ICONQUESTION);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          // The button's id is the dialog's result, which is why the test expects IDOK.
          EndDialog(dialog, LOWORD(wp));
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

// Waits, polling, until the condition holds or five seconds pass.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The condition is tried before the deadline is looked at, so one that already holds succeeds
  // without sleeping.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void TapControl(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  InjectTap({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

std::u16string ItemText(HWND dialog, int id) {
  // Holds 63 characters and the terminator; longer text is cut.
  WCHAR text[64] = {};
  GetDlgItemText(dialog, id, text, 64);
  return text;
}

// The two ranges leave a gap: a mid grey of 0x80 counts as neither dark nor light.
bool IsDark(COLORREF c) { return GetRValue(c) < 0x40 && GetGValue(c) < 0x40 && GetBValue(c) < 0x40; }
bool IsLight(COLORREF c) { return GetRValue(c) > 0xC0 && GetGValue(c) > 0xC0 && GetBValue(c) > 0xC0; }

COLORREF ScreenPixel(POINT at) {
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

// Every control sits where its template rectangle maps to; the framed ones show their frame there.
void CheckLayout(HWND form) {
  const auto dialog = ce::dialogs::ParseDialogTemplate(
      ce::resources::FindResourceBytes(nullptr, MAKEINTRESOURCE(IDD_FORM), RT_DIALOG));
  ASSERT_TRUE(dialog.has_value());
  POINT origin{0, 0};
  // Template positions count from the client area while GetWindowRect gives screen positions, so
  // the client origin is subtracted from each edge below.
  ClientToScreen(form, &origin);
  for (const auto& item : dialog->items) {
    SCOPED_TRACE(item.id);
    RECT expected = item.units;
    // Converts with the form's own base units, so the check holds for whatever font the form got.
    ASSERT_TRUE(MapDialogRect(form, &expected));
    RECT actual{};
    ASSERT_TRUE(GetWindowRect(GetDlgItem(form, item.id), &actual));
    EXPECT_EQ(actual.left - origin.x, expected.left);
    EXPECT_EQ(actual.top - origin.y, expected.top);
    EXPECT_EQ(actual.right - origin.x, expected.right);
    EXPECT_EQ(actual.bottom - origin.y, expected.bottom);
  }
  for (const int id : {IDOK, IDCANCEL, IDC_NESTED}) {
    SCOPED_TRACE(id);
    RECT button{};
    GetWindowRect(GetDlgItem(form, id), &button);
    const POINT corner{button.left, button.top};
    const POINT middle_of_top{(button.left + button.right) / 2, button.top};
    // One pixel up and left of the frame, which must still show the light dialog background; a
    // frame drawn too large or shifted would darken it.
    const POINT just_outside{button.left - 1, button.top - 1};
    // The form paints on the other thread, so the pixels may not be there yet and are polled.
    EXPECT_TRUE(WaitFor([&] {
      return IsDark(ScreenPixel(corner)) && IsDark(ScreenPixel(middle_of_top)) && IsLight(ScreenPixel(just_outside));
    }));
  }
  // The check box's square sits at the control's left, centred on its height.
  RECT box{};
  GetWindowRect(GetDlgItem(form, IDC_AGREE), &box);
  const POINT square_left{box.left, (box.top + box.bottom) / 2};
  EXPECT_TRUE(IsDark(ScreenPixel(square_left)));
}

// Runs on the second thread. A failed ASSERT leaves only this function, and the caller then closes
// whatever is still open.
void PlayTheUser(Journal& journal) {
  ASSERT_TRUE(WaitFor([&] { return journal.form.load() && IsWindowVisible(journal.form); }));
  const HWND form = journal.form;
  CheckLayout(form);

  TapControl(GetDlgItem(form, IDC_NAME));
  // The keys go to whichever control has the focus, so the edit must report it before they are
  // injected.
  ASSERT_TRUE(WaitFor([&] { return journal.SawCommand(IDC_NAME, EN_SETFOCUS); }));
  // The codes are those of the capital letters, but with no shift held they type "abc".
  for (BYTE vk : {BYTE('A'), BYTE('B'), BYTE('C')}) InjectKey(vk);
  EXPECT_TRUE(WaitFor([&] { return ItemText(form, IDC_NAME) == u"abc"; }));
  EXPECT_TRUE(journal.SawCommand(IDC_NAME, EN_CHANGE));

  TapControl(GetDlgItem(form, IDC_AGREE));
  EXPECT_TRUE(WaitFor([&] { return IsDlgButtonChecked(form, IDC_AGREE) == BST_CHECKED; }));
  EXPECT_TRUE(journal.SawCommand(IDC_AGREE, BN_CLICKED));

  // Large is picked first so that picking Small has to clear it, whichever button was set at the
  // start.
  TapControl(GetDlgItem(form, IDC_LARGE));
  EXPECT_TRUE(WaitFor([&] { return IsDlgButtonChecked(form, IDC_LARGE) == BST_CHECKED; }));
  TapControl(GetDlgItem(form, IDC_SMALL));
  EXPECT_TRUE(WaitFor([&] { return IsDlgButtonChecked(form, IDC_SMALL) == BST_CHECKED; }));
  EXPECT_EQ(IsDlgButtonChecked(form, IDC_LARGE), BST_UNCHECKED);

  InjectKey(VK_RETURN);
  InjectKey(VK_ESCAPE);
  // Seeing both keys go down and up proves they were handled, which gives the two checks for a
  // missing command their meaning. The form gets them as plain keys: neither presses OK or Cancel,
  // and the edit text stays as it was.
  EXPECT_TRUE(WaitFor([&] {
    return journal.SawKey(WM_KEYDOWN, VK_RETURN) && journal.SawKey(WM_KEYUP, VK_RETURN) &&
           journal.SawKey(WM_KEYDOWN, VK_ESCAPE) && journal.SawKey(WM_KEYUP, VK_ESCAPE);
  }));
  EXPECT_FALSE(journal.SawCommand(IDOK, BN_CLICKED));
  EXPECT_FALSE(journal.SawCommand(IDCANCEL, BN_CLICKED));
  EXPECT_EQ(ItemText(form, IDC_NAME), u"abc");

  TapControl(GetDlgItem(form, IDC_NESTED));
  HWND inner = nullptr;
  // Each poll looks the window up again and stores it in inner, which is therefore valid once the
  // wait succeeds.
  ASSERT_TRUE(WaitFor([&] { return (inner = FindWindow(u"Dialog", u"Inner")) && IsWindowVisible(inner); }));
  // A dialog whose template says visible shows while it is made, before its owner is disabled.
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(form) == FALSE; }));
  TapControl(GetDlgItem(inner, IDC_INNER_DONE));
  // The value starts at 0, so 42 can only have come from the inner dialog's button.
  EXPECT_TRUE(WaitFor([&] { return journal.nested_result == 42; }));
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(form) != FALSE; }));

  TapControl(GetDlgItem(form, IDC_ASK));
  HWND box = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (box = FindWindow(u"Dialog", u"Question")) && IsWindowVisible(box); }));
  WCHAR text[64] = {};
  EXPECT_GT(GetDlgItemText(box, IDNO, text, 64), 0u);
  EXPECT_EQ(std::u16string(text), u"No");
  TapControl(GetDlgItem(box, IDNO));
  EXPECT_TRUE(WaitFor([&] { return journal.box_result == IDNO; }));

  TapControl(GetDlgItem(form, IDOK));
  // The window goes only after the modal loop on the other thread has seen the end and destroyed
  // it.
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(form); }));
}

TEST(DialogSessionTest, TapsAndKeysDriveAModalDialogFromTheResourceScript) {
  Journal journal;
  g_journal = &journal;
  // Started before the dialog because DialogBoxParam blocks this thread until the form ends; the
  // user thread waits for the form to appear.
  std::thread user([&] {
    PlayTheUser(journal);
    // Whatever failed, the dialogs end so the test does too.
    for (const char16_t* title : {u"Question", u"Inner"})
      if (const HWND open = FindWindow(u"Dialog", title)) EndDialog(open, -2);
    if (journal.form.load() && IsWindow(journal.form)) EndDialog(journal.form, -2);
  });
  const INT_PTR result = DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_FORM), nullptr, &FormProc, 0);
  // The thread uses the local journal, so it must finish before the journal goes out of scope.
  user.join();
  g_journal = nullptr;
  EXPECT_EQ(result, IDOK);
  EXPECT_FALSE(IsWindow(journal.form));
}

}  // namespace
