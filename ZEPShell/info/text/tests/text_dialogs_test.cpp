// The text widgets' properties dialogs and their editors, driven as a person taps through them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/events/ui_thread_work.h"
#include "engine/shell/tests/program_stand_in.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/no_browsing.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "foundation/registry/registry.h"
#include "info/clock/tests/clock_fixture.h"
#include "info/text/dialogs/reg_text_dlg.h"
#include "info/text/dialogs/task_count_dlg.h"
#include "info/text/dialogs/text_obj_dlg.h"
#include "info/text/reg_text.h"
#include "info/text/task_count.h"
#include "info/text/text_obj.h"
#include "text_obj_fixture.h"

namespace {

using namespace text_tests;
using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::ListedRows;
using foundation::dialogs::testing::ReadBox;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::SeenBox;
using foundation::dialogs::testing::TapRow;
using foundation::dialogs::testing::TextOf;
using Step = std::function<void(HWND)>;

// The child control ids that GetDlgItem looks up in the text editor. They have to match the ids
// the editor gives its controls, or a step reaches no control at all.
constexpr int kEditBox = 1059;
constexpr int kClearButton = 1002;
constexpr int kInsertButton = 1026;

// Posts the click instead of sending it, so the step returns before the handler runs. A button
// that opens another modal dialog would otherwise hold the step inside that dialog's own loop.
Step Press(int button) {
  return [button](HWND editor) {
    PostMessage(editor, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(editor, button)));
  };
}

// A tick that leaves the front dialog alone while the one below takes an edited row.
void Wait(HWND) {}

// Asks for both ends through pointers, because the packed return value of EM_GETSEL has only 16
// bits for each. The end is the position after the last selected character.
std::pair<DWORD, DWORD> Selection(HWND edit) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

// Compares the whole label, case included, and takes the first match. Without a match the result
// is -1, which is no row's index.
int IndexOfLabel(HWND dialog, std::u16string_view label) {
  const auto rows = ListedRows(dialog);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->label == label) return static_cast<int>(i);
  return -1;
}

// Runs a dialog from a list of steps, each handed the window in front at that moment, and keeps
// the message boxes that come up at the end.
class TextDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_tests::PrepareDevice();
    BindUiThread();
  }
  // Drops work that was posted but never run, so it cannot reach the next test with pointers to
  // items that are gone.
  void TearDown() override { DiscardPostedUiWork(); }

  // Runs the steps, then cancels whatever dialog they left open.
  template <class Dialog>
  bool Run(Dialog& dialog, std::vector<Step> steps) {
    // Stays false unless DoModal reports success, so a dialog closed by the cancel step below
    // counts as refused.
    bool ok = false;
    // A refused Done leaves a box in front of the dialog. This step reads it into `seen`; the
    // cancel that follows acts only when the dialog itself is in front again.
    steps.push_back([&](HWND front) {
      if (front != dialog.GetHwnd()) ReadBox(seen)(front);
    });
    steps.push_back([&](HWND front) {
      if (front == dialog.GetHwnd()) Command(kCancelCommand)(front);
    });
    RunSteps([&] { ok = dialog.DoModal(nullptr); }, steps, 15000);
    EXPECT_FALSE(foundation::dialogs::testing::Abandoned());
    return ok;
  }

  // Run adds to this list and never empties it, so a test that calls Run more than once clears it
  // in between.
  std::vector<SeenBox> seen;
};

// Walks through three levels: the properties dialog, the editor opened from row 0, and the picker
// opened by the editor's button. Each Done closes one level and hands the front back to the one
// below.
TEST_F(TextDialogs, CustomTextIsBuiltWithThePickerAndAParameterIsTypedOverItsPlaceholder) {
  // Declared before the item, so it is destroyed after it; the item only points to its owner.
  Folder page(u"\\Theme\\Page_A");
  TextObj item;
  item.owner = &page;
  item.text = u"Hi !";
  TextObjDlg dialog;
  dialog.item = &item;
  std::u16string insertName;
  std::vector<std::u16string> labels;
  bool firstChecked = false;
  std::u16string inserted;
  std::pair<DWORD, DWORD> selected;
  const bool ok = Run(dialog, {
      TapRow(0),
      [&](HWND editor) {
        insertName = TextOf(GetDlgItem(editor, kInsertButton));
        // Puts the caret between the space and the "!" of "Hi !", to show that the variable goes
        // in at the caret and not at the end.
        SendMessage(GetDlgItem(editor, kEditBox), EM_SETSEL, 3, 3);
        Press(kInsertButton)(editor);
      },
      [&](HWND picker) {
        for (const LDialogRow* row : ListedRows(picker)) labels.push_back(row->label);
        const auto rows = ListedRows(picker);
        const auto checked = std::find_if(rows.begin(), rows.end(), [](const LDialogRow* row) {
          return row->kind == kRowRadio && std::get<bool>(row->value);
        });
        // The rows are sorted by label, so the preselected one is recognised by its id and not by
        // its position.
        firstChecked = checked != rows.end() && (*checked)->id == 100;
        TapRow(IndexOfLabel(picker, u"System - Storage free space"))(picker);
      },
      Command(kDoneCommand),
      [&](HWND editor) {
        const HWND edit = GetDlgItem(editor, kEditBox);
        inserted = TextOf(edit);
        selected = Selection(edit);
        // A character typed into an edit control replaces its selection: "S" takes the place of
        // the whole placeholder and "D" follows it.
        for (const char16_t key : std::u16string_view(u"SD")) SendMessage(edit, WM_CHAR, key, 0);
      },
      Command(kDoneCommand),
      Wait,
      [&](HWND front) {
        // Set only after the Wait step, when the dialog has had a tick to take the edited text
        // back from the closed editor.
        dialog.SetChoiceIndex(kTextRowAlignment, kTextAlignRight);
        Command(kDoneCommand)(front);
      },
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(insertName, u"Insert Variable");
  ASSERT_EQ(labels.size(), 106u);
  // Both sides are lowered before comparing, so the order ignores case; labels that differ in case
  // alone may stand either way round.
  EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end(), [](const std::u16string& a, const std::u16string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
      return std::towlower(x) < std::towlower(y);
    });
  }));
  EXPECT_TRUE(firstChecked);
  EXPECT_EQ(inserted, u"Hi %Free:|<Name of card>|%!");
  // "Hi " and "%Free:" take 3 + 6 = 9 characters, and "|<Name of card>|" with both bars takes 16,
  // so the selection runs from 9 to 25. Typing over it removes the bars too.
  EXPECT_EQ(selected, (std::pair<DWORD, DWORD>{9, 25}));
  EXPECT_EQ(item.text, u"Hi %Free:SD%!");
  EXPECT_EQ(item.alignment, kTextAlignRight);
  // Accepting the dialog also has to subscribe the item to the new text's sources, or the shown
  // value would not follow them.
  EXPECT_FALSE(item.watches.empty());
}

TEST_F(TextDialogs, AnEmptyCustomTextIsRefusedAndTheDialogStaysOpen) {
  TextObj item;
  item.text = u"Keep";
  TextObjDlg dialog;
  dialog.item = &item;
  // Starts as something other than empty, so the check below fails if the editor step never runs.
  std::u16string cleared = u"?";
  const bool ok = Run(dialog, {
      TapRow(0),
      Press(kClearButton),
      [&](HWND editor) {
        cleared = TextOf(GetDlgItem(editor, kEditBox));
        Command(kDoneCommand)(editor);
      },
      Wait,
      Command(kDoneCommand),
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(cleared, u"");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, u"Error");
  EXPECT_TRUE(seen[0].Says(u"You must specify some text"));
  // The edit stays in the dialog until it is accepted, so cancelling after the refusal leaves the
  // item's text as it was.
  EXPECT_EQ(item.text, u"Keep");
}

TEST_F(TextDialogs, RegistryTextRefusesWhatItCannotWatchAndSplitsTheRest) {
  struct Case {
    std::u16string value;
    std::u16string format;
    const char16_t* message;  // null: accepted
  };
  // The root must be spelled out, though its case is free. The text splits at its first and last
  // backslash: "Software\Sub" is the key between the root and the value "Level". With a single
  // backslash, as in the second case, there is no value to watch.
  const Case cases[] = {
      {u"HKLM\\Software\\Level", u"%Data%", u"You must specify a valid registry base key"},
      {u"HKEY_LOCAL_MACHINE\\Level", u"%Data%", u"You must specify a value to watch"},
      {u"HKEY_LOCAL_MACHINE\\Software\\Level", u"", u"You must specify some text to display"},
      {u"hkey_local_machine\\Software\\Sub\\Level", u"L%Data%", nullptr},
  };
  for (const Case& c : cases) {
    // Copies each UTF-16 unit into one char, which keeps the text readable because the cases hold
    // only ASCII.
    SCOPED_TRACE(std::string(c.value.begin(), c.value.end()));
    seen.clear();
    RegText item;
    RegTextDlg dialog;
    dialog.item = &item;
    const bool ok = Run(dialog, {[&](HWND front) {
      dialog.SetText(kRegRowValue, c.value);
      dialog.SetText(kRegRowFormat, c.format);
      dialog.SetChoiceIndex(kRegRowType, kRegValueString);
      Command(kDoneCommand)(front);
    }});
    if (c.message) {
      EXPECT_FALSE(ok);
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].caption, u"Error");
      EXPECT_TRUE(seen[0].Says(c.message));
      // A fresh item has no format, so anything stored before the refusal would show here. In the
      // third case the typed format is empty as well, so this line proves nothing there.
      EXPECT_TRUE(item.outputFormat.empty());
    } else {
      EXPECT_TRUE(ok);
      EXPECT_TRUE(seen.empty());
      // The root is kept as a number: 2 for HKEY_LOCAL_MACHINE here, 1 for HKEY_CURRENT_USER in
      // the next test.
      EXPECT_EQ(item.rootKey, 2);
      EXPECT_EQ(item.keyPath, u"Software\\Sub");
      EXPECT_EQ(item.valueName, u"Level");
      EXPECT_EQ(item.valueType, kRegValueString);
      EXPECT_EQ(item.outputFormat, u"L%Data%");
      // The page's save watches; the dialog does not.
      EXPECT_EQ(item.notifyHandle, nullptr);
    }
  }
}

TEST_F(TextDialogs, RegistryTextShowsItsValueAsOneTextAndTheFormatEditorInsertsTheKeyword) {
  RegText item;
  item.rootKey = 1;
  item.keyPath = u"";
  item.valueName = u"Top";
  item.outputFormat = u"old";
  RegTextDlg dialog;
  dialog.item = &item;
  std::u16string shown;
  std::u16string afterInsert;
  const bool ok = Run(dialog, {
      [&](HWND list) {
        // Read before the next line replaces it, so it holds the text the dialog built from the
        // item's three fields.
        shown = dialog.GetText(kRegRowValue);
        dialog.SetText(kRegRowValue, u"HKEY_CURRENT_USER\\Key\\Top");
        TapRow(IndexOfLabel(list, u"Output format"))(list);
      },
      [&](HWND editor) {
        // Selects the whole text, so the first insertion replaces "old". The second finds the
        // caret behind the keyword and adds another, which gives "%Data%%Data%". No picker opens
        // in between, as the next step presses the same editor's button.
        SendMessage(GetDlgItem(editor, kEditBox), EM_SETSEL, 0, -1);
        Press(kInsertButton)(editor);
      },
      Press(kInsertButton),
      [&](HWND editor) {
        afterInsert = TextOf(GetDlgItem(editor, kEditBox));
        Command(kDoneCommand)(editor);
      },
      Wait,
      Command(kDoneCommand),
  });
  EXPECT_TRUE(ok);
  // An empty key keeps its separator, so that the text splits back into the same fields.
  EXPECT_EQ(shown, u"HKEY_CURRENT_USER\\\\Top");
  EXPECT_EQ(afterInsert, u"%Data%%Data%");
  EXPECT_EQ(item.outputFormat, u"%Data%%Data%");
}

TEST_F(TextDialogs, TaskCountStoresTheOptionAndSizesForFourWideCharacters) {
  TaskCount item;
  // Starts one pixel wide and high, so the size checked below can only come from the dialog's
  // measuring; the top left corner has to stay at 30, 40.
  item.rect = RECT{30, 40, 31, 41};
  item.count = 99;
  TaskCountDlg dialog;
  dialog.item = &item;
  const bool ok = Run(dialog, {[&](HWND front) {
    dialog.SetCheck(kTaskRowOverdue, false);
    Command(kDoneCommand)(front);
  }});
  EXPECT_TRUE(ok);
  EXPECT_EQ(item.includeOverdue, 0);
  SIZE size{};
  item.font.GetTextExtent(u"WWWW", size);
  EXPECT_EQ(item.rect.right, 30 + size.cx);
  EXPECT_EQ(item.rect.bottom, 40 + size.cy);
  EXPECT_EQ(item.count, 99);  // not recounted
}

TEST_F(TextDialogs, ScriptRowsEditTheirSectionsOnTheDialogsCopy) {
  InstalledProgram installed;
  std::vector<std::u16string> events;
  // Notes which section was asked for and returns at once without opening a window, so the three
  // commands all find the same dialog in front.
  installed.program.editItemScript = [&](HWND, Item*, Script&, std::u16string_view event) {
    events.emplace_back(event);
    return true;
  };
  RegText item;
  RegTextDlg dialog;
  dialog.item = &item;
  Run(dialog, {Command(kRegRowTapScript), Command(kRegRowHoldScript), Command(kRegRowUpdateScript)});
  // The tap section goes by the empty name, the other two by their event names.
  EXPECT_EQ(events, (std::vector<std::u16string>{u"", u"OnHold", u"OnUpdate"}));
}

}  // namespace
