// The list box: its messages, picking by pen and keys with the notifications its owner gets,
// what it draws, owner drawing and scrolling with its own bar.
#include <string>

#include "control_test_support.h"

namespace ce::controls::testing {
namespace {

constexpr int kListId = 1091;

// Each test makes its own list through MakeList and then drives it only by messages, pen and keys.
// The checks read the messages the fixture recorded, the painted pixels and the list's answers.
class ListBoxTest : public ControlTest {
 protected:
  // Makes a 200 by 200 list at 10,10 in the host and fills it with "Entry A", "Entry B" and so on,
  // one letter per row. The Pump at the end lets pending work finish before a test measures or
  // taps.
  HWND MakeList(DWORD style, int rows = 0) {
    HWND list = MakeControl(WC_LISTBOX, style, RECT{10, 10, 210, 210}, kListId);
    for (int i = 0; i < rows; ++i) {
      const std::u16string text = u"Entry " + std::u16string(1, static_cast<char16_t>(u'A' + i));
      SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    Pump();
    return list;
  }
  // Asks for the length first, because LB_GETTEXT writes the text and a closing null without
  // knowing the buffer's size. The buffer is therefore one longer, and the null is cut off again
  // afterwards. A bad index gives "<err>", so a comparison fails readably instead of a huge length
  // being allocated.
  static std::u16string TextOf(HWND list, int index) {
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return u"<err>";
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
  }
  // LB_GETITEMRECT answers in the list's client coordinates, while taps and pixel reads use the
  // screen. The RECT is mapped as two POINTs, its top left and bottom right corners.
  static RECT ItemScreenRect(HWND list, int index) {
    RECT rect{};
    EXPECT_EQ(SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)), LB_OKAY);
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
};

TEST_F(ListBoxTest, SortedListKeepsEntriesInOrderAndAnswersTheEntryMessages) {
  HWND list = MakeList(LBS_SORT | LBS_NOTIFY);
  // Added out of order on purpose: the sort must give Apple, fig, pear.
  for (const char16_t* t : {u"pear", u"Apple", u"fig"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(TextOf(list, 0), u"Apple");
  EXPECT_EQ(TextOf(list, 2), u"pear");
  // Inserting by index ignores the sort.
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"zucchini")), 0);
  // The list now holds four entries, so index 9 lies past the end. The insert is refused and not
  // moved to the end.
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(u"x")), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 1, 0x1234), LB_OKAY);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 0x1234);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 7, 0), LB_ERR);
  // The order is now zucchini, Apple, fig, pear. A start of -1 searches from the top, and "F"
  // finds fig at 2 by its beginning, whatever the case.
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"F")), 2);
  EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"PEAR")), 3);
  // The exact search compares whole entries, so the beginning of "pear" is no match.
  EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"pea")), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 3, 0), 3);
  // The answer is the number of entries left, 4 - 1 = 3, not an index.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 1, 0), 3);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);  // the selection moved with its entry
  EXPECT_EQ(TextOf(list, 2), u"pear");
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  // Emptying the list also drops the selection. Otherwise it would name an entry that no longer
  // exists.
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  // Setting the selection by message tells nobody.
  EXPECT_TRUE(CommandCodes(list).empty());
}

TEST_F(ListBoxTest, TapSelectsTheEntryUnderThePenNotifiesAndHighlightsIt) {
  HWND list = MakeList(LBS_NOTIFY | WS_BORDER, 4);
  const RECT second = ItemScreenRect(list, 1);
  Tap(CentreOf(second));
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  // The press first brings the focus and then changes the selection, and the owner hears of both
  // in that order.
  EXPECT_EQ(CommandCodes(list), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}));
  const auto commands = NotesOf(WM_COMMAND);
  EXPECT_EQ(LOWORD(commands.back().wp), kListId);
  // A pixel near the right edge and just under the entry's top lies away from the text. It shows
  // that the highlight fills the whole row and not only the area behind the letters.
  EXPECT_TRUE(SameColour(PaintedPixel(POINT{second.right - 3, second.top + 1}), GetSysColor(COLOR_HIGHLIGHT)));
  const RECT first = ItemScreenRect(list, 0);
  EXPECT_TRUE(SameColour(PaintedPixel(POINT{first.right - 3, first.top + 1}), GetSysColor(COLOR_WINDOW)));
  // The same entry again changes nothing; a second tap in time is a double tap.
  Notes().clear();
  // This counts as a double tap only because it follows the first tap closely. A slow step put
  // between the two would change the notification expected here.
  Tap(CentreOf(second));
  EXPECT_EQ(CommandCodes(list), (std::vector<WORD>{LBN_DBLCLK}));
}

TEST_F(ListBoxTest, WithoutNotifyStyleTheOwnerHearsNothing) {
  HWND list = MakeList(0, 3);
  // The selection must still move without LBS_NOTIFY; only the messages to the owner stop.
  Tap(CentreOf(ItemScreenRect(list, 2)));
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(CommandCodes(list).empty());
}

TEST_F(ListBoxTest, ArrowKeysMoveTheSelectionAndNotify) {
  HWND list = MakeList(LBS_NOTIFY, 5);
  SetFocus(list);
  // Taking the focus sends a notification of its own, which would otherwise stand first in the
  // codes compared below.
  Notes().clear();
  Key(VK_DOWN);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);  // from nothing to the first entry
  Key(VK_END);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4);
  Key(VK_DOWN);  // at the end: no change, no notification
  Key(VK_UP);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
  // Four keys give three notes: Down to 0, End to 4, nothing for Down at the end, Up to 3.
  EXPECT_EQ(CommandCodes(list), (std::vector<WORD>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
  // A letter picks the next entry that begins with it.
  SendMessage(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(u"Zulu"));
  // The selection lies below the new entry at 1, so the search has to run past the end and round
  // to the top. The lower case letter also has to match "Zulu".
  SendMessage(list, WM_CHAR, u'z', 0);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(ListBoxTest, OwnerDrawVariableAsksTheOwnerForEachHeightAndDrawing) {
  // Set before the list is made, because the owner is asked for heights while the entries are
  // being added.
  SetMeasure([](const MEASUREITEMSTRUCT& m) { return m.itemID == 1 ? 50u : 20u; });
  HWND list = MakeList(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 3);
  const auto measures = NotesOf(WM_MEASUREITEM);
  ASSERT_EQ(measures.size(), 3u);
  RECT second{};
  SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  // Entry 0 takes 20 pixels, so entry 1 runs from 20 to 20 + 50 = 70.
  EXPECT_EQ(second.top, 20);
  EXPECT_EQ(second.bottom, 70);
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 1, 0), 50);
  Drawn().clear();
  // The list's top is at 10 and it has no border, so this is 60 in the client area, inside entry
  // 1's span of 20 to 70. With equal heights of 20 the same point would fall in another entry.
  Tap(POINT{50, 10 + 60});
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  // The tap may cause several drawings, of other entries or states too. Each must name this list,
  // but only one has to show entry 1 selected at its own height.
  bool drew_selected = false;
  for (const DRAWITEMSTRUCT& d : Drawn()) {
    EXPECT_EQ(d.CtlType, ODT_LISTBOX);
    EXPECT_EQ(d.CtlID, static_cast<UINT>(kListId));
    if (d.itemID == 1 && (d.itemState & ODS_SELECTED)) {
      drew_selected = true;
      EXPECT_EQ(d.rcItem.bottom - d.rcItem.top, 50);
    }
  }
  EXPECT_TRUE(drew_selected);
}

TEST_F(ListBoxTest, FixedOwnerDrawMeasuresOnce) {
  SetMeasure([](const MEASUREITEMSTRUCT&) { return 30u; });
  HWND list = MakeList(LBS_OWNERDRAWFIXED, 4);
  // One answer serves all four entries, since they share a height.
  EXPECT_EQ(NotesOf(WM_MEASUREITEM).size(), 1u);
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 30);
  RECT third{};
  SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
  // Two entries of 30 lie above index 2.
  EXPECT_EQ(third.top, 60);
  // Without LBS_HASSTRINGS the "string" is the entry's data.
  SendMessage(list, LB_ADDSTRING, 0, 0x55AA);
  // MakeList added four rows, so the new entry has index 4.
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 4, 0), 0x55AA);
}

TEST_F(ListBoxTest, LongListShowsItsBarAndScrollsByBarAndTopIndex) {
  HWND list = MakeList(LBS_NOTIFY | WS_VSCROLL, 3);
  RECT client{};
  GetClientRect(list, &client);
  EXPECT_EQ(client.right, 200);  // three entries fit: no bar
  EXPECT_FALSE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
  // Brings the count from 3 to 30, more than the 200 pixels can show.
  for (int i = 3; i < 30; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"more"));
  Pump();
  GetClientRect(list, &client);
  EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
  // The range runs over entry indexes, so 30 entries end at 29.
  EXPECT_EQ(info.nMax, 29);
  EXPECT_GT(info.nPage, 0u);
  EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 5, 0), LB_OKAY);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 5);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 5);
  RECT fifth{};
  SendMessage(list, LB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&fifth));
  // Entry rectangles move with the scrolling: the entry at the top index starts at 0 in the client
  // area.
  EXPECT_EQ(fifth.top, 0);
  // A tap on the bar's lower arrow scrolls one entry.
  const RECT list_rect = ScreenRectOf(list);
  // Three pixels in from the lower right corner falls on the arrow button at the bar's foot.
  Tap(POINT{list_rect.right - 3, list_rect.bottom - 3});
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 6);
  // Keys keep the selection in view.
  SetFocus(list);
  Key(VK_END);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 29);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), SendMessage(list, LB_GETTOPINDEX, 0, 0));
  RECT last{};
  SendMessage(list, LB_GETITEMRECT, 29, reinterpret_cast<LPARAM>(&last));
  // The last entry must be fully visible yet not at the top, so the list scrolls only as far as
  // needed and still shows entries above it. The client rectangle read after the bar appeared
  // still holds here.
  EXPECT_LE(last.bottom, client.bottom);
  EXPECT_GT(last.top, 0);
}

}  // namespace
}  // namespace ce::controls::testing
