/*
 * Checks RunRestriction, which filters a list of items by a text condition on their properties,
 * against small lists built in memory. The helpers turn day numbers into item dates and into query
 * text, and Found reduces a result to its OIDs so that cases compare plain lists. Many cases are
 * given as an offset in days from kDay. The later tests turn recurrences on and check which
 * occurrences of a series fall inside the asked range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pim/model/item_collection.h"
#include "pim/query/pim_dates.h"

namespace ce::pim {
namespace {

// 17 December 2026, the day the cases are about.
const std::int64_t kDay = *DayOfCivil(2026, 12, 17);

// Goes through whole seconds: At(day, 8, 30) is day * kSecondsPerDay + 30600.
double At(std::int64_t day, int hour, int minute = 0) {
  return SecondsDate(day * kSecondsPerDay + hour * 3600 + minute * 60);
}

std::u16string DayText(std::int64_t day) {
  const CivilDate date = CivilOfDay(day);
  const std::string text =
      std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + std::to_string(date.year);
  return std::u16string(text.begin(), text.end());
}

PimItem Appointment(DWORD oid, double start, double end, bool all_day = false) {
  PimItem item;
  item.kind = ItemKind::kAppointment;
  item.oid = oid;
  item.start = start;
  item.end = end;
  item.all_day = all_day;
  return item;
}

PimItem Task(DWORD oid, std::optional<double> due, bool complete = false) {
  PimItem item;
  item.kind = ItemKind::kTask;
  item.oid = oid;
  item.due = due;
  item.complete = complete;
  return item;
}

// A refused text fails the test here and then yields an empty list, so a case that expects no
// items cannot pass through a refusal. The order of the result is kept, and cases that do not sort
// rely on it.
std::vector<DWORD> Found(const std::vector<PimItem>& items, ItemKind kind, const std::u16string& text,
                         bool recurrences = false) {
  const auto found = RunRestriction(items, kind, text, recurrences);
  EXPECT_TRUE(found) << std::string(text.begin(), text.end());
  std::vector<DWORD> oids;
  if (found)
    for (const auto& f : *found) oids.push_back(f.item.oid);
  return oids;
}

// The agenda's day query and its all-day query, as the layer writes them.
std::u16string DayQuery(std::int64_t day) {
  return u"[Start]<=\"" + DayText(day) + u"\" and [End]>=\"" + DayText(day) + u"\"";
}
// The strict [End]> matters: an all-day appointment ends at the midnight that opens the next day,
// so for that next day the end is equal, not later, and the item drops out.
std::u16string AllDayQuery(std::int64_t day) {
  return u"[AllDayEvent]=True and [Start]<=\"" + DayText(day) + u"\" and [End]>\"" + DayText(day) + u"\"";
}

constexpr DWORD kWithinDay = 0x40000001;
constexpr DWORD kOverMidnight = 0x40000002;
constexpr DWORD kAllDay = 0x40000003;

struct DayCase {
  const char* name;
  std::int64_t offset;  // from kDay
  std::vector<DWORD> day_form;
  std::vector<DWORD> all_day_form;
};

TEST(RestrictionTest, AppointmentsOnTheDayBeforeTheDayAndTheDayAfter) {
  // The second runs from 22:00 to 01:00, so both its days must find it. The third ends at 00:00 on
  // the next day, which must not count as being there.
  const std::vector<PimItem> items = {
      Appointment(kWithinDay, At(kDay, 10), At(kDay, 11)),
      Appointment(kOverMidnight, At(kDay, 22), At(kDay + 1, 1)),
      Appointment(kAllDay, At(kDay, 0), At(kDay + 1, 0), true),
  };
  const DayCase cases[] = {
      {"day before", -1, {}, {}},
      {"the day", 0, {kWithinDay, kAllDay, kOverMidnight}, {kAllDay}},
      {"day after", 1, {kOverMidnight}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto day_form = Found(items, ItemKind::kAppointment, DayQuery(kDay + c.offset));
    // Both lists are sorted because this test is about which items are found; their order has a
    // test of its own.
    std::sort(day_form.begin(), day_form.end());
    auto expected = c.day_form;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(day_form, expected);
    EXPECT_EQ(Found(items, ItemKind::kAppointment, AllDayQuery(kDay + c.offset)), c.all_day_form);
  }
}

TEST(RestrictionTest, TasksByDueDateLeaveOutCompletedAndUndatedOnes) {
  constexpr DWORD kDue = 0xC0000001;
  constexpr DWORD kDone = 0xC0000002;
  constexpr DWORD kUndated = 0xC0000003;
  constexpr DWORD kOverdue = 0xC0000004;
  // Tasks are expected in the order of this list, not by date: kOverdue is due two days before
  // kDue yet comes after it.
  const std::vector<PimItem> items = {
      Task(kDue, At(kDay, 0)), Task(kDone, At(kDay, 0), true), Task(kUndated, std::nullopt),
      Task(kOverdue, At(kDay - 2, 0))};
  const struct {
    const char* name;
    std::int64_t offset;
    std::vector<DWORD> up_to;
    std::vector<DWORD> on;
  } cases[] = {
      {"day before", -1, {kOverdue}, {}},
      {"the day", 0, {kDue, kOverdue}, {kDue}},
      {"day after", 1, {kDue, kOverdue}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string day = DayText(kDay + c.offset);
    EXPECT_EQ(Found(items, ItemKind::kTask, u"[Complete]=false and [DueDate]<=\"" + day + u"\""), c.up_to);
    EXPECT_EQ(Found(items, ItemKind::kTask, u"[Complete]=false and [DueDate]=\"" + day + u"\""), c.on);
  }
  // An undated task satisfies no comparison on the date, not even "not equal".
  EXPECT_EQ(Found(items, ItemKind::kTask, u"[DueDate]<>\"" + DayText(kDay) + u"\""),
            (std::vector<DWORD>{kOverdue}));
}

TEST(RestrictionTest, DatesWithATimeCompareToTheSecond) {
  const std::vector<PimItem> items = {Appointment(kWithinDay, At(kDay, 10), At(kDay, 11))};
  const std::u16string day = DayText(kDay);
  // The appointment starts at exactly 10:00, so >= finds it and > does not. A date without a time
  // compares by day instead.
  EXPECT_EQ(Found(items, ItemKind::kAppointment, u"[Start]>=\"" + day + u" 10:00 AM\"").size(), 1u);
  EXPECT_EQ(Found(items, ItemKind::kAppointment, u"[Start]>\"" + day + u" 10:00 AM\"").size(), 0u);
  EXPECT_EQ(Found(items, ItemKind::kAppointment, u"[End] <= \"" + day + u" 11:00\"").size(), 1u);
  EXPECT_EQ(Found(items, ItemKind::kAppointment, u"[End] < \"" + day + u" 10:59:59 am\"").size(), 0u);
}

TEST(RestrictionTest, TextItCannotReadIsRefused) {
  // Refused forms include an unquoted date, month 13, a two-digit year, an ordering of a boolean,
  // and text left over after a full condition.
  const std::u16string kTexts[] = {
      u"",
      u"[Start]",
      u"[Start] <= 12/17/2026",
      u"[Bogus] = true",
      u"[DueDate] <= \"12/17/2026\"",  // a task's property asked of the calendar
      u"[Start] <= \"13/40/2026\"",
      u"[Start] <= \"12/17/26\"",
      u"[Start] == \"12/17/2026\"",
      u"[AllDayEvent] < true",
      u"[AllDayEvent] = yes",
      u"[Start] <= \"12/17/2026\" or [End] >= \"12/17/2026\"",
      u"[Start] <= \"12/17/2026\" and",
      u"[Start] <= \"12/17/2026\"; DELETE FROM items",
      u"[Start] <= \"12/17/2026 25:00\"",
      u"[Start] <= \"12/17/2026",
  };
  // The item list is empty, so an accepted text would give an empty result, which still counts as
  // true; a refusal is what gives false.
  for (const auto& text : kTexts)
    EXPECT_FALSE(RunRestriction({}, ItemKind::kAppointment, text, false)) << std::string(text.begin(), text.end());
}

// A count of 0 sets no limit, so the series runs on until a last day or the end of the asked range
// stops it.
PimItem Weekly(DWORD oid, int count = 0) {
  PimItem series = Appointment(oid, At(kDay, 9), At(kDay, 10));
  series.recurrence.unit = RecurrenceUnit::kWeek;
  series.recurrence.count = count;
  return series;
}

TEST(RestrictionTest, AWeeklySeriesGivesOneOccurrenceAWeekWithTheSeriesOid) {
  const std::vector<PimItem> items = {Weekly(0x40000010)};
  // Four weeks with an open end: occurrences fall on days 0, 7, 14 and 21, and the one on day 28
  // is outside because of the strict <.
  const std::u16string month = u"[Start]>=\"" + DayText(kDay) + u"\" and [Start]<\"" + DayText(kDay + 28) + u"\"";
  const auto found = RunRestriction(items, ItemKind::kAppointment, month, true);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 4u);
  for (std::size_t i = 0; i < found->size(); ++i) {
    EXPECT_EQ((*found)[i].item.oid, 0x40000010u);
    EXPECT_TRUE((*found)[i].occurrence);
    EXPECT_EQ(DateSeconds((*found)[i].item.start), (kDay + 7 * static_cast<std::int64_t>(i)) * kSecondsPerDay + 9 * 3600);
    EXPECT_EQ(DateSeconds((*found)[i].item.end), DateSeconds((*found)[i].item.start) + 3600);
  }
  EXPECT_EQ(Found(items, ItemKind::kAppointment, DayQuery(kDay + 7), true), (std::vector<DWORD>{0x40000010}));
  EXPECT_TRUE(Found(items, ItemKind::kAppointment, DayQuery(kDay + 3), true).empty());
  // Without occurrences the series comes once, as its first.
  EXPECT_EQ(Found(items, ItemKind::kAppointment, month, false).size(), 1u);
  EXPECT_TRUE(Found(items, ItemKind::kAppointment, DayQuery(kDay + 7), false).empty());
}

TEST(RestrictionTest, SeriesEndAfterTheirCountOrLastDay) {
  PimItem counted = Weekly(0x40000020, 2);
  PimItem until = Weekly(0x40000021);
  // The last day is given as midnight, yet the 9:00 occurrence on that day counts: days 0, 7 and
  // 14 make three.
  until.recurrence.until = SecondsDate((kDay + 14) * kSecondsPerDay);
  PimItem daily = Appointment(0x40000022, At(kDay, 8), At(kDay, 8, 30));
  daily.recurrence.unit = RecurrenceUnit::kDay;
  // Every third day within 70 days gives 0, 3 and so on up to 69, which is 24 occurrences; day 6
  // is one of them and day 7 is not.
  daily.recurrence.interval = 3;
  const std::u16string ten_weeks =
      u"[Start]>=\"" + DayText(kDay) + u"\" and [Start]<\"" + DayText(kDay + 70) + u"\"";
  EXPECT_EQ(Found({counted}, ItemKind::kAppointment, ten_weeks, true).size(), 2u);
  EXPECT_EQ(Found({until}, ItemKind::kAppointment, ten_weeks, true).size(), 3u);
  EXPECT_EQ(Found({daily}, ItemKind::kAppointment, ten_weeks, true).size(), 24u);
  EXPECT_EQ(Found({daily}, ItemKind::kAppointment, DayQuery(kDay + 6), true).size(), 1u);
  EXPECT_TRUE(Found({daily}, ItemKind::kAppointment, DayQuery(kDay + 7), true).empty());
}

TEST(RestrictionTest, MonthlySeriesPassOverMonthsWithoutTheDay) {
  // February and April have no 31st. They are skipped rather than moved to their last day, which
  // leaves January, March and May before June 1.
  PimItem monthly = Appointment(0x40000030, At(*DayOfCivil(2027, 1, 31), 9), At(*DayOfCivil(2027, 1, 31), 10));
  monthly.recurrence.unit = RecurrenceUnit::kMonth;
  const auto found = RunRestriction({monthly}, ItemKind::kAppointment,
                                    u"[Start]>=\"1/1/2027\" and [Start]<\"6/1/2027\"", true);
  ASSERT_TRUE(found);
  std::vector<int> months;
  for (const auto& f : *found) months.push_back(CivilOfDay(DayOfSeconds(DateSeconds(f.item.start))).month);
  EXPECT_EQ(months, (std::vector<int>{1, 3, 5}));
}

TEST(RestrictionTest, AppointmentsComeInOrderOfTheirStart) {
  // Listed as 15:00, 9:00, 12:00, so the expected order cannot come from the input.
  const std::vector<PimItem> items = {Appointment(0x40000003, At(kDay, 15), At(kDay, 16)),
                                      Appointment(0x40000001, At(kDay, 9), At(kDay, 10)),
                                      Appointment(0x40000002, At(kDay, 12), At(kDay, 13))};
  EXPECT_EQ(Found(items, ItemKind::kAppointment, DayQuery(kDay)),
            (std::vector<DWORD>{0x40000001, 0x40000002, 0x40000003}));
}

}  // namespace
}  // namespace ce::pim
