#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar_fixture.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/system_event_kind.h"
#include "foundation/surfaces/surface.h"
#include "info/calendar/calendar.h"

namespace {

using namespace calendar_tests;

class CalendarItem : public ::testing::Test {
 protected:
  // A calendar on the test's owner, built as loading builds it.
  std::unique_ptr<Calendar> Loaded(std::int32_t monthOffset = 0) {
    auto calendar = std::make_unique<Calendar>();
    calendar->owner = &owner;
    calendar->monthOffset = monthOffset;
    calendar->showYear = true;
    calendar->OnLoaded();
    return calendar;
  }

  TestOwner owner;
};

::testing::AssertionResult Shows(const Calendar& calendar, int year, int month, int day) {
  const SYSTEMTIME& d = calendar.shownDate;
  if (d.wYear == year && d.wMonth == month && d.wDay == day) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "shows " << d.wYear << "-" << d.wMonth << "-" << d.wDay;
}

TEST_F(CalendarItem, BrowsingMovesByMonthsAcrossYearsAndThisMonthComesBack) {
  const struct {
    const char* what;
    SYSTEMTIME today;
    std::int32_t monthOffset;
    const char* taps;  // n next, p previous, t this month
    int year, month, day;
    bool todayMarked;
    const char16_t* title;
  } cases[] = {
      {"next across the year's end", Date(2026, 12, 17), 0, "n", 2027, 1, 17, false, u"January 2027"},
      {"previous across the year's start", Date(2026, 1, 15), 0, "p", 2025, 12, 15, false, u"December 2025"},
      {"next, then back", Date(2026, 12, 17), 0, "np", 2026, 12, 17, true, u"December 2026"},
      {"the 31st browsed into February", Date(2026, 1, 31), 0, "n", 2026, 2, 28, false, u"February 2026"},
      {"an offset of -1 in January", Date(2026, 1, 15), -1, "", 2025, 12, 15, false, u"December 2025"},
      {"an offset of 13 in December", Date(2026, 12, 17), 13, "", 2028, 1, 17, false, u"January 2028"},
      {"this month from an offset of 1", Date(2026, 12, 17), 1, "t", 2026, 12, 17, true, u"December 2026"},
      {"this month after browsing away", Date(2026, 12, 17), 3, "nnpt", 2026, 12, 17, true, u"December 2026"},
      {"browsing back over an offset", Date(2026, 12, 17), 2, "pp", 2026, 12, 17, true, u"December 2026"},
      {"browsing from this month on", Date(2026, 12, 17), 1, "tn", 2027, 1, 17, false, u"January 2027"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    owner.host.now = c.today;
    const auto calendar = Loaded(c.monthOffset);
    for (const char* tap = c.taps; *tap; ++tap) {
      if (*tap == 'n') calendar->ShowNextMonth();
      if (*tap == 'p') calendar->ShowPrevMonth();
      if (*tap == 't') calendar->ShowThisMonth();
    }
    EXPECT_TRUE(Shows(*calendar, c.year, c.month, c.day));
    EXPECT_EQ(calendar->ShowsCurrentMonth(), c.todayMarked);
    EXPECT_EQ(calendar->title, c.title);
  }
}

TEST_F(CalendarItem, BrowsingLastsThroughTimeEventsAndDayChanges) {
  owner.host.now = Date(2026, 12, 31, 23, 59);
  const auto calendar = Loaded();
  calendar->ShowNextMonth();
  owner.host.now = Date(2027, 1, 1, 0, 0);
  owner.host.Fire(kEventTime);
  // One month on from January now.
  EXPECT_TRUE(Shows(*calendar, 2027, 2, 1));
  EXPECT_FALSE(calendar->ShowsCurrentMonth());
}

TEST_F(CalendarItem, TimeEventOnTheSameDayRecomputesNothing) {
  owner.host.now = Date(2026, 12, 17, 8, 30);
  const auto calendar = Loaded();
  const DayGrid sundayFirst = calendar->grid;
  // Changed behind the calendar's back: only a recomputation would show it.
  calendar->firstDayOfWeek = 1;
  owner.host.now = Date(2026, 12, 17, 23, 59);
  const std::size_t invalidationsBefore = owner.host.invalidated.size();
  owner.host.Fire(kEventTime);
  EXPECT_EQ(calendar->grid, sundayFirst);
  EXPECT_EQ(calendar->shownDate.wHour, 8);
  EXPECT_GT(owner.host.invalidated.size(), invalidationsBefore);  // repainted all the same

  owner.host.now = Date(2026, 12, 18, 0, 0);
  owner.host.Fire(kEventTime);
  EXPECT_TRUE(Shows(*calendar, 2026, 12, 18));
  EXPECT_NE(calendar->grid, sundayFirst);
  EXPECT_EQ(calendar->grid[CellIndex(1, 0)], 1);  // Tuesday the 1st, Monday first
}

TEST_F(CalendarItem, OffsetCalendarFollowsTheDayButIsNotRecomputedWithinIt) {
  owner.host.now = Date(2026, 3, 30);
  const auto calendar = Loaded(-1);
  EXPECT_TRUE(Shows(*calendar, 2026, 2, 28));
  calendar->firstDayOfWeek = 1;
  owner.host.now = Date(2026, 3, 30, 18, 0);
  owner.host.Fire(kEventTime);
  EXPECT_EQ(calendar->grid[CellIndex(0, 0)], 1);  // still Sunday first: 1 February 2026 is a Sunday
  owner.host.now = Date(2026, 4, 1);
  owner.host.Fire(kEventTime);
  EXPECT_TRUE(Shows(*calendar, 2026, 3, 1));
}

TEST_F(CalendarItem, OneTimeListenerThatEndsWithTheCalendar) {
  auto calendar = Loaded();
  calendar->Rebuild();
  calendar->ShowNextMonth();
  EXPECT_EQ(owner.host.Listeners(kEventTime), 1u);
  calendar.reset();
  EXPECT_EQ(owner.host.Listeners(kEventTime), 0u);
}

TEST_F(CalendarItem, TapRunsTheTapScriptWithThePointAndTheCalendar) {
  const auto calendar = Loaded();
  calendar->script = {{-1, u"OnHold"}};
  calendar->script.push_front({3, u"Beta"});
  calendar->OnTap(41, 57);
  ASSERT_EQ(owner.host.runs.size(), 1u);
  EXPECT_EQ(owner.host.runs[0].x, 41);
  EXPECT_EQ(owner.host.runs[0].y, 57);
  EXPECT_EQ(owner.host.runs[0].source, calendar.get());
  EXPECT_EQ(owner.host.runs[0].event, u"");
  EXPECT_EQ(owner.host.runs[0].steps, calendar->script);
  EXPECT_FALSE(calendar->HandlesHold(41, 57));
}

TEST_F(CalendarItem, DateAtPointGivesTheDayOfTheCellAtMidnight) {
  owner.host.now = Date(2026, 12, 17, 15, 45);
  const auto calendar = Loaded();
  calendar->MoveTo(30, 40);
  const CalendarFrame frame = calendar->Frame();
  ASSERT_TRUE(frame.cell.Usable());
  // 17 December 2026, a Thursday: column 4 of the third week.
  const RECT cell = frame.CellRect(4, 2);
  SYSTEMTIME date{};
  ASSERT_TRUE(calendar->DateAtPoint(cell.right - 1, cell.bottom - 1, &date));
  EXPECT_EQ(date.wYear, 2026);
  EXPECT_EQ(date.wMonth, 12);
  EXPECT_EQ(date.wDay, 17);
  EXPECT_EQ(date.wDayOfWeek, 4);
  EXPECT_EQ(date.wHour, 0);
  EXPECT_EQ(date.wMinute, 0);
  // The next pixel down is the 24th; the first cell is empty (the 1st is a Tuesday); the title
  // band holds no day.
  ASSERT_TRUE(calendar->DateAtPoint(cell.right - 1, cell.bottom, &date));
  EXPECT_EQ(date.wDay, 24);
  EXPECT_FALSE(calendar->DateAtPoint(frame.CellRect(0, 0).left, frame.CellRect(0, 0).top, &date));
  EXPECT_FALSE(calendar->DateAtPoint(cell.left, calendar->rect.top, &date));
  EXPECT_FALSE(calendar->DateAtPoint(cell.left, cell.top, nullptr));
}

TEST_F(CalendarItem, WideBackgroundCentresTheGridButTapsCountFromTheLeftEdge) {
  ASSERT_TRUE(ImagingReady());
  PutFile(u"\\Theme\\wide.bmp", SolidBitmapFile(400, 4, 0x203040));
  owner.host.now = Date(2026, 12, 17);
  auto calendar = std::make_unique<Calendar>();
  calendar->owner = &owner;
  calendar->backgroundPath = u"\\Theme\\wide.bmp";
  calendar->OnLoaded();
  ASSERT_TRUE(calendar->Background().IsLoaded());
  EXPECT_EQ(calendar->rect.right - calendar->rect.left, 400);
  const CalendarFrame frame = calendar->Frame();
  const std::int64_t cellWidth = frame.cell.width;
  // Column 0 as the taps count it is the item's left edge; the drawn grid starts further in.
  EXPECT_EQ(frame.CellRect(0, 0).left, (400 - 7 * cellWidth) / 2);
  SYSTEMTIME date{};
  const RECT thirdWeek = frame.CellRect(0, 2);
  ASSERT_TRUE(calendar->DateAtPoint(0, thirdWeek.top, &date));
  EXPECT_EQ(date.wDay, 13);  // the Sunday of the third week
  EXPECT_FALSE(calendar->DateAtPoint(static_cast<int>(7 * cellWidth), thirdWeek.top, &date));
}

TEST_F(CalendarItem, SpacingsThatLeaveNoCellGiveNoDateAndNoSize) {
  const auto calendar = Loaded();
  const std::int64_t textWidth = calendar->Frame().cell.width;
  calendar->horizontalSpacing = -static_cast<std::int32_t>(textWidth);
  calendar->shownDate = SYSTEMTIME{};
  calendar->Rebuild();
  SYSTEMTIME date{};
  for (int y = calendar->rect.top - 5; y < calendar->rect.top + 100; y += 3)
    EXPECT_FALSE(calendar->DateAtPoint(calendar->rect.left, y, &date));
  EXPECT_EQ(calendar->rect.right - calendar->rect.left, 0);
  EXPECT_GE(calendar->rect.bottom - calendar->rect.top, 0);
}

TEST_F(CalendarItem, AbsurdSpacingsDrawNoCellAndOverflowNothing) {
  const struct {
    const char* what;
    std::int32_t horizontal, vertical;
  } cases[] = {
      {"no width", -1000, 0},
      {"no height", 0, -1000},
      {"the smallest numbers", -2147483647 - 1, -2147483647 - 1},
      {"the largest numbers", 2147483647, 2147483647},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto calendar = Loaded();
    calendar->showGridlines = true;
    calendar->horizontalSpacing = c.horizontal;
    calendar->verticalSpacing = c.vertical;
    calendar->MoveTo(5, 5);
    calendar->shownDate = SYSTEMTIME{};
    calendar->Rebuild();
    EXPECT_GE(calendar->rect.right, calendar->rect.left);
    EXPECT_GE(calendar->rect.bottom, calendar->rect.top);
    Surface surface(RECT{0, 0, 120, 120});
    surface.FillRect(surface.rect, RGB(96, 96, 96));
    calendar->Draw(&surface);
    int frames = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) frames += GetPixel(surface.dc, x, y) == RGB(0xDE, 0xDE, 0xDE) ? 1 : 0;
    EXPECT_EQ(frames, 0);
  }
}

class CalendarList : public ::testing::Test {
 protected:
  std::unique_ptr<Calendar> Named(const std::u16string& name) {
    auto calendar = std::make_unique<Calendar>();
    calendar->name = name;
    return calendar;
  }
};

TEST_F(CalendarList, FindByNameIgnoresCaseAndFindsTheFirstCreated) {
  auto first = Named(u"Work");
  auto unnamed = Named(u"");
  auto second = Named(u"WORK");
  auto other = Named(u"Home");
  EXPECT_EQ(Calendar::FindByName(u"work"), first.get());
  EXPECT_EQ(Calendar::FindByName(u"hOmE"), other.get());
  EXPECT_EQ(Calendar::FindByName(u"Holidays"), nullptr);
  EXPECT_EQ(Calendar::FindByName(u"Wor"), nullptr);
  first.reset();
  EXPECT_EQ(Calendar::FindByName(u"Work"), second.get());
  second.reset();
  EXPECT_EQ(Calendar::FindByName(u"Work"), nullptr);
}

TEST_F(CalendarList, ListNamesGivesTheNamedCalendarsInCreationOrder) {
  auto a = Named(u"Month");
  auto b = Named(u"");
  auto c = Named(u"Next");
  std::vector<std::u16string> names{u"left over"};
  Calendar::ListNames(names);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Month", u"Next"}));
  a.reset();
  Calendar::ListNames(names);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Next"}));
}

}  // namespace
