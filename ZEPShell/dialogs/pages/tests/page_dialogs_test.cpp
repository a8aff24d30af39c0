/*
 * Drives the page dialogs through their windows: a test hands RunSteps a call to DoModal and a
 * list of steps, and the steps tap rows, type text and press commands while the dialog is open.
 * What is on screen is copied out by a step, and the results are checked after the dialog has
 * closed, in its members, in the page record or in the theme folder's files. The fixture also
 * records the soft key and key lock calls, so a test can tell whether the program was told of a
 * change. The name check and the pinned item labels are tested by direct calls, without a dialog.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <commctrl.h>

#include "dialogs/pages/hide_items.h"
#include "dialogs/pages/page_pages.h"
#include "dialogs/pages/page_props.h"
#include "dialogs/pages/page_scripts.h"
#include "engine/items/item_type.h"
#include "engine/pagepicker/page_checklist.h"
#include "engine/pages/page.h"
#include "items/dock/dock.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/tests/theme_fixture.h"
#include "engine/scripts/editor/script_editor.h"
#include "engine/scripts/script_file.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "foundation/files/file_system.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::ListedRows;
using foundation::dialogs::testing::ReadBox;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::SeenBox;
using foundation::dialogs::testing::TapRow;
using foundation::dialogs::testing::TextOf;
using Step = std::function<void(HWND)>;

// Types `text` into the value editor in front and confirms it.
Step Type(const std::u16string& text) {
  // The text is captured by value because the step runs after Type has returned.
  return [text](HWND editor) {
    SetDlgItemText(editor, 1059, text.c_str());
    // Posted, not sent, so that the step returns before the editor handles the command and closes.
    PostMessage(editor, WM_COMMAND, kDoneCommand, 0);
  };
}

// Cuts each UTF-16 unit down to a char, which is enough for the ASCII names put into failure
// messages.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Finds a row by its id instead of its position, and answers null when the dialog lists no such
// row; a caller that dereferences the result at once relies on the row being there.
const LDialogRow* RowOf(HWND dialog, int id) {
  for (const LDialogRow* row : ListedRows(dialog))
    if (row->id == id) return row;
  return nullptr;
}

class PageDialogsTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    // Joins the three arguments into one string, so a single comparison covers them: hidden keys
    // with two empty captions give "hidden |".
    hooks.program.setSoftKeys = [this](bool shown, const std::u16string& left, const std::u16string& right) {
      softKeys.push_back((shown ? u"shown " : u"hidden ") + left + u"|" + right);
    };
    hooks.program.setKeyLock = [this](bool locked) { keyLocks.push_back(locked); };
  }

  std::u16string Folder(const std::u16string& name) { return themeFolder + u"Page_" + name; }

  // Runs the properties of `page` while `steps` drive them; true after OK.
  bool RunProps(Page& page, PageManager* manager, std::vector<Step> steps) {
    // The dialog is built from the page before the first step runs, so a test must set up the
    // record and the files before it calls this.
    PageProps dialog(page, manager);
    bool ok = false;
    RunSteps([&] { ok = dialog.DoModal(nullptr); }, std::move(steps));
    EXPECT_FALSE(Abandoned());
    return ok;
  }

  std::vector<std::u16string> softKeys;
  std::vector<bool> keyLocks;
};

// The page being renamed is Desktop. "work" is refused because it matches Page_Work without regard
// to case, while "desktop" passes because the only page it matches is the one being renamed.
TEST_F(PageDialogsTest, PageNamesAreRefusedWithTheirReasons) {
  MakeFolder(u"Page_Desktop");
  MakeFolder(u"Page_Work");
  PageManager manager;
  Page* desktop = manager.FindPageByName(u"Desktop");
  ASSERT_NE(desktop, nullptr);
  const std::u16string characters =
      u"A page name cannot have the following characters:\n, \\ / : * \" < > |";
  const struct {
    std::u16string name;
    std::u16string problem;
  } cases[] = {
      {u"", u"You must specify a name for the page"},
      {u"work", u"There is already a page with that name"},
      {u"Desktop", u""},
      {u"desktop", u""},
      {u"Home ", u""},
      {u"..", u""},
      {u"a,b", characters}, {u"a\\b", characters}, {u"a/b", characters}, {u"a:b", characters},
      {u"a*b", characters}, {u"a\"b", characters}, {u"a<b", characters}, {u"a>b", characters},
      {u"a|b", characters},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PageNameProblem(c.name, *desktop, &manager), c.problem) << Narrow(c.name);
  }
}

TEST_F(PageDialogsTest, OkRenamesTheFolderAndStoresEveryFieldAndTheScripts) {
  MakeFolder(u"Page_Desktop");
  Page page(Folder(u"Desktop"));
  page.record.dpadMode = 0;
  // Names no page, so finding it again after the OK shows that an unedited field is written back
  // unchanged.
  page.record.previousPageName = u"Gone";
  // One step in one script before the rename: it must travel with the folder and not be replaced
  // by an empty script.
  PutFile(Folder(u"Desktop") + u"\\g_up.script", ScriptLine("Refresh"));
  std::vector<std::u16string> shown;
  // Rows count from 0 in the order of the labels below. Row 0 opens the value editor that Type
  // answers, and rows 2, 3 and 4 are the check boxes for the key lock, the menu and the tabs.
  const bool ok = RunProps(page, nullptr,
                           {[&](HWND w) {
                              for (const LDialogRow* row : ListedRows(w)) shown.push_back(row->label);
                              TapRow(0)(w);
                            },
                            Type(u"Home "), TapRow(2), TapRow(3), TapRow(4), Command(kDoneCommand)});
  EXPECT_TRUE(ok);
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"Page Name", u"D-Pad Support", u"Lock hardware keys",
                                                 u"Hide the non-Author Mode menu", u"Show tabs on this page",
                                                 u"SoftKeys", u"Pinned Items", u"Gestures", u"Page Order"}));
  // The trailing space is part of the name and is kept.
  EXPECT_EQ(page.GetName(), u"Home ");
  EXPECT_FALSE(DirectoryExists(Folder(u"Desktop")));
  // "page.dat" in the new folder holds the flags, and the unedited fields as they were.
  Page written(Folder(u"Home "));
  written.Load(false);
  EXPECT_TRUE(written.record.lockHardwareKeys);
  EXPECT_TRUE(written.record.hideMenu);
  // The row says "Show" and the flag says "hide", so the tap that clears the row sets the flag.
  EXPECT_TRUE(written.record.hideTabBar);
  EXPECT_EQ(written.record.previousPageName, u"Gone");
  // The six scripts are in the new folder; the one there before keeps its step.
  Script up;
  ReadScriptFile(Folder(u"Home ") + u"\\g_up.script", up);
  EXPECT_EQ(up.size(), 1u);
  for (const char16_t* name : {u"left.script", u"right.script", u"g_down.script", u"g_right.script", u"g_left.script"}) {
    EXPECT_TRUE(FileExists(Folder(u"Home ") + u"\\" + name)) << Narrow(name);
  }
  // The page has no captions and does not show its soft keys, yet OK still passes that state to
  // the program, once.
  EXPECT_EQ(softKeys, (std::vector<std::u16string>{u"hidden |"}));
  EXPECT_EQ(keyLocks, (std::vector<bool>{true}));
}

// A name the folder cannot take is refused and nothing is stored; Cancel after a confirmed
// sub-dialog leaves the page, its files and the soft keys as they were.
TEST_F(PageDialogsTest, AFailedRenameAndCancelStoreNothing) {
  MakeFolder(u"Page_Desktop");
  Page page(Folder(u"Desktop"));
  page.record.leftSoftKey = u"Old";
  std::vector<SeenBox> seen;
  // The name check has no objection to a question mark, so "a?b" gets as far as the folder rename,
  // which Windows refuses. The properties stay open after the error box, and the later steps go on
  // in the same dialog: they open the soft keys, check their first row, confirm them and then
  // cancel the properties.
  const bool ok = RunProps(page, nullptr,
                           {TapRow(0), Type(u"a?b"), TapRow(2), Command(kDoneCommand), ReadBox(seen),
                            Command(kPagePropsSoftKeys), TapRow(0), Command(kDoneCommand), Command(kCancelCommand)});
  EXPECT_FALSE(ok);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, u"Error");
  EXPECT_TRUE(seen[0].Says(u"The page cannot be given that name"));
  EXPECT_EQ(page.GetName(), u"Desktop");
  // The lock row was tapped before the refused OK, so a flag set here would mean that fields are
  // stored although the rename failed.
  EXPECT_FALSE(page.record.lockHardwareKeys);
  // The soft keys dialog was confirmed with its first row checked; the Cancel of the outer dialog
  // must drop that too.
  EXPECT_FALSE(page.record.softKeysShown);
  EXPECT_EQ(page.record.leftSoftKey, u"Old");
  EXPECT_FALSE(FileExists(Folder(u"Desktop") + u"\\page.dat"));
  EXPECT_FALSE(FileExists(Folder(u"Desktop") + u"\\left.script"));
  EXPECT_TRUE(softKeys.empty());
  EXPECT_TRUE(keyLocks.empty());
}

TEST_F(PageDialogsTest, SlideToChangePagesGreysTheFourScriptRowsAtOnceAndBack) {
  std::vector<std::vector<bool>> enabled;
  const auto look = [&](HWND w) {
    std::vector<bool> now;
    // A missing row counts as disabled, so a look that reads four times true also proves that all
    // four rows are listed.
    for (const int id : {kPageScriptsLeft, kPageScriptsRight, kPageScriptsUp, kPageScriptsDown})
      now.push_back(RowOf(w, id) && RowOf(w, id)->enabled);
    enabled.push_back(now);
  };
  // Starts with the slide on, so the script rows must be grey before the first tap.
  PageScripts dialog(true, {});
  bool ok = false;
  // The four looks stand around three taps on the slide row: checked, cleared, checked, cleared.
  // The rows must read off, on, off, on, and the last state, cleared, is the one that OK stores.
  RunSteps([&] { ok = dialog.DoModal(nullptr); }, {look, TapRow(0), look, TapRow(0), look, TapRow(0), look,
                                                  Command(kDoneCommand)});
  ASSERT_FALSE(Abandoned());
  const std::vector<bool> off(4, false);
  const std::vector<bool> on(4, true);
  EXPECT_EQ(enabled, (std::vector<std::vector<bool>>{off, on, off, on}));
  EXPECT_TRUE(ok);
  EXPECT_FALSE(dialog.slide);
}

TEST_F(PageDialogsTest, PageOrderOffersTheOtherPagesSortedAndAStoredNameOfNoPageShowsNothing) {
  // "Desktop" is the page itself and is left out of the choices; "desktop" differs in case, so it
  // counts as another page and stays.
  const StringList names = {u"Desktop", u"work", u"Alpha", u"desktop", u"Beta"};
  std::vector<std::u16string> previousOptions;
  std::vector<std::u16string> nextOptions;
  std::u16string previousShown;
  std::u16string nextShown;
  PagePages dialog(names, u"Desktop", u"Gone", u"work");
  bool ok = false;
  RunSteps([&] { ok = dialog.DoModal(nullptr); },
           {[&](HWND w) {
              // std::get throws if the row is not a choice row, so a change of the row's kind
              // shows up here as well.
              const auto& previous = std::get<ChoiceValue>(RowOf(w, kPagePagesPrevious)->value);
              const auto& next = std::get<ChoiceValue>(RowOf(w, kPagePagesNext)->value);
              for (const auto& option : previous.options) previousOptions.push_back(option.text);
              for (const auto& option : next.options) nextOptions.push_back(option.text);
              // The selected index is used only after HasSelection, because a stored name that
              // matches no page leaves the row without a choice.
              if (previous.HasSelection()) previousShown = previous.options[previous.selected].text;
              if (next.HasSelection()) nextShown = next.options[next.selected].text;
            },
            Command(kDoneCommand)});
  ASSERT_FALSE(Abandoned());
  const std::vector<std::u16string> sorted = {u"Alpha", u"Beta", u"desktop", u"work"};
  EXPECT_EQ(previousOptions, sorted);
  EXPECT_EQ(nextOptions, sorted);
  EXPECT_EQ(previousShown, u"");
  EXPECT_EQ(nextShown, u"work");
  EXPECT_TRUE(ok);
  // OK on this dialog turns the unmatched "Gone" into an empty name. That differs from the
  // properties test above, where this dialog is never opened and "Gone" survives.
  EXPECT_EQ(dialog.previous, u"");
  EXPECT_EQ(dialog.next, u"work");
}

// An item with a description, as a button shows its label.
class DescribedItem : public TestItem {
 public:
  std::u16string GetDescription() override { return u"Mail"; }
};

// The meter adds no description here and gets its type name alone. A dock puts its name after the
// colon, and keeps the colon and the space even when the name is empty.
TEST_F(PageDialogsTest, PinnedItemsAreLabelledByTheirTypeAndTheirDescriptionOrDockName) {
  TestItem meter;
  meter.typeId = kMeter;
  DescribedItem button;
  button.typeId = kButton;
  Dock named;
  named.typeId = kDock;
  named.name = u"Bar";
  Dock unnamed;
  unnamed.typeId = kDock;
  EXPECT_EQ(PinnedItemLabel(meter), u"Meter");
  EXPECT_EQ(PinnedItemLabel(button), u"Button: Mail");
  EXPECT_EQ(PinnedItemLabel(named), u"Dock: Bar");
  EXPECT_EQ(PinnedItemLabel(unnamed), u"Dock: ");
}

std::vector<PageRow> Entries(HWND dialog) { return ReadChecklist(GetDlgItem(dialog, kHideItemsList)); }

Step Uncheck(int index) {
  return [index](HWND dialog) {
    LVITEM state{};
    // A list view keeps a check box as a state image, 1 for clear and 2 for checked. The mask
    // limits the change to those bits, so selection and focus stay as they are.
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = INDEXTOSTATEIMAGEMASK(1);
    // Must be sent, not posted: the message carries the address of a local that is gone once the
    // step returns.
    SendMessage(GetDlgItem(dialog, kHideItemsList), LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
  };
}

// The pinned items have the file numbers 4, 0 and 7, and "0" starts hidden. Unchecking index 2
// adds "7", so OK gives "0", "7" in list order, while 4 stays checked and is not written.
TEST_F(PageDialogsTest, PinnedItemsAreListedCheckedUnlessHiddenAndOkWritesTheUncheckedInListOrder) {
  ItemList pinned;
  for (const std::int32_t number : {4, 0, 7}) {
    // The item numbered 0 is the one with a description, so its row can be told from the two plain
    // ones, and 0 is shown to be a usable file number.
    pinned.push_back(number == 0 ? std::make_unique<DescribedItem>() : std::make_unique<TestItem>());
    pinned.back()->typeId = kTestItemType;
    pinned.back()->fileNumber = number;
  }
  const auto run = [&](const StringList& hidden, std::vector<Step> steps, bool& ok) {
    HideItems dialog(pinned);
    // Set after construction and before DoModal, so the dialog has to read the hidden list when it
    // opens, not in its constructor.
    dialog.hidden = hidden;
    RunSteps([&] { ok = dialog.DoModal(nullptr); }, std::move(steps));
    EXPECT_FALSE(Abandoned());
    return dialog.hidden;
  };
  std::vector<PageRow> shown;
  std::u16string title;
  bool ok = false;
  // "9" names no pinned item: it goes with OK, and stays with Cancel.
  const StringList afterOk = run({u"0", u"9"},
                                 {[&](HWND w) {
                                    shown = Entries(w);
                                    title = TextOf(w);
                                  },
                                  Uncheck(2), Command(kDoneCommand)},
                                 ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(title, u"Pinned Items");
  EXPECT_EQ(shown, (std::vector<PageRow>{{u"Test", true}, {u"Test: Mail", false}, {u"Test", true}}));
  EXPECT_EQ(afterOk, (StringList{u"0", u"7"}));
  // The variable still holds true from the first run, so the false checked next can come only from
  // this Cancel.
  const StringList afterCancel = run({u"0", u"9"}, {Uncheck(0), Command(kCancelCommand)}, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(afterCancel, (StringList{u"0", u"9"}));
}

}  // namespace
