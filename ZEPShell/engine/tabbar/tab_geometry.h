// The tab strip's arithmetic: slots as wide as the selection highlight laid side by side, the
// scroll that lets the highlight's travel across the display sweep a wider strip, and which tab
// lies under a point. Every function is safe for an empty strip and a strip of one tab.
#pragma once

#include <memory>
#include <vector>

struct TabEntry;

using TabList = std::vector<std::unique_ptr<TabEntry>>;

struct TabStripLayout {
  int total = 0;          // the width of all slots
  int lastSlotStart = 0;  // 0 without tabs
  double scrollRatio = 0;
};

// Gives every tab its slot in strip order and answers the strip's extent and scroll ratio.
TabStripLayout LayoutSlots(TabList& tabs, int highlightWidth, int displayWidth);

// (total − display) ÷ (display − highlight) when the strip is wider than the display; 0 when it is
// not, and 0 when the highlight is as wide as the display or wider (it cannot travel).
double ScrollRatio(int total, int displayWidth, int highlightWidth);

// Two thirds down the bar, or higher so that the badge stays inside it.
int BadgeOffset(int barHeight, int badgeHeight);

// The first tab whose slot holds `position` (a strip coordinate); -1 when none does.
int TabAt(const TabList& tabs, int position);

// Moves `selected` down while `position` lies before its slot and up while at or after its end,
// staying on the tabs; -1 without tabs.
int WalkSelection(const TabList& tabs, int selected, int position);

// The highlight's left edge for a pen at x: centred on the pen, kept on the display and never
// right of the last slot's start.
int HighlightForPen(int x, int highlightWidth, int lastSlotStart, int displayWidth);

// The highlight's left edge that shows a tab's place: its slot start, scaled from the strip to the
// display when the strip scrolls, kept on the display.
int HighlightForSlot(int slotStart, const TabStripLayout& layout, int highlightWidth, int displayWidth);

// How far the pen must travel before a drag across tabs starts: 3 pixels at 96 DPI.
inline int DragThreshold(int dpiX) { return (3 * dpiX + 48) / 96; }
