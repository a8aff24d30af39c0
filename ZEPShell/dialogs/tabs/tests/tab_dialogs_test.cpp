/*
 * Drives the tab picture, tab edit and tab list dialogs through scripted steps and checks what
 * they show, refuse and store. RunSteps starts a modal dialog and feeds the steps to the windows
 * in front, so a step reads state while the dialog is open and the expectations follow once
 * DoModal has returned. Results leave the steps through captured locals, and Abandoned is checked
 * first, before those are compared. The list dialog is also driven with list-view and mouse
 * messages and, in the last test, read back pixel by pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <commctrl.h>

#include "dialogs/tabs/tab_dlg.h"
#include "dialogs/tabs/tab_img_dlg.h"
#include "dialogs/tabs/tab_pages.h"
#include "engine/serial/tests/device_files.h"
#include "engine/wallpaper/tests/wallpaper_files.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/dialog_look.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::ReadBox;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::SeenBox;
using Step = std::function<void(HWND)>;

constexpr const char16_t* kIcon = u"\\Temp\\Tabs\\icon.bmp";

// Runs the dialog: Done, then Cancel when Done left it open behind a message box, which is read.
struct Outcome {
  bool ok = false;
  std::vector<SeenBox> boxes;
};
template <typename Dialog>
Outcome ConfirmAndRead(Dialog& dialog) {
  Outcome outcome;
  RunSteps([&] { outcome.ok = dialog.DoModal(nullptr); },
           {Command(kDoneCommand), [&](HWND w) {
              // After an accepted Done there is no box and the window may be gone, so the step
              // then reads nothing; it also never reads a second box.
              if (!outcome.boxes.empty() || !IsWindow(w)) return;
              ReadBox(outcome.boxes)(w);
            },
            Command(kCancelCommand)});
  EXPECT_FALSE(Abandoned());
  return outcome;
}

// The dialog stayed open behind one error box that said `message`.
void ExpectRefusedWith(const Outcome& outcome, const char16_t* message) {
  EXPECT_FALSE(outcome.ok);
  // Asserted because boxes[0] is read next; a failure here leaves this helper only, not the
  // calling test.
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0].caption, u"Error");
  EXPECT_TRUE(outcome.boxes[0].Says(message));
}

// Runs Done once per row of the table. With several paths empty, the first in the order
// background, selected, notifier decides the message: an empty selected and notifier image
// together give the selected tab message.
TEST(TabImgDlgTest, EachEmptyPathIsRefusedInRowOrderAndAllThreeAreStored) {
  struct Case {
    const char16_t* background;
    const char16_t* selected;
    const char16_t* notifier;
    const char16_t* message;  // null: accepted
  };
  const Case cases[] = {
      {u"", u"", u"", u"You must specify a background"},
      {u"", u"\\s.bmp", u"\\n.bmp", u"You must specify a background"},
      {u"\\b.bmp", u"", u"", u"You must specify a selected tab image"},
      {u"\\b.bmp", u"\\s.bmp", u"", u"You must specify a notifier image"},
      // Only emptiness is asked: files that do not exist are taken.
      {u"\\b.bmp", u"\\s.bmp", u"\\n.bmp", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    TabImgDlg dialog;
    dialog.background = c.background;
    dialog.selected = c.selected;
    dialog.notifier = c.notifier;
    const Outcome outcome = ConfirmAndRead(dialog);
    if (c.message) {
      ExpectRefusedWith(outcome, c.message);
    } else {
      EXPECT_TRUE(outcome.ok);
      EXPECT_TRUE(outcome.boxes.empty());
      EXPECT_EQ(dialog.background, c.background);
      EXPECT_EQ(dialog.selected, c.selected);
      EXPECT_EQ(dialog.notifier, c.notifier);
    }
  }
}

// The two choices are checked by index: "Work" is the second page given, so 1, and kind 3 is
// "Missed Calls", counted from "None" as 0.
TEST(TabDlgTest, ShowsTheTabAndOffersPagesAndTheEightNotifiers) {
  TabDlg dialog({u"Desktop", u"Work"});
  dialog.tab = TabSetting{u"Work", kIcon, u"\\sel.bmp", u"\\pre.bmp", 3};
  // -2 is neither an index nor the usual -1 for no choice, so a step that never ran shows up in
  // the comparison.
  int page = -2;
  int notifier = -2;
  std::vector<std::u16string> notifiers;
  RunSteps([&] { dialog.DoModal(nullptr); }, {[&](HWND) {
                                                page = dialog.GetChoiceIndex(kTabPage);
                                                notifier = dialog.GetChoiceIndex(kTabNotifier);
                                                for (int i = 0; i < 8; ++i)
                                                  notifiers.push_back(dialog.GetOptionText(kTabNotifier, i));
                                              },
                                              Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_EQ(page, 1);
  EXPECT_EQ(notifier, 3);
  EXPECT_EQ(notifiers, (std::vector<std::u16string>{u"None", u"Unread Email", u"Unread SMS", u"Missed Calls",
                                                     u"Voice Mail", u"Volume", u"Phone Volume", u"Unread MMS"}));
  EXPECT_EQ(dialog.GetText(kTabSelectedImage), u"\\sel.bmp");
  EXPECT_EQ(dialog.GetText(kTabPreviewImage), u"\\pre.bmp");
}

// Tries each stored tab against the pages Desktop and Work. The unselected image has to exist on
// disk, while \s.bmp and \p.bmp are not written by this test and are still accepted.
TEST(TabDlgTest, RefusesAMissingPageOrUnselectedImageAndTakesEmptyOptionalImages) {
  PutSolidPicture(kIcon, 8, 8, RGB(0, 255, 0));
  struct Case {
    const char* what;
    TabSetting tab;
    const char16_t* message;  // null: accepted
  };
  const Case cases[] = {
      {"no page chosen", TabSetting{u"", kIcon, u"", u"", 0}, u"You must specify a virtual page"},
      {"a renamed page chooses nothing", TabSetting{u"Old Name", kIcon, u"", u"", 0},
       u"You must specify a virtual page"},
      {"a page name differing in case chooses nothing", TabSetting{u"work", kIcon, u"", u"", 0},
       u"You must specify a virtual page"},
      {"no unselected image", TabSetting{u"Work", u"", u"", u"", 0}, u"You must specify a valid unselected image"},
      {"a missing unselected image", TabSetting{u"Work", u"\\Temp\\Tabs\\gone.bmp", u"", u"", 0},
       u"You must specify a valid unselected image"},
      {"optional images left empty", TabSetting{u"Work", kIcon, u"", u"", 7}, nullptr},
      {"a stored kind outside the names is stored as none", TabSetting{u"Work", kIcon, u"\\s.bmp", u"\\p.bmp", 12},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TabDlg dialog({u"Desktop", u"Work"});
    dialog.tab = c.tab;
    const Outcome outcome = ConfirmAndRead(dialog);
    if (c.message) {
      ExpectRefusedWith(outcome, c.message);
      EXPECT_EQ(dialog.tab, c.tab) << "a refused OK stores nothing";
    } else {
      EXPECT_TRUE(outcome.ok);
      EXPECT_TRUE(outcome.boxes.empty());
      TabSetting expected = c.tab;
      // Kinds run from 0 to 7, the eight names: 7 comes back unchanged, 12 comes back as 0.
      if (expected.notifier > 7) expected.notifier = 0;
      EXPECT_EQ(dialog.tab, expected);
    }
  }
}

// Checks the button rule without a window. The first flag needs a row above the selection, the
// second a row below, the last two only a selection: index 2 of 3 gives true, false, true, true.
TEST(TabPagesTest, MovingNeedsASelectionAndANeighbourOnThatSide) {
  struct Case {
    int selected;
    int count;
    TabPagesButtons buttons;
  };
  const Case cases[] = {
      {-1, 0, {false, false, false, false}},
      {-1, 3, {false, false, false, false}},
      {0, 1, {false, false, true, true}},
      {0, 3, {false, true, true, true}},
      {1, 3, {true, true, true, true}},
      {2, 3, {true, false, true, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TabPagesButtonsFor(c.selected, c.count), c.buttons) << c.selected << " of " << c.count;
  }
}

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
HWND ListOf(HWND dialog) { return Item(dialog, kTabPagesList); }

// Starting from -1 searches from the first row; the message answers -1 when no row is selected.
int SelectedRow(HWND dialog) {
  return static_cast<int>(SendMessage(ListOf(dialog), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Selects a row the way a tap does, by a button press and release at a point inside it. The
// messages are sent, not posted, so both have been handled when the step returns.
Step TapRow(int index) {
  return [index](HWND dialog) {
    RECT rect{};
    // LVM_GETITEMRECT reads the wanted part from `left` and then overwrites the whole rectangle
    // with client coordinates.
    rect.left = LVIR_BOUNDS;
    SendMessage(ListOf(dialog), LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    const LPARAM point = MAKELPARAM(static_cast<WORD>(rect.left + 40), static_cast<WORD>((rect.top + rect.bottom) / 2));
    SendMessage(ListOf(dialog), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessage(ListOf(dialog), WM_LBUTTONUP, 0, point);
  };
}

// Sends the command straight to the dialog without asking whether the button is enabled, so a
// handler can be reached even when its button is greyed.
Step Click(int id) {
  return [id](HWND dialog) { SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
}

struct Buttons {
  bool up, down, edit, remove;
  bool operator==(const Buttons&) const = default;
};
// Comparing with FALSE turns each BOOL into a bool, which the braces need: they allow no narrowing
// from int.
Buttons EnabledButtons(HWND dialog) {
  return Buttons{IsWindowEnabled(Item(dialog, kTabPagesUp)) != FALSE,
                 IsWindowEnabled(Item(dialog, kTabPagesDown)) != FALSE,
                 IsWindowEnabled(Item(dialog, kTabPagesEdit)) != FALSE,
                 IsWindowEnabled(Item(dialog, kTabPagesRemove)) != FALSE};
}

// The different kinds 0, 1 and 3 let a test see that a moved or shifted row kept its own record,
// not just its name.
TabSettings ThreeTabs() {
  return {TabSetting{u"A", u"", u"", u"", 0}, TabSetting{u"B", u"", u"", u"", 1}, TabSetting{u"C", u"", u"", u"", 3}};
}

std::vector<std::u16string> Names(const TabSettings& tabs) {
  std::vector<std::u16string> names;
  for (const TabSetting& tab : tabs) names.push_back(tab.pageName);
  return names;
}

// The buttons follow the selection; a move keeps the moved row selected; Remove takes the row at
// once; OK hands back the order.
TEST(TabPagesTest, MovesKeepTheMovedRowSelectedAndRemoveDeletesAtOnce) {
  TabPages dialog;
  dialog.SetTabs(ThreeTabs());
  std::vector<Buttons> seen;
  std::vector<int> selected;
  int rowsLeft = -1;
  const auto look = [&](HWND w) {
    seen.push_back(EnabledButtons(w));
    selected.push_back(SelectedRow(w));
  };
  bool ok = false;
  // A goes from row 0 to 1 to 2, back to 1, and is then removed, with a look after every action;
  // the row count is read while the list still exists.
  RunSteps([&] { ok = dialog.DoModal(nullptr); },
           {look, TapRow(0), look, Click(kTabPagesDown), look, Click(kTabPagesDown), look, Click(kTabPagesUp), look,
            Click(kTabPagesRemove), look,
            [&](HWND w) { rowsLeft = static_cast<int>(SendMessage(ListOf(w), LVM_GETITEMCOUNT, 0, 0)); },
            Command(kDoneCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_TRUE(ok);
  const std::vector<Buttons> expected = {
      {false, false, false, false},  // nothing selected
      {false, true, true, true},     // A first
      {true, true, true, true},      // A in the middle
      {true, false, true, true},     // A last
      {true, true, true, true},      // A back in the middle
      {false, false, false, false},  // A removed: no selection
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(selected, (std::vector<int>{-1, 0, 1, 2, 1, -1}));
  EXPECT_EQ(rowsLeft, 2);
  TabSettings tabs;
  dialog.GetTabs(tabs);
  EXPECT_EQ(Names(tabs), (std::vector<std::u16string>{u"B", u"C"}));
  EXPECT_EQ(tabs[1].notifier, 3);
}

// Both clicks reach the dialog although the buttons are disabled, with index 0 of 1, and the
// script must still get to its Cancel.
TEST(TabPagesTest, OneRowCannotMoveEitherWay) {
  TabPages dialog;
  dialog.SetTabs({TabSetting{u"A", u"", u"", u"", 0}});
  Buttons buttons{};
  RunSteps([&] { dialog.DoModal(nullptr); },
           {TapRow(0), [&](HWND w) { buttons = EnabledButtons(w); }, Click(kTabPagesUp), Click(kTabPagesDown),
            Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_EQ(buttons, (Buttons{false, false, true, true}));
}

// Allows a difference of 8 per channel, enough for a 16-bit screen, where a channel cut to 5 bits
// loses at most 7.
bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// Rows 30 pixels high with the thumbnail stretched into 16 x 16 at (2, 7); the page name from 20
// pixels in the upper half and the notifier line from 28 pixels, 13 lower (lengths of a 96 DPI
// screen, scaled); the selected row in the highlight colour.
TEST(TabPagesTest, RowsDrawTheThumbnailNameAndNotifierAtTheirPlaces) {
  using foundation::dialogs::ScaleX;
  using foundation::dialogs::ScaleY;
  const COLORREF amber = RGB(255, 200, 0);  // light: not taken for ink
  // Larger than the 16 x 16 it is drawn into, so the window-coloured pixels around that box show
  // that the picture was shrunk and not drawn at its own size.
  PutSolidPicture(kIcon, 40, 40, amber);
  TabPages dialog;
  // Row 1 has a picture that is missing and a kind outside the eight names; it gets selected,
  // which leaves row 0 on the plain window background.
  dialog.SetTabs({TabSetting{u"Desktop", kIcon, u"", u"", 3}, TabSetting{u"Work", u"\\gone.bmp", u"", u"", 9}});
  std::vector<RECT> rows(2);
  // Row 0 unselected, [y][x]; and a point of the selected row 1, right of its text.
  std::vector<std::vector<COLORREF>> first;
  std::vector<COLORREF> second;
  const int width = ScaleX(160);
  const int height = ScaleY(30);
  RunSteps([&] { dialog.DoModal(nullptr); },
           {TapRow(1), [&](HWND w) {
              const HWND list = ListOf(w);
              // Paints at once what the tap invalidated; otherwise GetPixel could read the screen
              // from before the selection changed.
              UpdateWindow(list);
              for (int i = 0; i < 2; ++i) {
                rows[i].left = LVIR_BOUNDS;
                SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rows[i]));
              }
              const HDC dc = GetDC(list);
              for (int y = 0; y < height; ++y) {
                first.emplace_back();
                for (int x = 0; x < width; ++x) first.back().push_back(GetPixel(dc, rows[0].left + x, rows[0].top + y));
              }
              // The first point is where a thumbnail's top left pixel would be, the second lies 4
              // pixels from the right edge and 2 from the bottom edge, clear of the text.
              second = {GetPixel(dc, rows[1].left + ScaleX(2), rows[1].top + ScaleY(7)),
                        GetPixel(dc, rows[1].right - 4, rows[1].bottom - 2)};
              ReleaseDC(list, dc);
            },
            Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  for (const RECT& row : rows) EXPECT_EQ(row.bottom - row.top, height);
  ASSERT_EQ(first.size(), static_cast<std::size_t>(height));
  const auto at = [&](int x, int y) { return first[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; };
  // `right` and `bottom` lie just outside the box: at 96 DPI it covers x 2 to 17 and y 7 to 22,
  // with right 18 and bottom 23.
  const int left = ScaleX(2), top = ScaleY(7), right = left + ScaleX(16), bottom = top + ScaleY(16);
  EXPECT_TRUE(Near(at(left, top), amber)) << "thumbnail's first pixel";
  EXPECT_TRUE(Near(at(right - 1, bottom - 1), amber)) << "thumbnail's last pixel";
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  EXPECT_TRUE(Near(at(left - 1, top), window));
  EXPECT_TRUE(Near(at(right, top), window));
  EXPECT_TRUE(Near(at(left, top - 1), window));
  EXPECT_TRUE(Near(at(left, bottom), window));
  ASSERT_EQ(second.size(), 2u);
  EXPECT_TRUE(Near(second[0], GetSysColor(COLOR_HIGHLIGHT))) << "a missing picture leaves no thumbnail";
  EXPECT_TRUE(Near(second[1], GetSysColor(COLOR_HIGHLIGHT))) << "the selected row";

  // The text's ink in a band of rows: its left edge and its top.
  const auto ink = [&](int from, int to) {
    // Starts beyond the band, so a band without ink keeps 1000 and fails the upper limits checked
    // below.
    POINT found{1000, 1000};
    for (int y = from; y < to; ++y) {
      for (int x = 0; x < width; ++x) {
        const COLORREF c = at(x, y);
        // Dark pixels count as ink: black text sums to 0, the amber thumbnail to 455 and a white
        // background to 765.
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) {
          found.x = std::min<LONG>(found.x, x);
          found.y = std::min<LONG>(found.y, y);
        }
      }
    }
    return found;
  };
  const POINT name = ink(0, height / 2);
  EXPECT_GE(name.x, ScaleX(20)) << "the name starts 20 pixels in";
  EXPECT_LE(name.x, ScaleX(23));
  EXPECT_LE(name.y, ScaleY(4)) << "the name is centred in the upper half";
  const POINT notifier = ink(height / 2 + ScaleY(1), height);
  EXPECT_GE(notifier.x, ScaleX(28)) << "the notifier line starts 28 pixels in";
  EXPECT_LE(notifier.x, ScaleX(31));
  EXPECT_EQ(ink(0, height).x, name.x) << "nothing but the thumbnail is drawn left of the name";
}

}  // namespace
