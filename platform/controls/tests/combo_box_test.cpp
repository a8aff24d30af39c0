// The combo box: its messages, the drop-down opening and closing by pen and keys, the
// notifications its owner gets and what the closed box shows.
#include <string>

#include "control_test_support.h"

namespace ce::controls::testing {
namespace {

class ComboBoxTest : public ControlTest {
 protected:
  // The rectangle is 200 by 200, and its height includes the room for the dropped list. Notes are
  // cleared last, so a test sees only what its own actions cause.
  HWND MakeCombo(DWORD style, std::initializer_list<const char16_t*> entries) {
    HWND combo = MakeControl(WC_COMBOBOX, style, RECT{20, 60, 220, 260}, 1004);
    for (const char16_t* e : entries) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e));
    Pump();
    Notes().clear();
    return combo;
  }
  static std::u16string TextOf(HWND combo) {
    WCHAR text[64] = {};
    GetWindowText(combo, text, 64);
    return text;
  }
  // Looks for a visible list box among the top-level windows, since the dropped list isn't a child
  // of the combo. It returns null when no list is open, which the tests use as proof of closing.
  // The handle travels through lp because the callback can't capture anything.
  static HWND DroppedList() {
    HWND found = nullptr;
    EnumWindows([](HWND hwnd, LPARAM lp) {
      WCHAR name[32] = {};
      GetClassName(hwnd, name, 32);
      if (lstrcmpi(name, WC_LISTBOX) == 0 && IsWindowVisible(hwnd)) *reinterpret_cast<HWND*>(lp) = hwnd;
      return TRUE;
    }, reinterpret_cast<LPARAM>(&found));
    return found;
  }
  static RECT EntryOnScreen(HWND list, int index) {
    RECT rect{};
    // The item rectangle comes in the list's client coordinates; mapping it as two points turns it
    // into the screen coordinates that taps need.
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
};

TEST_F(ComboBoxTest, AnswersTheEntryMessagesOfASortedList) {
  HWND combo = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT, {u"Verdana", u"arial", u"Tahoma"});
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 3);
  WCHAR text[32] = {};
  // Sorting ignores case, so the order is arial, Tahoma, Verdana. Index 0 has 5 characters, index
  // 2 has 7, and index 3 is past the end.
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text)), 5);
  EXPECT_EQ(std::u16string(text), u"arial");
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 2, 0), 7);
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 3, 0), CB_ERR);
  // A start index of -1 searches from the first entry. The exact search ignores case but needs the
  // whole text, while the other matches a prefix.
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"tahoma")), 1);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Ver")), 2);
  // Inserting at an index bypasses the sort, so the list is now Zed, arial, Tahoma, Verdana.
  EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"Zed")), 0);
  EXPECT_EQ(SendMessage(combo, CB_SETITEMDATA, 0, 77), CB_OKAY);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 0, 0), 77);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(TextOf(combo), u"Tahoma");
  // Removing Zed leaves three entries and moves the selection from 2 to 1, so it stays on Tahoma.
  EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(TextOf(combo), u"");
  // Changes made through messages, the selection included, don't notify the owner.
  EXPECT_TRUE(CommandCodes(combo).empty());
}

TEST_F(ComboBoxTest, ClosedBoxIsOneLineHighAndDropsToTheHeightItWasMadeWith) {
  HWND combo = MakeCombo(CBS_DROPDOWNLIST, {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j", u"k", u"l"});
  const RECT closed = ScreenRectOf(combo);
  EXPECT_LT(closed.bottom - closed.top, 60);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  HWND list = DroppedList();
  ASSERT_NE(list, nullptr);
  const RECT dropped = ScreenRectOf(list);
  EXPECT_EQ(dropped.top, closed.bottom);
  EXPECT_EQ(dropped.left, closed.left);
  // The combo was made from y 60 to y 260. The bound works out to 281, so the list may pass that
  // lower edge by 21 pixels at most.
  EXPECT_LE(dropped.bottom, 20 + 60 + 200 + 1);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  Pump();
  EXPECT_EQ(DroppedList(), nullptr);
  EXPECT_EQ(CommandCodes(combo), (std::vector<WORD>{CBN_DROPDOWN, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, TapOpensTheListAndATapOnAnEntryPicksItAndCloses) {
  HWND combo = MakeCombo(CBS_DROPDOWNLIST, {u"Red", u"Green", u"Blue"});
  const RECT box = ScreenRectOf(combo);
  Tap(CentreOf(box));
  HWND list = DroppedList();
  ASSERT_NE(list, nullptr);
  // Taken while the list is still open: the tap destroys or hides it, and the last check needs the
  // same spot.
  const RECT green = EntryOnScreen(list, 1);
  Tap(CentreOf(green));
  EXPECT_EQ(DroppedList(), nullptr);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(TextOf(combo), u"Green");
  // The list closes before the change is reported, so an owner handling CBN_SELCHANGE finds the
  // box already closed.
  EXPECT_EQ(CommandCodes(combo), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));
  // The closed box shows the choice with the focus highlight.
  EXPECT_TRUE(SameColour(PaintedPixel(POINT{box.left + 4, (box.top + box.bottom) / 2}), GetSysColor(COLOR_HIGHLIGHT)));
  // Where the list was, the host shows again.
  EXPECT_TRUE(SameColour(PaintedPixel(POINT{green.left + 4, green.top + 2}), GetSysColor(COLOR_WINDOW)));
}

TEST_F(ComboBoxTest, TapOutsideTheOpenListClosesItWithoutAChange) {
  HWND combo = MakeCombo(CBS_DROPDOWNLIST, {u"Red", u"Green", u"Blue"});
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  Tap(CentreOf(ScreenRectOf(combo)));
  ASSERT_NE(DroppedList(), nullptr);
  // This point is right of and below the combo, which spans x 20 to 220, and clear of its list.
  Tap(POINT{400, 600});
  EXPECT_EQ(DroppedList(), nullptr);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  // The earlier CB_SETCURSEL adds no code, and a dismissed list reports no selection change.
  EXPECT_EQ(CommandCodes(combo), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, KeysChangeTheSelectionClosedAndPickFromTheOpenList) {
  HWND combo = MakeCombo(CBS_DROPDOWNLIST, {u"One", u"Two", u"Three"});
  SetFocus(combo);
  // Drops the CBN_SETFOCUS caused by the line above, so that the lists below hold only what the
  // keys cause.
  Notes().clear();
  // Nothing is selected at first, so the first key picks One and the second Two, each with its own
  // notification.
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(TextOf(combo), u"Two");
  EXPECT_EQ(CommandCodes(combo), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE}));
  Notes().clear();
  Key(VK_F4);
  ASSERT_NE(DroppedList(), nullptr);
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(DroppedList(), nullptr);
  EXPECT_EQ(TextOf(combo), u"Three");
  // Moving within the open list reports nothing by itself; the single CBN_SELCHANGE comes when
  // Return accepts Three.
  EXPECT_EQ(CommandCodes(combo), (std::vector<WORD>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));
  // Escape puts the selection back.
  Notes().clear();
  Key(VK_F4);
  Key(VK_UP);
  // Up had moved to Two, but Escape restores Three, and no CBN_SELCHANGE is sent.
  Key(VK_ESCAPE);
  EXPECT_EQ(TextOf(combo), u"Three");
  EXPECT_EQ(CommandCodes(combo), (std::vector<WORD>{CBN_DROPDOWN, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, DropDownWithEditKeepsTypedTextAndTakesThePickedEntry) {
  HWND combo = MakeCombo(CBS_DROPDOWN | CBS_SORT, {u"Paris", u"Oslo"});
  SetWindowText(combo, u"Lima");
  EXPECT_EQ(TextOf(combo), u"Lima");
  // Lima matches no entry, so the text is kept with nothing selected.
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  const RECT box = ScreenRectOf(combo);
  Tap(POINT{box.right - 4, (box.top + box.bottom) / 2});  // the drop button
  HWND list = DroppedList();
  ASSERT_NE(list, nullptr);
  // Sorting puts Oslo at 0 and Paris at 1, although Paris was added first.
  Tap(CentreOf(EntryOnScreen(list, 1)));
  EXPECT_EQ(TextOf(combo), u"Paris");
  const auto codes = CommandCodes(combo);
  ASSERT_GE(codes.size(), 3u);
  // Only the last three codes are compared, because focus and edit notifications may come before
  // them.
  EXPECT_EQ(std::vector<WORD>(codes.end() - 3, codes.end()), (std::vector<WORD>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));
}

TEST_F(ComboBoxTest, EditFieldTypingAndItsKeysReachTheComboBox) {
  HWND combo = MakeCombo(CBS_DROPDOWN, {u"North", u"South"});
  HWND edit = GetWindow(combo, GW_CHILD);
  ASSERT_NE(edit, nullptr);
  const RECT box = ScreenRectOf(combo);
  Tap(POINT{box.left + 6, (box.top + box.bottom) / 2});  // the text part: focus, no drop
  // Focus goes to the child edit field rather than to the combo, so the keys below arrive there
  // and must be passed on.
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  Notes().clear();
  Key('W');
  // The key is injected without Shift, hence the lower-case letter.
  EXPECT_EQ(TextOf(combo), u"w");
  EXPECT_EQ(CommandCodes(combo), (std::vector<WORD>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
  // Typed text leaves nothing selected, so Down picks the first entry. Once the list is open, a
  // second Down moves on to South.
  Key(VK_DOWN);
  EXPECT_EQ(TextOf(combo), u"North");
  Key(VK_F4);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(TextOf(combo), u"South");
  EXPECT_EQ(CommandCodes(combo),
            (std::vector<WORD>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_SELCHANGE, CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));
}

}  // namespace
}  // namespace ce::controls::testing
