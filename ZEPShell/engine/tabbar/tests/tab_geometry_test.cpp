#include <gtest/gtest.h>

#include "engine/pages/tab_bar_record.h"
#include "engine/tabbar/tab_geometry.h"

namespace {

TabList Tabs(int count) {
  TabList tabs;
  for (int i = 0; i < count; ++i) tabs.push_back(std::make_unique<TabEntry>());
  return tabs;
}

TEST(TabGeometryTest, SlotsAreAsWideAsTheHighlightAndWiderStripsScroll) {
  struct Case {
    int tabs;
    int highlight;
    int display;
    int total;
    int lastSlotStart;
    double ratio;
  };
  for (const Case c : {Case{4, 60, 240, 240, 180, 0}, Case{8, 60, 240, 480, 420, 240.0 / 180},
                       Case{0, 60, 240, 0, 0, 0}, Case{1, 60, 240, 60, 0, 0},
                       // a highlight as wide as the display, or wider, cannot travel: no scroll
                       Case{1, 300, 240, 300, 0, 0}, Case{3, 240, 240, 720, 480, 0}}) {
    TabList tabs = Tabs(c.tabs);
    const TabStripLayout layout = LayoutSlots(tabs, c.highlight, c.display);
    EXPECT_EQ(layout.total, c.total) << c.tabs;
    EXPECT_EQ(layout.lastSlotStart, c.lastSlotStart) << c.tabs;
    EXPECT_DOUBLE_EQ(layout.scrollRatio, c.ratio) << c.tabs;
    for (int i = 0; i < c.tabs; ++i) {
      EXPECT_EQ(tabs[i]->slotStart, i * c.highlight);
      EXPECT_EQ(tabs[i]->slotEnd, (i + 1) * c.highlight);
    }
  }
}

// Eight tabs of 60 on 240: the pen at 120 puts the highlight at 90, which scrolls the strip by 120.
TEST(TabGeometryTest, DraggedHighlightScrollsTheStripAcrossItsWidth) {
  TabList tabs = Tabs(8);
  const TabStripLayout layout = LayoutSlots(tabs, 60, 240);
  const int x = HighlightForPen(120, 60, layout.lastSlotStart, 240);
  EXPECT_EQ(x, 90);
  EXPECT_EQ(static_cast<int>(x * layout.scrollRatio), 120);
  EXPECT_EQ(HighlightForPen(10, 60, layout.lastSlotStart, 240), 0);
  EXPECT_EQ(HighlightForPen(239, 60, layout.lastSlotStart, 240), 180);
  // The last tab's highlight sits at the display's right edge.
  EXPECT_EQ(HighlightForSlot(tabs[7]->slotStart, layout, 60, 240), 180);
  EXPECT_EQ(HighlightForSlot(tabs[0]->slotStart, layout, 60, 240), 0);
}

TEST(TabGeometryTest, HighlightStopsAtTheLastSlotWhenTabsDoNotFillTheBar) {
  TabList tabs = Tabs(2);
  const TabStripLayout layout = LayoutSlots(tabs, 60, 240);
  EXPECT_EQ(HighlightForPen(230, 60, layout.lastSlotStart, 240), 60);
  EXPECT_EQ(WalkSelection(tabs, 0, 230), 1);
  EXPECT_EQ(TabAt(tabs, 230), -1);
  EXPECT_EQ(HighlightForSlot(tabs[1]->slotStart, layout, 60, 240), 60);
}

TEST(TabGeometryTest, SelectionWalksToTheSlotUnderThePen) {
  TabList tabs = Tabs(4);
  LayoutSlots(tabs, 60, 240);
  struct Case {
    int from;
    int position;
    int selected;
  };
  for (const Case c : {Case{0, 130, 2}, Case{3, 0, 0}, Case{2, 119, 1}, Case{1, 120, 2}, Case{0, -50, 0},
                       Case{0, 1000, 3}, Case{-4, 70, 1}, Case{9, 70, 1}}) {
    EXPECT_EQ(WalkSelection(tabs, c.from, c.position), c.selected) << c.from << " " << c.position;
  }
  EXPECT_EQ(TabAt(tabs, 0), 0);
  EXPECT_EQ(TabAt(tabs, 60), 1);
  EXPECT_EQ(TabAt(tabs, 239), 3);
  EXPECT_EQ(TabAt(tabs, 240), -1);
}

TEST(TabGeometryTest, EmptyStripAnswersNoTab) {
  TabList tabs;
  LayoutSlots(tabs, 60, 240);
  EXPECT_EQ(TabAt(tabs, 0), -1);
  EXPECT_EQ(WalkSelection(tabs, 0, 10), -1);
  EXPECT_EQ(WalkSelection(tabs, 3, -10), -1);
}

TEST(TabGeometryTest, BadgeSitsTwoThirdsDownButInsideTheBar) {
  EXPECT_EQ(BadgeOffset(30, 8), 20);
  EXPECT_EQ(BadgeOffset(30, 12), 18);
  EXPECT_EQ(BadgeOffset(0, 0), 0);
}

TEST(TabGeometryTest, DragThresholdScalesWithDensity) {
  EXPECT_EQ(DragThreshold(96), 3);
  EXPECT_EQ(DragThreshold(192), 6);
  EXPECT_EQ(DragThreshold(128), 4);
}

}  // namespace
