#include "engine/tabbar/tab_geometry.h"

#include <algorithm>

#include "engine/pages/tab_bar_record.h"

TabStripLayout LayoutSlots(TabList& tabs, int highlightWidth, int displayWidth) {
  TabStripLayout layout;
  for (auto& tab : tabs) {
    tab->slotStart = layout.total;
    tab->slotEnd = layout.total + highlightWidth;
    layout.total = tab->slotEnd;
  }
  layout.lastSlotStart = tabs.empty() ? 0 : layout.total - (tabs.back()->slotEnd - tabs.back()->slotStart);
  layout.scrollRatio = ScrollRatio(layout.total, displayWidth, highlightWidth);
  return layout;
}

double ScrollRatio(int total, int displayWidth, int highlightWidth) {
  const int travel = displayWidth - highlightWidth;
  if (total <= displayWidth || travel <= 0) return 0;
  return static_cast<double>(total - displayWidth) / travel;
}

int BadgeOffset(int barHeight, int badgeHeight) {
  const int offset = barHeight * 2 / 3;
  return barHeight < badgeHeight + offset ? barHeight - badgeHeight : offset;
}

int TabAt(const TabList& tabs, int position) {
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (position >= tabs[i]->slotStart && position < tabs[i]->slotEnd) return static_cast<int>(i);
  }
  return -1;
}

int WalkSelection(const TabList& tabs, int selected, int position) {
  if (tabs.empty()) return -1;
  const int last = static_cast<int>(tabs.size()) - 1;
  int i = std::clamp(selected, 0, last);
  while (i > 0 && position < tabs[i]->slotStart) --i;
  while (i < last && position >= tabs[i]->slotEnd) ++i;
  return i;
}

int HighlightForPen(int x, int highlightWidth, int lastSlotStart, int displayWidth) {
  const int left = x - highlightWidth / 2;
  if (left < 0) return 0;
  if (left > lastSlotStart) return lastSlotStart;
  if (left + highlightWidth > displayWidth) return displayWidth - highlightWidth;
  return left;
}

int HighlightForSlot(int slotStart, const TabStripLayout& layout, int highlightWidth, int displayWidth) {
  double x = slotStart;
  if (layout.scrollRatio != 0 && layout.lastSlotStart > 0) {
    x = x / layout.lastSlotStart * (displayWidth - highlightWidth);
  }
  return std::clamp(static_cast<int>(x), 0, std::max(0, displayWidth - highlightWidth));
}
