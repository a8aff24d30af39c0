// The list view: a report list with check boxes driven by pen and keys, an owner-data list of
// 10,000 rows that asks only for the rows it shows, owner-drawn rows of two heights, icon view.
#include <algorithm>
#include <set>
#include <string>

#include "view_test_host.h"

namespace ce::controls::testing {
namespace {

// The owner-drawn test expects this same id back as CtlID.
constexpr int kListId = 1108;
constexpr RECT kListRect{10, 10, 250, 310};

// The helpers reach the list through window messages alone, so the tests see what a program using
// the control would see. Rectangles come back in client coordinates and need ToScreen before the
// pen can use them.
class ListViewTest : public ViewTest {
 protected:
  // A column 150 wide is added in each case, even for lists without a header; as the first column
  // it must get index 0.
  HWND MakeList(DWORD style) {
    HWND list = MakeView(WC_LISTVIEW, style, kListRect, kListId);
    LVCOLUMN column{LVCF_WIDTH | LVCF_TEXT, LVCFMT_LEFT, 150, const_cast<LPWSTR>(u"Name"), 0, 0};
    EXPECT_EQ(SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column)), 0);
    return list;
  }
  // Each text ends in a single character counted up from '0', so counts up to 10 give digits. The
  // item data is 100 + i, which lets a test recognise an item after its index has changed. The
  // function returns void because ASSERT_EQ needs that.
  static void AddItems(HWND list, int count) {
    for (int i = 0; i < count; ++i) {
      const std::u16string text = u"Item " + std::u16string(1, static_cast<char16_t>(u'0' + i));
      LVITEM item{LVIF_TEXT | LVIF_PARAM, i, 0, 0, 0, const_cast<LPWSTR>(text.c_str()), 0, 0, 100 + i, 0};
      ASSERT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)), i);
    }
    Pump();
  }
  static RECT ItemRect(HWND list, int index, int part = LVIR_BOUNDS) {
    // The part to measure travels in the left field and is replaced by the result.
    RECT rect{part, 0, 0, 0};
    EXPECT_TRUE(SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)));
    return rect;
  }
  static UINT State(HWND list, int index, UINT mask) {
    return static_cast<UINT>(SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask));
  }
  // The zeroed record leaves iSubItem at 0, so this reads the first column. In an owner-data list
  // the text has to come from the parent's answer.
  static std::u16string Text(HWND list, int index) {
    char16_t buffer[64] = {};
    LVITEM item{};
    item.pszText = buffer;
    item.cchTextMax = 64;
    SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return buffer;
  }
  static int Top(HWND list) { return static_cast<int>(SendMessage(list, LVM_GETTOPINDEX, 0, 0)); }
};

TEST_F(ListViewTest, CheckBoxesToggleByPenAndSpaceAndTellTheParent) {
  HWND list = MakeList(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER);
  // The first value is the mask of styles to change and the second their new setting, so both must
  // name the two styles to switch them on.
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
              LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  AddItems(list, 5);
  // With check boxes on, a new item starts with state image 1, unchecked; 2 is checked.
  EXPECT_EQ(State(list, 2, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  // Inserting may have told the parent things too. Clearing here makes the first record below
  // belong to the tap.
  ToldList().clear();

  // A tap on the box at the row's left checks it, selects and focuses the row, then clicks.
  const RECT row = ToScreen(list, ItemRect(list, 2));
  // Eight pixels in from the row's left edge lands on the check box, not on the text.
  Tap(POINT{row.left + 8, (row.top + row.bottom) / 2});
  EXPECT_EQ(State(list, 2, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
  EXPECT_EQ(State(list, 2, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTIONMARK, 0, 0), 2);
  const auto changed = ToldOf(LVN_ITEMCHANGED);
  ASSERT_FALSE(changed.empty());
  // The first change reported must be the check box going from image 1 to 2, ahead of any record
  // for selection or focus. Its lParam is 102, the item data of row 2.
  EXPECT_EQ(changed.front().list.iItem, 2);
  EXPECT_EQ(changed.front().list.uChanged, LVIF_STATE);
  EXPECT_EQ(changed.front().list.uOldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
  EXPECT_EQ(changed.front().list.uNewState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
  EXPECT_EQ(changed.front().list.lParam, 102);
  const auto clicks = ToldOf(NM_CLICK);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks.front().list.iItem, 2);

  // Down moves the single selection; Space checks the new row; the parent sees the keys first.
  ToldList().clear();
  Key(VK_DOWN);
  // A start of -1 searches from the first item, so the answer is the lowest selected row.
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 3);
  EXPECT_EQ(State(list, 2, LVIS_SELECTED), 0u);
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  Key(VK_SPACE);
  EXPECT_EQ(State(list, 3, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
  const auto keys = ToldOf(LVN_KEYDOWN);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].key, VK_DOWN);
  EXPECT_EQ(keys[1].key, VK_SPACE);

  // The selected row is highlighted across the whole row; its neighbours are not.
  const RECT selected = ToScreen(list, ItemRect(list, 3));
  const RECT other = ToScreen(list, ItemRect(list, 1));
  // The probes sit near the right edge, clear of the short item text, and so read the row's
  // background.
  EXPECT_TRUE(SameColour(PaintedPixel(POINT{selected.right - 4, selected.top + 2}), GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_TRUE(SameColour(PaintedPixel(POINT{other.right - 4, other.top + 2}), GetSysColor(COLOR_WINDOW)));

  // Setting a state by message: the check state image and the selection.
  LVITEM uncheck{};
  // The mask limits the change to the state image bits; selection and focus are left out of it.
  uncheck.stateMask = LVIS_STATEIMAGEMASK;
  uncheck.state = INDEXTOSTATEIMAGEMASK(1);
  EXPECT_TRUE(SendMessage(list, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&uncheck)));
  EXPECT_EQ(State(list, 3, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
}

TEST_F(ListViewTest, ItemMessagesFindAndEditItems) {
  HWND list = MakeList(LVS_REPORT | LVS_SINGLESEL);
  AddItems(list, 4);
  LVCOLUMN second{LVCF_WIDTH | LVCF_TEXT, LVCFMT_LEFT, 60, const_cast<LPWSTR>(u"Size"), 0, 1};
  EXPECT_EQ(SendMessage(list, LVM_INSERTCOLUMN, 1, reinterpret_cast<LPARAM>(&second)), 1);
  LVITEM sub{};
  // For LVM_SETITEMTEXT the row goes in the message and the column in iSubItem.
  sub.iSubItem = 1;
  sub.pszText = const_cast<LPWSTR>(u"12 KB");
  EXPECT_TRUE(SendMessage(list, LVM_SETITEMTEXT, 1, reinterpret_cast<LPARAM>(&sub)));

  // The lower-case text still finds "Item 2", so the comparison ignores case.
  LVFINDINFO by_text{LVFI_STRING, u"item 2", 0, {}, 0};
  EXPECT_EQ(SendMessage(list, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&by_text)), 2);
  // Without LVFI_WRAP the search does not come round to row 2 again and ends at the last item.
  EXPECT_EQ(SendMessage(list, LVM_FINDITEM, 2, reinterpret_cast<LPARAM>(&by_text)), -1);  // the search starts after
  LVFINDINFO by_param{LVFI_PARAM, nullptr, 103, {}, 0};
  EXPECT_EQ(SendMessage(list, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&by_param)), 3);
  // "Item" is just the start of each text. Without LVFI_PARTIAL the whole text must match, so
  // nothing is found.
  LVFINDINFO missing{LVFI_STRING, u"Item", 0, {}, 0};
  EXPECT_EQ(SendMessage(list, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&missing)), -1);

  char16_t buffer[32] = {};
  // Here the record itself names row 1 and column 1, and the message's own index stays 0.
  LVITEM get{LVIF_TEXT | LVIF_PARAM, 1, 1, 0, 0, buffer, 32, 0, 0, 0};
  EXPECT_TRUE(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get)));
  EXPECT_EQ(std::u16string(buffer), u"12 KB");
  // One call changes text, image and item data together. No image list is set in this test, so
  // image 4 is just a number to be stored and read back.
  LVITEM set{LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE, 1, 0, 0, 0, const_cast<LPWSTR>(u"Renamed"), 0, 4, 77, 0};
  EXPECT_TRUE(SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&set)));
  // The buffer still holds "12 KB", so finding "Renamed" in it shows that the text was really read
  // again.
  LVITEM read{LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE, 1, 0, 0, 0, buffer, 32, 0, 0, 0};
  EXPECT_TRUE(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&read)));
  EXPECT_EQ(std::u16string(buffer), u"Renamed");
  EXPECT_EQ(read.iImage, 4);
  EXPECT_EQ(read.lParam, 77);

  // Deleting moves the selection mark with its item; out-of-range calls fail.
  SendMessage(list, LVM_SETSELECTIONMARK, 0, 3);
  // Removing row 0 moves every later item up by one: the mark goes from 3 to 2, and the renamed
  // item from 1 to 0.
  EXPECT_TRUE(SendMessage(list, LVM_DELETEITEM, 0, 0));
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTIONMARK, 0, 0), 2);
  EXPECT_EQ(Text(list, 0), u"Renamed");
  // Three items are left, so index 9 lies past the end.
  EXPECT_FALSE(SendMessage(list, LVM_DELETEITEM, 9, 0));
  // The comma expression sets the index to 9 first and then passes the same record.
  EXPECT_FALSE(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&(read.iItem = 9, read))));
  EXPECT_TRUE(SendMessage(list, LVM_DELETECOLUMN, 1, 0));
  EXPECT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, 0, 120));
  EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 120);
  ToldList().clear();
  EXPECT_TRUE(SendMessage(list, LVM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0);
  // Emptying the list sends one notice for the whole list, whatever the number of items.
  EXPECT_EQ(ToldOf(LVN_DELETEALLITEMS).size(), 1u);
}

TEST_F(ListViewTest, OwnerDataListAsksOnlyForTheRowsItPaints) {
  HWND list = MakeList(LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SINGLESEL);
  // The answer lives outside the hook because pszText points into it after the hook returns. Each
  // new question overwrites it.
  std::u16string answer;
  // The hook is in place before the count is set, so the first paint already finds someone to ask.
  Hooks().list_display = [&](NMLVDISPINFO& info) {
    if (info.item.mask & LVIF_TEXT) {
      const std::string number = std::to_string(info.item.iItem);
      answer = u"Row " + std::u16string(number.begin(), number.end());
      info.item.pszText = answer.data();
    }
  };
  SendMessage(list, LVM_SETITEMCOUNT, 10000, 0);
  UpdateWindow(list);
  Pump();
  const int per_page = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
  ASSERT_GT(per_page, 3);
  // A set counts a row once, however many questions were asked about it. It is built from the
  // records present at the time of the call.
  const auto asked = [] {
    std::set<int> rows;
    for (const Told& t : ToldOf(LVN_GETDISPINFO)) rows.insert(t.list.iItem);
    return rows;
  };
  std::set<int> rows = asked();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(*rows.begin(), 0);
  EXPECT_LE(*rows.rbegin(), per_page);  // the visible rows and at most one partly shown
  EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 10000);
  // A row far outside the view can still be read. The set above was taken before this, so the
  // question does not disturb it.
  EXPECT_EQ(Text(list, 4321), u"Row 4321");

  // End goes to the last row: the list scrolls there and asks only for what it then shows.
  SetFocus(list);
  // Earlier questions are dropped so that the sets below describe the jump to the end alone.
  ToldList().clear();
  Key(VK_END);
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED | LVNI_FOCUSED), 9999);
  // The last row sits at the bottom of a full page: with 15 rows to a page the top is 9985 and the
  // last row 9999.
  EXPECT_EQ(Top(list), 10000 - per_page);
  rows = asked();
  ASSERT_FALSE(rows.empty());
  // One row of slack is allowed above the top, matching the one extra row allowed in the count.
  EXPECT_GE(*rows.begin(), 10000 - per_page - 1);
  EXPECT_LE(rows.size(), static_cast<std::size_t>(per_page + 1));

  // A drag of the pen upwards by three rows scrolls three rows down, and the lift is no click.
  Key(VK_HOME);
  ASSERT_EQ(Top(list), 0);
  // Starting on row 5 leaves room to move up three rows and still be inside the list.
  const RECT row = ToScreen(list, ItemRect(list, 5));
  const int height = row.bottom - row.top;
  // A subclass sees the end of the drag as the end of a scroll.
  static std::vector<WORD> scroll_codes;
  // A window procedure cannot carry captures, so the lambda reaches these two through static
  // storage. The codes are cleared because static values would outlast one run of the test.
  static WNDPROC list_proc = nullptr;
  scroll_codes.clear();
  // The plus sign turns the lambda into a plain function pointer. The call returns the former
  // procedure, to which every message is passed on, so the list keeps working under the subclass.
  list_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(
      +[](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg == WM_VSCROLL) scroll_codes.push_back(LOWORD(wp));
        return CallWindowProc(list_proc, hwnd, msg, wp, lp);
      })));
  ToldList().clear();
  PenDown(CentreOf(row));
  // The drag comes in two moves, one row and then three rows from the start. The distance is
  // measured from where the pen went down, so the top becomes 3 and not 4.
  PenMove(POINT{CentreOf(row).x, CentreOf(row).y - height});
  PenMove(POINT{CentreOf(row).x, CentreOf(row).y - 3 * height});
  PenUp(POINT{CentreOf(row).x, CentreOf(row).y - 3 * height});
  EXPECT_EQ(Top(list), 3);
  EXPECT_TRUE(ToldOf(NM_CLICK).empty());
  // One code and no other: the drag itself must not show up as line or page scrolls.
  EXPECT_EQ(scroll_codes, (std::vector<WORD>{SB_ENDSCROLL}));

  // The bar: a tap on its lower arrow scrolls one row; a page down message scrolls a page.
  RECT window{};
  GetWindowRect(list, &window);
  // The bar lies outside the client area, so its arrow is found from the window's corner, half an
  // arrow's size inwards.
  Tap(POINT{window.right - GetSystemMetrics(SM_CXVSCROLL) / 2 - 1, window.bottom - GetSystemMetrics(SM_CYVSCROLL) / 2 - 1});
  EXPECT_EQ(Top(list), 4);
  SendMessage(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  // A page leaves one row in common with the page before: from 4, with 15 rows to a page, the top
  // becomes 18.
  EXPECT_EQ(Top(list), 4 + per_page - 1);
  // Dragging the bar's thumb to the middle of its track shows the middle of the list.
  SendMessage(list, LVM_ENSUREVISIBLE, 0, FALSE);
  const int bar_x = window.right - GetSystemMetrics(SM_CXVSCROLL) / 2 - 1;
  const int thumb_y = window.top + GetSystemMetrics(SM_CYVSCROLL) + 4;
  PenDown(POINT{bar_x, thumb_y});
  PenMove(POINT{bar_x, (window.top + window.bottom) / 2});
  PenMove(POINT{bar_x, (window.top + window.bottom) / 2 + 1});
  PenUp(POINT{bar_x, (window.top + window.bottom) / 2 + 1});
  // The range is wide because the window is 300 pixels high for 10,000 rows, so one pixel of the
  // track stands for more than 30 rows.
  EXPECT_GT(Top(list), 3000);
  EXPECT_LT(Top(list), 7000);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), Top(list));
  SendMessage(list, LVM_ENSUREVISIBLE, 9000, FALSE);
  // A row below the view is brought in as the last full one: with 15 rows to a page, 8986 to 9000
  // are shown.
  EXPECT_EQ(Top(list), 9000 - per_page + 1);

  // Clearing every selection of an owner-data list is one change for the parent.
  ToldList().clear();
  LVITEM clear{};
  clear.stateMask = LVIS_SELECTED;
  // Index -1 addresses every item. The state is zero and the mask names selection, so just that
  // bit is cleared.
  EXPECT_TRUE(SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear)));
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1);
  const auto cleared = ToldOf(LVN_ITEMCHANGED);
  ASSERT_EQ(cleared.size(), 1u);
  // The single record carries -1 as well, so the parent must read it as a change to all items.
  EXPECT_EQ(cleared.front().list.iItem, -1);

  // A hundred times as many rows cost a repaint no more questions.
  SendMessage(list, LVM_SETITEMCOUNT, 1000000, 0);
  SendMessage(list, LVM_ENSUREVISIBLE, 999999, FALSE);
  // Clearing after the scroll leaves the questions of the forced repaint alone to be counted.
  ToldList().clear();
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  rows = asked();
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(*rows.begin(), 1000000 - per_page - 1);
  EXPECT_LE(rows.size(), static_cast<std::size_t>(per_page + 1));
}

TEST_F(ListViewTest, OwnerDrawnRowsTakeTheHeightsTheParentAsks) {
  // The item data is 100 + i, so odd data means an odd row. The hook is set before the list
  // exists, since heights are asked for as rows come in.
  Hooks().measure = [](const MEASUREITEMSTRUCT& measure) { return measure.itemData % 2 ? 45u : 30u; };
  std::vector<DRAWITEMSTRUCT> drawn;
  Hooks().draw = [&](const DRAWITEMSTRUCT& draw) {
    // The records are copies kept for later checks. The device context in them is good just during
    // the call, so afterwards the plain values alone are read.
    drawn.push_back(draw);
    FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush((draw.itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  };
  HWND list = MakeList(LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  AddItems(list, 6);  // item data 100..105: even rows 30 high, odd rows 45
  // Each top must equal the bottom before it: 0, 30, 75, 105, 150 and 180. The first is 0 because
  // this list has neither header nor border.
  int y = 0;
  for (int i = 0; i < 6; ++i) {
    const RECT rect = ItemRect(list, i);
    EXPECT_EQ(rect.top, y) << i;
    EXPECT_EQ(rect.bottom - rect.top, i % 2 ? 45 : 30) << i;
    y = rect.bottom;
  }
  UpdateWindow(list);
  ASSERT_FALSE(drawn.empty());
  for (const DRAWITEMSTRUCT& draw : drawn) {
    EXPECT_EQ(draw.CtlType, ODT_LISTVIEW);
    EXPECT_EQ(draw.CtlID, static_cast<UINT>(kListId));
    EXPECT_EQ(draw.rcItem.bottom - draw.rcItem.top, draw.itemData % 2 ? 45 : 30);
  }

  // The pen picks by the real heights: a point low in the tall row 3.
  const RECT tall = ToScreen(list, ItemRect(list, 3));
  LVHITTESTINFO hit{};
  // Row 3 spans 105 to 150, so the point is at 147. Dividing by an even height of 30 would give
  // row 4, so the hit shows that the real heights are added up.
  hit.pt = POINT{20, ItemRect(list, 3).bottom - 3};
  EXPECT_EQ(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 3);
  // LVHT_ONITEM joins several flags, and one of them is enough.
  EXPECT_NE(hit.flags & LVHT_ONITEM, 0u);
  // Earlier drawings of row 3 show it unselected. Without clearing them the search below would
  // find one of those first.
  drawn.clear();
  Tap(POINT{tall.left + 20, tall.bottom - 3});
  EXPECT_EQ(State(list, 3, LVIS_SELECTED), LVIS_SELECTED);
  const auto selected = std::find_if(drawn.begin(), drawn.end(), [](const DRAWITEMSTRUCT& d) { return d.itemID == 3; });
  ASSERT_NE(selected, drawn.end());
  EXPECT_NE(selected->itemState & ODS_SELECTED, 0u);
  EXPECT_EQ(selected->itemData, 103u);
  EXPECT_TRUE(SameColour(PaintedPixel(POINT{tall.right - 3, tall.bottom - 2}), GetSysColor(COLOR_HIGHLIGHT)));
  // Two pixels above the tall row is row 2, which must have stayed unselected.
  EXPECT_TRUE(SameColour(PaintedPixel(POINT{tall.right - 3, tall.top - 2}), GetSysColor(COLOR_WINDOW)));
}

TEST_F(ListViewTest, DoubleTapTellsTheParentAndRedrawItemsRepaints) {
  HWND list = MakeList(LVS_REPORT | LVS_SINGLESEL);
  AddItems(list, 3);
  const POINT at = CentreOf(ToScreen(list, ItemRect(list, 1)));
  // Both taps fall on the same point, as a double click needs, and together they must give one
  // NM_DBLCLK.
  Tap(at);
  Tap(at);
  const auto doubles = ToldOf(NM_DBLCLK);
  ASSERT_EQ(doubles.size(), 1u);
  EXPECT_EQ(doubles.front().list.iItem, 1);
  // The two numbers are the first and last row, both included.
  EXPECT_TRUE(SendMessage(list, LVM_REDRAWITEMS, 0, 2));
  LVHITTESTINFO below{};
  // The point is inside the list but below its three rows, so the answer is no item rather than a
  // place outside the window.
  below.pt = POINT{20, 250};
  EXPECT_EQ(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&below)), -1);
  EXPECT_EQ(below.flags, LVHT_NOWHERE);
}

TEST_F(ListViewTest, IconViewLaysItemsOutInCellsAndOwnsItsImageListsUnlessShared) {
  constexpr RECT kWide{10, 10, 470, 400};
  HWND list = MakeView(WC_LISTVIEW, LVS_ICON | LVS_SINGLESEL, kWide, kListId);
  HIMAGELIST images = ImageList_Create(32, 32, ILC_MASK | ILC_COLOR16, 4, 4);
  SendMessage(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
  AddItems(list, 7);
  const RECT first = ItemRect(list, 0);
  const RECT second = ItemRect(list, 1);
  EXPECT_EQ(second.top, first.top);
  EXPECT_EQ(second.left, first.right);
  // The number of cells in a line follows from the 460 pixels of width. Cells 80 wide would give
  // 5, so item 5 would begin the second line. The check against 7 makes sure that a second line
  // exists.
  const int across = (kWide.right - kWide.left) / (first.right - first.left);
  ASSERT_LT(across, 7);
  EXPECT_EQ(ItemRect(list, across).top, first.bottom);
  Tap(CentreOf(ToScreen(list, ItemRect(list, 0))));
  Key(VK_RIGHT);
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
  Key(VK_DOWN);
  // Down keeps the column and adds one line's worth of items: with 5 across it goes from 1 to 6,
  // the last of the seven.
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1 + across);
  DestroyWindow(list);
  // No image was ever added, so a count of 0 would also fit a living list. The error code, read
  // straight after the call, is what shows that the handle is gone.
  EXPECT_EQ(ImageList_GetImageCount(images), 0);  // gone with the list
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  HIMAGELIST shared = ImageList_Create(16, 16, ILC_MASK, 1, 1);
  // LVS_SHAREIMAGELISTS leaves the image list with the caller, so it must outlive the window and
  // destroying it here must succeed.
  HWND sharing = MakeView(WC_LISTVIEW, LVS_REPORT | LVS_SHAREIMAGELISTS, kListRect, kListId);
  SendMessage(sharing, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(shared));
  DestroyWindow(sharing);
  EXPECT_TRUE(ImageList_Destroy(shared));
}

TEST(CommonControls, InitCommonControlsExChecksItsRecord) {
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
  EXPECT_TRUE(InitCommonControlsEx(&init));
  // The size field tells the function which record it was given. Three bytes cannot hold the two
  // fields, so the call is refused though the classes are unchanged.
  init.dwSize = 3;
  EXPECT_FALSE(InitCommonControlsEx(&init));
  InitCommonControls();
}

}  // namespace
}  // namespace ce::controls::testing
