// Calendar: the widget of item type 10. It shows one month as a grid of day numbers under an
// optional title, over an optional background picture; today's number and the weekend have
// colours of their own. The month is the current one moved by the configured offset and by
// browsing. It rebuilds on the time event, and only when the month shown or its day changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "engine/items/item.h"
#include "engine/items/month_calendar.h"
#include "engine/items/scriptable.h"
#include "engine/items/subscription.h"
#include "foundation/fonts/font.h"
#include "foundation/images/dib_image.h"
#include "info/calendar/calendar_layout.h"

class Calendar : public MonthCalendar, public Scriptable {
 public:
  Calendar();
  ~Calendar() override;

  void Draw(Surface* surface) override;
  void Serialize(ISerializer* serializer) override;
  void OnLoaded() override;
  // Runs the tap script with the point and this calendar, so that a command can ask for the date
  // under the tap.
  void OnTap(int x, int y) override;

  // Recomputes the shown month, title, grid and size from today's date and the fields, unless the
  // date shown would stay the same; invalidates the item in any case.
  void Rebuild();
  // Browsing: one month on, one back, or the current month whatever the configured offset.
  void ShowNextMonth() override;
  void ShowPrevMonth() override;
  void ShowThisMonth() override;
  // The date of the day under a point in the item rectangle's coordinates, at 00:00; false above
  // the grid, on an empty cell or outside the grid.
  bool DateAtPoint(int x, int y, SYSTEMTIME* out) const override;

  // The calendar list holds every calendar that exists, in creation order, whatever holds it; it
  // is read and changed on the UI thread only.
  // The first calendar whose name equals `name` ignoring case; null when none.
  static Calendar* FindByName(std::u16string_view name);
  // Every calendar's name that is not empty, in list order, in place of the list's content.
  static void ListNames(std::vector<std::u16string>& list);

  // The date the grid was built for; all zero forces the next rebuild.
  SYSTEMTIME shownDate{};
  DayGrid grid{};
  Font font;
  std::int32_t todayColour = 0x0000FF;
  std::int32_t weekendColour = 0xFFFFFF;
  std::int32_t firstDayOfWeek = 0;  // 0 Sunday ... 6 Saturday, the first column's weekday
  std::int32_t monthOffset = 0;
  bool showMonthTitle = true;
  bool showYear = false;
  std::u16string name;
  bool showGridlines = false;
  std::int32_t verticalSpacing = 0;
  std::int32_t horizontalSpacing = 0;
  // Months added by browsing; not saved. 64 bits, so that no amount of browsing overflows.
  std::int64_t browseOffset = 0;
  std::u16string title;
  std::u16string backgroundPath;
  // Kept in the record for the file's sake; never loaded or drawn.
  std::u16string secondImagePath;

  const DibImage& Background() const { return background_; }
  bool Watching() const { return timeWatch_.Active(); }
  // Whether the month shown is the current one, so that today's number is marked.
  bool ShowsCurrentMonth() const { return browseOffset + monthOffset == 0; }
  // The laid out grid's geometry in the item's coordinates.
  CalendarFrame Frame() const;

 private:
  void ClearShownDate();
  std::int64_t MonthsAway() const { return browseOffset + monthOffset; }

  DibImage background_;
  // The extent of "30" in the font, measured at rebuild for the drawing and the taps.
  SIZE numberExtent_{0, 0};
  // The time event, handed to the UI thread; it ends with the calendar.
  Subscription timeWatch_;
};
