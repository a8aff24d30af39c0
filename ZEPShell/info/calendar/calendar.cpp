/*
 * Keeps the month a calendar shows in step with today's date and its fields. Rebuild is the
 * centre: it turns the date and the month offsets into shownDate, title, grid, background and
 * rectangle, which drawing and DateAtPoint then rely on. It stops early when shownDate already
 * matches, so a new font, spacing or picture is taken up only after shownDate has been cleared, as
 * OnLoaded and the browsing methods do. The time event calls Rebuild again, which moves the
 * calendar on when the date changes.
 */
#include "info/calendar/calendar.h"

#include <algorithm>
#include <string_view>

#include "engine/items/item_host.h"
#include "engine/scripts/item_script.h"
#include "engine/serial/serializer.h"
#include "engine/shell/system_event_kind.h"
#include "foundation/dates/date_value.h"
#include "info/calendar/calendar_list.h"

namespace {

constexpr char16_t kDefaultFace[] = u"Tahoma";
constexpr int kDefaultFontSize = 6;
constexpr int kTitleCapacity = 256;
// The widest day number: the cells are sized by it.
constexpr char16_t kWidestNumber[] = u"30";

}  // namespace

Calendar::Calendar() {
  font.Create(kDefaultFace, kDefaultFontSize, 0, 1);
  font.textColor = 0xFFFFFF;
  font.shadowColor = 0;
  CalendarList().push_back(this);
}

Calendar::~Calendar() {
  auto& calendars = CalendarList();
  calendars.erase(std::remove(calendars.begin(), calendars.end(), this), calendars.end());
}

// The order of the calls is the record's layout, so moving or inserting a field makes existing
// files read wrongly from that place on.
void Calendar::Serialize(ISerializer* serializer) {
  Item::Serialize(serializer);
  serializer->SerializeFont(font);
  serializer->SerializeInt(todayColour);
  serializer->SerializeInt(firstDayOfWeek);
  serializer->SerializeString(backgroundPath);
  serializer->SerializeString(secondImagePath);
  serializer->SerializeInt(weekendColour);
  serializer->SerializeInt(monthOffset);
  serializer->SerializeBool(showMonthTitle);
  serializer->SerializeString(name);
  serializer->SerializeBool(showGridlines);
  serializer->SerializeInt(verticalSpacing);
  serializer->SerializeInt(horizontalSpacing);
  serializer->SerializeBool(showYear);
  SerializeItemScript(script, serializer, *this);
}

void Calendar::OnLoaded() {
  // Files written elsewhere may hold any number here; the weekday it stands for is meant.
  firstDayOfWeek = WeekdayOf(firstDayOfWeek);
  ClearShownDate();
  Rebuild();
}

void Calendar::OnTap(int x, int y) { Host().RunScript(x, y, script, this, u""); }

void Calendar::Rebuild() {
  // Subscribes on the first rebuild only: the handler is this same method, and without the check
  // each event would subscribe anew.
  if (!timeWatch_.Active())
    timeWatch_ = Host().SubscribeEvent(kEventTime, OnUiThread([this] { Rebuild(); }));
  Invalidate();
  const SYSTEMTIME now = Host().Now();
  const ShownMonth shown = MonthAway(now, MonthsAway());
  if (shown.SameDate(shownDate)) return;

  // Starts from now to carry the time of day along, then replaces the date parts with those of the
  // shown month.
  shownDate = now;
  shownDate.wYear = static_cast<WORD>(shown.year);
  shownDate.wMonth = static_cast<WORD>(shown.month);
  shownDate.wDay = static_cast<WORD>(shown.day);
  shownDate.wDayOfWeek = static_cast<WORD>(shown.dayOfWeek);

  title.clear();
  const std::u16string picture(TitlePicture(showMonthTitle, showYear));
  if (!picture.empty()) {
    WCHAR text[kTitleCapacity] = {};
    // GetDateFormat returns 0 when it fails, and the title then stays empty.
    if (GetDateFormat(LOCALE_NEUTRAL, 0, &shownDate, picture.c_str(), text, kTitleCapacity) > 0) title = text;
  }

  const MonthLayout layout = LayOutMonth(shown.year, shown.month, firstDayOfWeek);
  grid = layout.days;

  background_.Free();
  if (!backgroundPath.empty()) background_.Load(backgroundPath.c_str());

  numberExtent_ = SIZE{0, 0};
  if (!font.GetTextExtent(kWidestNumber, numberExtent_)) numberExtent_ = SIZE{0, 0};
  const SIZE backgroundSize = background_.IsLoaded() ? SIZE{background_.Width(), background_.Height()} : SIZE{0, 0};
  rect = ResizedRect(rect, CalendarExtent(CellSize::Of(numberExtent_, horizontalSpacing, verticalSpacing),
                                          layout.nextRow, backgroundSize));
  // The rectangle may have changed since the first Invalidate, so the item is marked again.
  Invalidate();
}

void Calendar::ShowNextMonth() {
  ++browseOffset;
  ClearShownDate();
  Rebuild();
}

void Calendar::ShowPrevMonth() {
  --browseOffset;
  ClearShownDate();
  Rebuild();
}

void Calendar::ShowThisMonth() {
  // Cancels the configured offset so that MonthsAway gives 0: with monthOffset 2, browseOffset
  // becomes -2. Widening before the minus keeps the smallest 32-bit offset from overflowing.
  browseOffset = -std::int64_t{monthOffset};
  ClearShownDate();
  Rebuild();
}

void Calendar::ClearShownDate() { shownDate = SYSTEMTIME{}; }

CalendarFrame Calendar::Frame() const {
  return CalendarFrame{rect, CellSize::Of(numberExtent_, horizontalSpacing, verticalSpacing),
                       showMonthTitle || showYear};
}

bool Calendar::DateAtPoint(int x, int y, SYSTEMTIME* out) const {
  if (!out) return false;
  const std::optional<POINT> cell = Frame().CellAt(x, y);
  if (!cell) return false;
  const int day = grid[CellIndex(cell->x, cell->y)];
  if (day == 0) return false;
  // shownDate carries the time of the rebuild, so the date is built afresh from year, month and
  // day. The result is written only on success.
  SYSTEMTIME date{};
  DecodeDateTime(EncodeDate(shownDate.wYear, shownDate.wMonth, day), date);
  *out = date;
  return true;
}
