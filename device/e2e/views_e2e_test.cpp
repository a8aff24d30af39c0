// The list views and the tree view on a headless device, driven as a person would: a report list
// with check boxes is picked and checked by pen and keys and shows its selected row highlighted;
// an owner-data list of 10,000 rows is scrolled by pen, scroll bar and keys and asks only for the
// rows it shows; owner-drawn rows come at the heights their parent asked; a tree reads a branch
// only when it first opens.
#include <algorithm>

#include "commctrl.h"
#include "probe_device.h"
#include "probe_ids.h"

namespace e2e {
namespace {

constexpr int kDataRows = 10'000;
constexpr COLORREF kDrawnEven = RGB(200, 40, 40);
constexpr COLORREF kDrawnOdd = RGB(40, 160, 40);
constexpr COLORREF kDrawnSelected = RGB(40, 40, 200);
// A state as LVM_GETITEMSTATE gives it: the check box's image and the selection.
constexpr long kUnchecked = INDEXTOSTATEIMAGEMASK(1);
constexpr long kChecked = INDEXTOSTATEIMAGEMASK(2);
constexpr long kPicked = LVIS_SELECTED | LVIS_FOCUSED;
constexpr int kBorder = 1;  // WS_BORDER

std::string StateLine(int id, int item, long state) {
  return "state " + std::to_string(id) + " " + std::to_string(item) + " " + std::to_string(state);
}

class ViewsE2eTest : public ProbeDeviceTest {
 protected:
  void SetUp() override {
    ProbeDeviceTest::SetUp();
    if (HasFatalFailure()) return;
    RunProbe("views", "Views");
  }
  RECT Row(int id, int index) const { return Reported("row " + std::to_string(id), index); }
  COLORREF Highlight() const {
    const auto lines = NumberLines("highlight");
    if (lines.empty() || lines[0].size() != 3) return CLR_INVALID;
    return RGB(lines[0][0], lines[0][1], lines[0][2]);
  }
  // The last logged line of `prefix` whose numbers start with `first`.
  std::vector<long> Last(const std::string& prefix, long first) const {
    std::vector<long> found;
    for (const auto& numbers : NumberLines(prefix))
      if (!numbers.empty() && numbers[0] == first) found = numbers;
    return found;
  }
  struct Paint {
    long asked = 0, lowest = 0, highest = 0, top = 0;
  };
  std::vector<Paint> Paints(std::size_t from = 0) const {
    std::vector<Paint> paints;
    for (const auto& n : NumberLines("paint", from))
      if (n.size() == 4) paints.push_back(Paint{n[0], n[1], n[2], n[3]});
    return paints;
  }
};

TEST_F(ViewsE2eTest, ReportListIsPickedAndCheckedByPenAndKeysAndHighlightsThePickedRow) {
  const COLORREF highlight = Highlight();
  ASSERT_NE(highlight, CLR_INVALID);
  const RECT first = Row(IDC_REPORT, 0);
  const RECT third = Row(IDC_REPORT, 2);
  ASSERT_GT(third.bottom, third.top);
  ASSERT_EQ(third.top, first.bottom + (first.bottom - first.top)) << "rows of one height, one under the other";

  // A tap on the row, clear of its check box, picks it: the whole row turns the highlight colour
  // from its top to its bottom (inside the focus rectangle on its edge), the rows around it stay
  // as they were.
  const RECT list = Reported("window", IDC_REPORT);
  const int x = list.right - 12;
  ASSERT_TRUE(device().Tap(POINT{x, Centre(third).y}));
  EXPECT_TRUE(LogHas(StateLine(IDC_REPORT, 2, kUnchecked | kPicked)));
  EXPECT_TRUE(LogHas("click 1201 2"));
  EXPECT_TRUE(ScreenShows([&](const Image& shot) {
    return Near(shot.At(x, third.top + 1), highlight) && Near(shot.At(x, third.bottom - 2), highlight) &&
           Near(shot.At(third.left + 1, third.top + 1), highlight) && IsLight(shot.At(x, third.top - 1)) &&
           IsLight(shot.At(x, third.bottom)) && IsLight(shot.At(x, Centre(first).y));
  }));

  // A tap on the fifth row's box ticks it and picks that row instead.
  const auto box = Last("check 1201", 4);
  ASSERT_EQ(box.size(), 3u);
  const int box_x = static_cast<int>(box[1]);
  const int box_y = static_cast<int>(box[2]);
  // Inside the box's frame, where the tick's strokes run.
  const RECT inside{box_x - 7, box_y - 7, box_x + 7, box_y + 7};
  ASSERT_TRUE(ScreenShows([&](const Image& shot) { return !AnyDark(shot, inside); }));
  std::size_t from = LogLines().size();
  ASSERT_TRUE(device().Tap(POINT{box_x, box_y}));
  EXPECT_TRUE(LogHas(StateLine(IDC_REPORT, 4, kChecked | kPicked), from));
  EXPECT_TRUE(LogHas(StateLine(IDC_REPORT, 2, kUnchecked), from));
  EXPECT_TRUE(ScreenShows([&](const Image& shot) {
    return AnyDark(shot, inside) && IsLight(shot.At(x, Centre(third).y)) && Near(shot.At(x, box_y), highlight);
  }));

  // Down moves the pick to the last row, Space ticks its box; the list says which key came.
  from = LogLines().size();
  ASSERT_TRUE(device().Key("down"));
  EXPECT_TRUE(LogHas("key 1201 " + std::to_string(VK_DOWN), from));
  EXPECT_TRUE(LogHas(StateLine(IDC_REPORT, 5, kUnchecked | kPicked), from));
  EXPECT_TRUE(LogHas(StateLine(IDC_REPORT, 4, kChecked), from)) << "the fourth keeps its tick";
  ASSERT_TRUE(device().Key("space"));
  EXPECT_TRUE(LogHas(StateLine(IDC_REPORT, 5, kChecked | kPicked), from));
}

TEST_F(ViewsE2eTest, OwnerDataListAsksOnlyForTheRowsItShowsWhereverItIsScrolled) {
  const RECT list = Reported("window", IDC_DATA);
  const RECT row = Row(IDC_DATA, 0);
  const int height = row.bottom - row.top;
  ASSERT_GT(height, 0);
  // The rows that fit, and one cut off at the bottom.
  const long shown = (list.bottom - list.top - 2 * kBorder + height - 1) / height;
  const auto cheap = [&](const Paint& p) { return p.asked <= shown && p.lowest >= p.top && p.highest < p.top + shown; };
  ASSERT_TRUE(WaitFor([&] { return !Paints().empty(); }));
  for (const Paint& p : Paints()) EXPECT_TRUE(cheap(p)) << p.asked << " rows asked from " << p.lowest;
  EXPECT_EQ(Paints().front().lowest, 0);

  // Dragged up by the pen, the rows follow it.
  std::size_t from = LogLines().size();
  const int x = (list.left + list.right) / 2 - 20;
  ASSERT_TRUE(device().Drag(x, list.bottom - 10, x, list.top + 10, 300));
  ASSERT_TRUE(WaitFor([&] { return !Paints(from).empty() && Paints(from).back().top > 0; }));
  for (const Paint& p : Paints(from)) EXPECT_TRUE(cheap(p)) << p.asked << " rows asked from " << p.lowest;

  // The scroll bar's thumb dragged to the bottom shows the last rows, painted as cheaply.
  const auto metrics = NumberLines("metrics");
  ASSERT_FALSE(metrics.empty());
  ASSERT_EQ(metrics[0].size(), 2u);
  const int bar_width = static_cast<int>(metrics[0][0]);
  const int arrow = static_cast<int>(metrics[0][1]);
  const int bar_x = list.right - kBorder - bar_width / 2;
  from = LogLines().size();
  ASSERT_TRUE(device().Drag(bar_x, list.top + kBorder + arrow + 3, bar_x, list.bottom - kBorder - arrow + 20, 300));
  ASSERT_TRUE(WaitFor([&] { return !Paints(from).empty() && Paints(from).back().top >= kDataRows - shown; }));
  const auto deep = Paints(from);
  for (const Paint& p : deep) EXPECT_TRUE(cheap(p)) << p.asked << " rows asked from " << p.lowest;
  EXPECT_EQ(deep.back().highest, kDataRows - 1);
  EXPECT_LE(deep.back().asked, Paints().front().asked + 1) << "a paint at the end costs what one at the start does";

  // A tap picks one of the last rows; Home goes back to the first row and shows it picked.
  const RECT last_row{row.left, list.bottom - kBorder - height - height / 2, row.right,
                      list.bottom - kBorder - height / 2};
  from = LogLines().size();
  ASSERT_TRUE(device().Tap(Centre(last_row)));
  ASSERT_TRUE(WaitFor([&] { return !NumberLines("click 1202", from).empty(); }));
  EXPECT_GT(NumberLines("click 1202", from).back().at(0), kDataRows - shown - 1);
  from = LogLines().size();
  ASSERT_TRUE(device().Key("home"));
  EXPECT_TRUE(LogHas(StateLine(IDC_DATA, 0, kPicked), from));
  ASSERT_TRUE(WaitFor([&] { return !Paints(from).empty() && Paints(from).back().top == 0; }));
  // The label's highlight runs to the end of the column, left of the scroll bar.
  const COLORREF highlight = Highlight();
  const int label_x = list.right - kBorder - bar_width - 12;
  EXPECT_TRUE(ScreenShows([&](const Image& shot) {
    return Near(shot.At(label_x, Centre(row).y), highlight) && IsLight(shot.At(label_x, row.bottom + height / 2));
  }));
}

TEST_F(ViewsE2eTest, OwnerDrawnRowsComeAtTheHeightsAskedAndShowTheirPick) {
  ASSERT_TRUE(WaitFor([&] { return Last("drawn", 2).size() == 3; }));
  const auto measured = Numbers("measure");
  for (int item = 0; item < 8; ++item)
    EXPECT_NE(std::find(measured.begin(), measured.end(), item), measured.end()) << "row " << item << " measured";
  const auto first = Last("drawn", 0);
  const auto second = Last("drawn", 1);
  const auto third = Last("drawn", 2);
  EXPECT_EQ(first[2] - first[1], 30);
  EXPECT_EQ(second[2] - second[1], 45);
  EXPECT_EQ(third[2] - third[1], 30);
  EXPECT_EQ(second[1], first[2]);
  EXPECT_EQ(third[1], second[2]);

  const RECT list = Reported("window", IDC_DRAWN);
  const int x = (list.left + list.right) / 2;
  const int top0 = static_cast<int>(first[1]);
  const int top1 = static_cast<int>(second[1]);
  const int top2 = static_cast<int>(third[1]);
  EXPECT_TRUE(ScreenShows([&](const Image& shot) {
    return Near(shot.At(x, top0), kDrawnEven) && Near(shot.At(x, top1 - 1), kDrawnEven) &&
           Near(shot.At(x, top1), kDrawnOdd) && Near(shot.At(x, top2 - 1), kDrawnOdd) &&
           Near(shot.At(x, top2), kDrawnEven);
  }));

  // The tall row picked by a tap, then the one under it by Down.
  ASSERT_TRUE(device().Tap(POINT{x, top1 + 30}));
  EXPECT_TRUE(LogHas(StateLine(IDC_DRAWN, 1, kPicked)));
  EXPECT_TRUE(ScreenShows([&](const Image& shot) {
    return Near(shot.At(x, top1), kDrawnSelected) && Near(shot.At(x, top2 - 1), kDrawnSelected) &&
           Near(shot.At(x, top1 - 1), kDrawnEven) && Near(shot.At(x, top2), kDrawnEven);
  }));
  ASSERT_TRUE(device().Key("down"));
  EXPECT_TRUE(LogHas(StateLine(IDC_DRAWN, 2, kPicked)));
  EXPECT_TRUE(ScreenShows([&](const Image& shot) {
    return Near(shot.At(x, top1), kDrawnOdd) && Near(shot.At(x, top2 + 29), kDrawnSelected);
  }));
}

TEST_F(ViewsE2eTest, TreeReadsABranchWhenItFirstOpensByPenOrKeys) {
  const auto documents = NumberLines("treerow Documents");
  ASSERT_EQ(documents.size(), 1u);
  ASSERT_EQ(documents[0].size(), 4u);
  const int left = static_cast<int>(documents[0][0]);
  const int text_left = static_cast<int>(documents[0][1]);
  const int top = static_cast<int>(documents[0][2]);
  const int height = static_cast<int>(documents[0][3]) - top;
  const int indent = text_left - left;
  ASSERT_GT(height, 0);
  ASSERT_GT(indent, 0);
  // Where a row's text shows: near its start (every name) or far along it (only a long name).
  const auto near = [&](int n) {
    return RECT{text_left + 2, top + n * height + 2, text_left + 30, top + (n + 1) * height - 2};
  };
  const auto far = [&](int n) {
    return RECT{text_left + 90, top + n * height + 2, text_left + 140, top + (n + 1) * height - 2};
  };
  ASSERT_TRUE(ScreenShows(
      [&](const Image& shot) { return AnyDark(shot, near(2)) && !AnyDark(shot, near(3)) && !AnyDark(shot, far(1)); }));
  EXPECT_TRUE(NumberLines("expanding").empty());

  // The button opens the branch: the parent is told first and fills it; the children show under
  // it and the other folders move down.
  const POINT button{left + indent / 2, top + height / 2};
  ASSERT_TRUE(device().Tap(button));
  EXPECT_TRUE(LogHas("expanding Documents " + std::to_string(TVE_EXPAND)));
  EXPECT_TRUE(LogHas("filled Documents 3"));
  EXPECT_TRUE(ScreenShows([&](const Image& shot) {
    return AnyDark(shot, far(1)) && AnyDark(shot, far(3)) && AnyDark(shot, near(4)) && AnyDark(shot, near(5));
  }));

  // Closed by the button and opened again by keys, the branch is not read twice.
  std::size_t from = LogLines().size();
  ASSERT_TRUE(device().Tap(button));
  EXPECT_TRUE(LogHas("expanding Documents " + std::to_string(TVE_COLLAPSE), from));
  EXPECT_TRUE(ScreenShows([&](const Image& shot) { return !AnyDark(shot, near(3)) && !AnyDark(shot, far(1)); }));
  ASSERT_TRUE(device().Key("down"));
  EXPECT_TRUE(LogHas("treesel Documents", from));
  ASSERT_TRUE(device().Key("right"));
  EXPECT_TRUE(LogHas("expanding Documents " + std::to_string(TVE_EXPAND), from));
  ASSERT_TRUE(device().Key("right"));
  EXPECT_TRUE(LogHas("treesel Documents 1", from));
  EXPECT_EQ(NumberLines("filled Documents").size(), 1u) << "read once";

  // The picked child's label shows in the highlight colour.
  const COLORREF highlight = Highlight();
  EXPECT_TRUE(ScreenShows([&](const Image& shot) {
    return Near(shot.At(text_left + indent + 1, top + height + height / 2), highlight) &&
           !Near(shot.At(text_left + 1, top + height / 2), highlight);
  }));

  // Left steps out to the parent, and Left again closes it.
  from = LogLines().size();
  ASSERT_TRUE(device().Key("left"));
  EXPECT_TRUE(LogHas("treesel Documents", from));
  ASSERT_TRUE(device().Key("left"));
  EXPECT_TRUE(LogHas("expanding Documents " + std::to_string(TVE_COLLAPSE), from));
}

}  // namespace
}  // namespace e2e
