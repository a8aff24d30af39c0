// How an agenda fills its entry lists from the PIM caches and places every entry in its content.
#include <algorithm>

#include "engine/items/container.h"
#include "engine/items/item_host.h"
#include "foundation/dates/date_value.h"
#include "foundation/handles/gdi_handles.h"
#include "info/agenda/agenda_layout.h"
#include "info/agenda/calendar_text.h"
#include "info/pim/pim_caches.h"

namespace {

constexpr int kTextInset = 8;
constexpr int kBoxGap = 4;
constexpr int kMeasureDepth = 2000;
constexpr BYTE kHalfAlpha = 128;

// The time texts are formatted once when the lists are built, so painting needs no locale calls
// for them.
AgendaAppointmentView AppointmentView(const AppointmentRecord& record) {
  AgendaAppointmentView view;
  view.record = record;
  view.startText = AppointmentTimeText(record.start);
  view.endText = AppointmentTimeText(record.end);
  return view;
}

}  // namespace

// Refills both lists from the PIM caches and places them anew. Both are cleared first even when
// one kind is switched off, so that no old entries remain behind.
void CalendarText::RebuildEntries() {
  for (auto& day : appointmentEntries) day.clear();
  for (auto& day : taskEntries) day.clear();
  const std::size_t days = static_cast<std::size_t>(ShownDays());
  if (showAppointments) {
    const std::vector<AppointmentDay> cached =
        customDate ? PimGetAppointmentDays(chosenDate) : PimCopyAppointmentDays(ShownDays());
    // Bounded by the shown days and by what the cache returned; days missing from the cache simply
    // stay empty.
    for (std::size_t i = 0; i < days && i < cached.size(); ++i)
      for (const AppointmentRecord& record : cached[i]) appointmentEntries[i].push_back(AppointmentView(record));
  }
  if (showTasks) {
    const std::vector<TaskDay> cached = customDate ? PimGetTaskDays(chosenDate) : PimCopyTaskDays(ShownDays());
    // The two rectangles stay empty until Layout, called below, places the task.
    for (std::size_t i = 0; i < days && i < cached.size(); ++i)
      for (const TaskRecord& record : cached[i]) taskEntries[i].push_back(AgendaTaskView{record, {}, {}});
  }
  Layout();
}

// Stacks all entries from y 0 in content coordinates, then derives size, scroll state and title
// resources from the total height. Painting and hit testing read these results, so it has to run
// again after a change of entries, fonts, colours or size.
void CalendarText::Layout() {
  const ScreenMetrics& metrics = Host().Metrics();
  const foundation::ScreenDC screen;
  const HDC dc = screen.get();
  titleHeight = LineHeight(dayTitleFont);

  int right = Width();
  int x0 = foundation::ScalePixels(kTextInset, metrics.dpiX);
  // The bar's width is set aside even if no bar appears in the end: whether one is needed depends
  // on the content height, which depends on where the texts wrap.
  const int bar = BarWidth();
  if (scrollBarRight) {
    right -= bar;
  } else {
    x0 += bar;
  }

  latestEndIndex = -1;
  // Starting from now leaves out ended appointments. On equal ends the later index wins: at 10:00,
  // ends of 11:00, 15:00 and 15:00 give index 2. Stays -1 when today has no such entry.
  double latestEnd = NowValue();
  const AppointmentFonts fonts{timeFont, subjectFont, locationFont};
  // Copies the present time before the loop raises latestEnd; otherwise an appointment ending
  // before the latest one would count as ended.
  const AppointmentPlacing placing{.x0 = x0,
                                   .right = right,
                                   .style = appointmentStyle,
                                   .titleStep = titleStyle == kTitleNone ? 0 : titleHeight,
                                   .spacing = spaceBetween ? LineHeight(locationFont) / 2 : 0,
                                   .now = latestEnd};
  const int box = std::max(checkBoxWidth, 0);
  const int boxHeight = images[kCheckBox].Height();
  const int textLeft = x0 + box + foundation::ScalePixels(kBoxGap, metrics.dpiX);

  int y = 0;
  const int days = ShownDays();
  for (int i = 0; i < days; ++i) {
    bool opensDay = true;
    if (showAppointments) {
      auto& entries = appointmentEntries[static_cast<std::size_t>(i)];
      for (std::size_t j = 0; j < entries.size(); ++j) {
        AgendaAppointmentView& entry = entries[j];
        if (i == 0 && !entry.record.allDay && entry.record.end >= latestEnd) {
          latestEndIndex = static_cast<std::int32_t>(j);
          latestEnd = entry.record.end;
        }
        PlaceAppointment(dc, entry, fonts, placing, y, opensDay);
      }
    }
    if (showTasks) {
      for (AgendaTaskView& task : taskEntries[static_cast<std::size_t>(i)]) {
        if (opensDay) {
          y += placing.titleStep;
          opensDay = false;
        }
        const Font& font = Overdue(task) ? overdueFont : taskFont;
        RECT measured{textLeft, y, right, y + kMeasureDepth};
        font.DrawText(dc, task.record.subject.c_str(), measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX, true);
        const int textHeight = measured.bottom - measured.top;
        // The row holds the taller of text and box, each centred. A box of 13 beside a text of 30
        // gives a row of 30 with the box 8 down; beside a text of 12 the row is 15 and both start
        // 1 down.
        const int row = std::max(boxHeight + 2, textHeight);
        const int textTop = y + (row - textHeight) / 2;
        const int boxTop = y + (row - boxHeight) / 2;
        task.textRect = RECT{textLeft, textTop, right, textTop + textHeight};
        // Reaches as far as the text, so a tap in the gap beside the box still counts as the box.
        task.boxRect = RECT{x0, boxTop, textLeft, boxTop + boxHeight};
        y += row;
      }
    }
  }
  contentHeight = y;

  // Automatic size first takes the right and bottom of the owner's child area, then shrinks to
  // shorter content. Empty content keeps one line for the "No appointments" text, plus a title for
  // a chosen date.
  if (autoSize && owner) {
    RECT area{};
    owner->GetChildArea(area, nullptr);
    rect.right = area.right;
    rect.bottom = area.bottom;
    if (contentHeight < Height()) {
      int height = contentHeight;
      if (height == 0) {
        height = LineHeight(subjectFont);
        if (customDate && titleStyle != kTitleNone) height += titleHeight;
      }
      rect.bottom = rect.top + height;
    }
    fixedWidth = Width();
    fixedHeight = Height();
  }
  // A bar whose arrows leave no track has nothing to scroll with.
  const int track = Height() - images[kUpArrow].Height() - images[kDownArrow].Height();
  hasScrollBar = showScrollBar && Height() < contentHeight && track > 0;
  // Content may have shrunk since the last scroll. The inner max keeps the upper bound from
  // falling below 0, which std::clamp does not allow.
  scrollPos = std::clamp(scrollPos, 0, std::max(0, contentHeight - Height()));

  // The semitransparent title bar, made here once rather than at every paint.
  titleBar_.Free();
  if (titleStyle == kTitleBar && Width() > 0 && titleHeight > 0) {
    titleBar_.Create(Width(), titleHeight, 24, true);
    titleBar_.Fill(static_cast<COLORREF>(separatorColour));
    titleBar_.SetConstantAlpha(kHalfAlpha);
  }
  separatorBrush_.reset(CreateSolidBrush(static_cast<COLORREF>(separatorColour)));
  PrepareTitles();
}

// Compares whole days, so the time of day does not matter: a task due on day 45000 but listed
// under 45001 is overdue.
bool CalendarText::Overdue(const AgendaTaskView& task) const { return DayNumber(task.record.due) < task.record.day; }

// Without a middle thumb picture the bar takes no room.
int CalendarText::BarWidth() const { return images[kThumbMiddle].IsLoaded() ? images[kThumbMiddle].Width() : 0; }
