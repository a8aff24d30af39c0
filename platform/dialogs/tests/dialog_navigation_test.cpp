/*
 * Checks keyboard navigation and the item calls of the dialog manager on a modeless form made from
 * the test's resources. Key messages are built by hand and given straight to IsDialogMessage, so
 * no input queue or modal loop is involved, and the outcome is read from the focus, the check
 * states and the edit text. The fixture makes a new form for each navigation test; the last two
 * tests make their own windows, one of them a plain host that is no dialog.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/dialog_template.h"
#include "gwes/window/soft_keys.h"
#include "resources/module_resources.h"
#include "test_ids.h"
#include "windows.h"

namespace {

// Answering TRUE to WM_INITDIALOG lets the dialog manager place the first focus; everything else
// is left to the default handling.
INT_PTR QuietProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// Only the window, message and key are filled in; time, position and lParam stay zero.
MSG KeyDown(HWND to, WPARAM vk) { return MSG{to, WM_KEYDOWN, vk, 0, 0, {0, 0}}; }

void Drain() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

class DialogNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_ = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_FORM), nullptr, &QuietProc, 0);
    ASSERT_NE(dialog_, nullptr);
  }
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    // Empties the queue so that messages left by this dialog do not run during the next test.
    Drain();
  }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  HWND dialog_ = nullptr;
};

TEST_F(DialogNavigationTest, TabStopsFollowTemplateOrderBothWaysAndWrap) {
  // The expected order comes from the same resource the dialog was made from, so the test follows
  // changes to the form.
  const auto dialog = ce::dialogs::ParseDialogTemplate(
      ce::resources::FindResourceBytes(nullptr, MAKEINTRESOURCE(IDD_FORM), RT_DIALOG));
  ASSERT_TRUE(dialog.has_value());
  std::vector<HWND> expected;
  for (const auto& item : dialog->items)
    if (item.style & WS_TABSTOP) expected.push_back(Item(item.id));
  // The checks below index up to expected[2], so a short list has to stop the test here.
  ASSERT_GE(expected.size(), 5u);

  EXPECT_EQ(GetFocus(), expected.front());  // WM_INITDIALOG answered TRUE
  // Starting from null asks for the first tab stop.
  HWND at = nullptr;
  for (HWND want : expected) {
    at = GetNextDlgTabItem(dialog_, at, FALSE);
    EXPECT_EQ(at, want);
  }
  EXPECT_EQ(GetNextDlgTabItem(dialog_, at, FALSE), expected.front());
  EXPECT_EQ(GetNextDlgTabItem(dialog_, expected.front(), TRUE), expected.back());

  EnableWindow(expected[1], FALSE);  // disabled controls are skipped
  EXPECT_EQ(GetNextDlgTabItem(dialog_, expected[0], FALSE), expected[2]);
}

TEST_F(DialogNavigationTest, TabMovesTheFocusAndSelectsAnEditsText) {
  SetDlgItemText(dialog_, IDC_NOTES, u"some notes");
  SetFocus(Item(IDC_NAME));
  MSG tab = KeyDown(Item(IDC_NAME), VK_TAB);
  EXPECT_TRUE(IsDialogMessage(dialog_, &tab));
  EXPECT_EQ(GetFocus(), Item(IDC_NOTES));
  // Start is preset to 1 so that reading 0 proves it was written; 10 is the length of "some
  // notes".
  DWORD start = 1, end = 0;
  SendDlgItemMessage(dialog_, IDC_NOTES, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 10u);
}

TEST_F(DialogNavigationTest, ArrowsMoveWithinARadioGroupAndPickTheButton) {
  CheckRadioButton(dialog_, IDC_SMALL, IDC_LARGE, IDC_SMALL);
  SetFocus(Item(IDC_SMALL));
  MSG down = KeyDown(Item(IDC_SMALL), VK_DOWN);
  EXPECT_TRUE(IsDialogMessage(dialog_, &down));
  EXPECT_EQ(GetFocus(), Item(IDC_LARGE));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, IDC_LARGE), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, IDC_SMALL), BST_UNCHECKED);
  MSG again = KeyDown(Item(IDC_LARGE), VK_DOWN);
  EXPECT_TRUE(IsDialogMessage(dialog_, &again));
  EXPECT_EQ(GetFocus(), Item(IDC_SMALL));  // the group wraps
}

TEST_F(DialogNavigationTest, AnEditKeepsItsArrows) {
  SetDlgItemText(dialog_, IDC_NAME, u"abc");
  SetFocus(Item(IDC_NAME));
  // The caret starts after the third character, so one step left must put it at 2 while the focus
  // stays.
  SendDlgItemMessage(dialog_, IDC_NAME, EM_SETSEL, 3, 3);
  MSG left = KeyDown(Item(IDC_NAME), VK_LEFT);
  EXPECT_TRUE(IsDialogMessage(dialog_, &left));
  EXPECT_EQ(GetFocus(), Item(IDC_NAME));
  DWORD start = 0;
  SendDlgItemMessage(dialog_, IDC_NAME, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  EXPECT_EQ(start, 2u);
}

HWND g_soft_key_window = nullptr;
WPARAM g_soft_key = 0;

TEST_F(DialogNavigationTest, SoftKeysPassFromAControlThroughTheDialogToTheMenuBar) {
  ce::gwes::SetSoftKeyHandler([](HWND hwnd, UINT msg, WPARAM vk) {
    // Other messages, such as a key-up, are ignored so they cannot overwrite the recorded key.
    if (msg == WM_KEYDOWN) {
      g_soft_key_window = hwnd;
      g_soft_key = vk;
    }
  });
  SetFocus(Item(IDC_AGREE));
  MSG soft = KeyDown(Item(IDC_AGREE), VK_F2);
  EXPECT_TRUE(IsDialogMessage(dialog_, &soft));
  // Removed before the test ends, so keys in later tests do not reach this handler.
  ce::gwes::SetSoftKeyHandler(nullptr);
  // The key went to the check box, yet the handler must be given the dialog.
  EXPECT_EQ(g_soft_key_window, dialog_);
  EXPECT_EQ(g_soft_key, VK_F2);
}

// The host runs DefWindowProc and so is not in the "Dialog" class; the arrow must neither move the
// focus nor check the other button.
TEST(DialogManagerTest, OnAWindowThatIsNoDialogArrowsReachTheControl) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = u"PlainHost";
  RegisterClass(&wc);
  const HWND host = CreateWindowEx(0, u"PlainHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                                   nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  // WS_GROUP on the first button alone puts both in one group, the arrangement in which a real
  // dialog would move to the second.
  const HWND first = CreateWindowEx(0, u"BUTTON", u"One", WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP |
                                    BS_AUTORADIOBUTTON, 0, 0, 80, 20, host, reinterpret_cast<HMENU>(1), nullptr, nullptr);
  const HWND second = CreateWindowEx(0, u"BUTTON", u"Two", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 30, 80, 20,
                                     host, reinterpret_cast<HMENU>(2), nullptr, nullptr);
  ASSERT_TRUE(first && second);
  SetFocus(first);
  MSG down = KeyDown(first, VK_DOWN);
  IsDialogMessage(host, &down);
  EXPECT_EQ(GetFocus(), first);
  EXPECT_EQ(SendMessage(second, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  DestroyWindow(host);
  Drain();
}

TEST(DialogManagerTest, ItemCallsReadAndWriteControlsById) {
  const HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_FORM), nullptr, &QuietProc, 0);
  ASSERT_NE(dialog, nullptr);
  // The last argument asks for signed text, so the edit receives "-42" and not a large unsigned
  // number.
  EXPECT_TRUE(SetDlgItemInt(dialog, IDC_NAME, static_cast<UINT>(-42), TRUE));
  BOOL ok = FALSE;
  EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, IDC_NAME, &ok, TRUE)), -42);
  EXPECT_TRUE(ok);
  GetDlgItemInt(dialog, IDC_NAME, &ok, FALSE);
  EXPECT_FALSE(ok);  // a sign is no unsigned number
  SetDlgItemText(dialog, IDC_NAME, u"12x");
  GetDlgItemInt(dialog, IDC_NAME, &ok, TRUE);
  EXPECT_FALSE(ok);

  EXPECT_TRUE(CheckDlgButton(dialog, IDC_AGREE, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_AGREE), BST_CHECKED);
  EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, IDC_AGREE)), IDC_AGREE);
  // No control has the id 4242, which makes it the missing-item case.
  EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
  // Filled with x so that an empty first character proves the failed call cleared the buffer.
  WCHAR text[8] = {u'x'};
  EXPECT_EQ(GetDlgItemText(dialog, 4242, text, 8), 0u);
  EXPECT_EQ(text[0], 0);

  // The edit keeps one level of undo for replacements that ask for it.
  SetDlgItemText(dialog, IDC_NAME, u"abc");
  // 0 to -1 selects the whole text, so the replacement leaves only "xyz".
  SendDlgItemMessage(dialog, IDC_NAME, EM_SETSEL, 0, -1);
  SendDlgItemMessage(dialog, IDC_NAME, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"xyz"));
  WCHAR edited[8] = {};
  GetDlgItemText(dialog, IDC_NAME, edited, 8);
  EXPECT_EQ(std::u16string(edited), u"xyz");
  EXPECT_TRUE(SendDlgItemMessage(dialog, IDC_NAME, EM_UNDO, 0, 0));
  GetDlgItemText(dialog, IDC_NAME, edited, 8);
  EXPECT_EQ(std::u16string(edited), u"abc");
  // Undo has brought back "abc". With a limit of 4 and the caret at 3 there is room for one more
  // character, so "defg" is cut to "d".
  SendDlgItemMessage(dialog, IDC_NAME, EM_LIMITTEXT, 4, 0);
  SendDlgItemMessage(dialog, IDC_NAME, EM_SETSEL, 3, 3);
  SendDlgItemMessage(dialog, IDC_NAME, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"defg"));
  GetDlgItemText(dialog, IDC_NAME, edited, 8);
  EXPECT_EQ(std::u16string(edited), u"abcd");
  DestroyWindow(dialog);
  Drain();
}

}  // namespace
