/*
 * Runs script lines through the parser and the script runner against fake widget services, and
 * checks which service calls come out and in what order. The fakes append text to the shared list
 * `asked`, while the fake calendar keeps a counter instead, so paging is read from
 * `calendar.months`. The fixture installs the services and resets this shared state before each
 * test, then takes the services away. Comparing whole lists makes an extra call fail a test as
 * surely as a missing one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/events/ui_thread_work.h"
#include "engine/items/day_agenda.h"
#include "engine/items/item_type.h"
#include "engine/items/month_calendar.h"
#include "engine/scripts/commands/widget_services.h"
#include "engine/scripts/execution/script_runner.h"
#include "engine/scripts/script_file.h"
#include "engine/settings/program_settings.h"

namespace {

// What the services were asked, in order.
std::vector<std::string> asked;
// The weatherCityCount service reads this when it is called, so a test can change the count after
// the services are installed.
int cityCount = 0;

class PagingCalendar final : public MonthCalendar {
 public:
  void Draw(Surface*) override {}
  void ShowNextMonth() override { ++months; }
  void ShowPrevMonth() override { --months; }
  void ShowThisMonth() override { months = 0; }
  // Dates lie right of x = 100 only: the 24th of December 2026.
  bool DateAtPoint(int x, int, SYSTEMTIME* out) const override {
    // x = 100 itself already has a date; at x = 40 the answer is false and `out` stays unwritten.
    if (x < 100) return false;
    *out = SYSTEMTIME{};
    // The time fields keep the zeros of the reset above, which is why the tap test expects
    // 00:00:00 after the date.
    out->wYear = 2026;
    out->wMonth = 12;
    out->wDay = 24;
    return true;
  }
  // Net months paged from the current one; it may go below zero.
  int months = 0;
};

PagingCalendar calendar;

std::string DateText(const SYSTEMTIME& date) {
  // Six WORD fields of at most five digits and five separators make 35 characters, so 40 holds any
  // SYSTEMTIME with its terminator.
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.wYear, date.wMonth, date.wDay, date.wHour,
                date.wMinute, date.wSecond);
  return text;
}

// Logs the time along with the date, so that a test can tell midnight from a time of day left in
// by mistake.
class RecordingAgenda final : public DayAgenda {
 public:
  void Draw(Surface*) override {}
  void SetDate(const SYSTEMTIME& date) override { asked.push_back("show " + DateText(date)); }
  void RestoreDate() override { asked.push_back("follow today"); }
  void OpenEntryAt(int x, int y) override { asked.push_back("open " + std::to_string(x) + "," + std::to_string(y)); }
};

RecordingAgenda agenda;

// The lookup is logged before it is answered, so a name that finds nothing still leaves a trace.
// Names are narrowed unit by unit, which suits the ASCII names used here.
DayAgenda* FindAgenda(std::u16string_view name) {
  asked.push_back("find agenda " + std::string(name.begin(), name.end()));
  return name == u"Work" ? &agenda : nullptr;
}

// Logs with a prefix of its own, so that a calendar lookup cannot pass for an agenda lookup in the
// list.
MonthCalendar* FindCalendar(std::u16string_view name) {
  asked.push_back("find " + std::string(name.begin(), name.end()));
  return name == u"Month" ? &calendar : nullptr;
}

const WidgetServices kServices{
    .findCalendar = FindCalendar,
    .findAgenda = FindAgenda,
    .newAppointment = [](int type) { asked.push_back("appointment " + std::to_string(type)); },
    .newTask = [](int type) { asked.push_back("task " + std::to_string(type)); },
    .showMissedCalls = [] { asked.push_back("missed calls"); },
    .weatherCityCount = [] { return cityCount; },
    .nextWeatherCity = [] { asked.push_back("next city"); },
    .prevWeatherCity = [] { asked.push_back("previous city"); },
};

// Runs the line as the tap script of `source` tapped at (x, y), or as a page script without one.
void RunLine(const std::string& line, Item* source = nullptr, int x = 0, int y = 0) {
  const std::optional<ScriptEntry> step = ParseScriptLine(std::u16string(line.begin(), line.end()));
  // A failed assertion leaves only this helper, before the empty optional is dereferenced; the
  // calling test is marked failed but goes on with its next line.
  ASSERT_TRUE(step) << line;
  RunScript(x, y, Script{*step}, source, u"");
}

class WidgetCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindUiThread();
    SetWidgetServices(kServices);
    asked.clear();
    // The calendar and the agenda outlive the fixture, so a count left by one test would otherwise
    // show up in the next.
    calendar.months = 0;
    // Tap commands look at the type id of their source as well as its class, so the shared objects
    // need their matching ids before a line runs.
    calendar.typeId = kCalendar;
    agenda.typeId = kCalendarText;
    cityCount = 0;
  }
  void TearDown() override {
    SetWidgetServices({});
    // The settings outlive the fixture too; the value set by the PIM test must not reach a later
    // one.
    Settings().pimType = 0;
  }
};

TEST_F(WidgetCommandsTest, CalendarCommandsPageTheNamedCalendarAndAnUnknownNameDoesNothing) {
  // The rows run in sequence on one calendar, so each expected count builds on the row before: 1,
  // 2, back to 1, reset to 0, then -1. The last two rows name no known calendar and must leave -1
  // standing.
  const struct {
    const char* line;
    int months;
  } steps[] = {{"CalNext:Month", 1}, {"CalNext:Month", 2}, {"CalPrev:Month", 1}, {"CalThisMonth:Month", 0},
               {"CalPrev:Month", -1}, {"CalNext:Other", -1}, {"CalThisMonth:", -1}};
  for (const auto& step : steps) {
    RunLine(step.line);
    EXPECT_EQ(calendar.months, step.months) << step.line;
  }
  // The argument reaches the lookup as it stands, as a name only.
  EXPECT_EQ(asked.back(), "find ");
}

TEST_F(WidgetCommandsTest, TapScriptsOfACalendarAndAnAgendaActOnlyOnTheirOwnItem) {
  // A calendar object carrying another type's id, and an agenda carrying the calendar's.
  PagingCalendar mislabelled;
  mislabelled.typeId = kCalendarText;
  RecordingAgenda wrongAgenda;
  wrongAgenda.typeId = kCalendar;
  // At x = 120 the calendar has a date, at 40 it has none. The empty list expected at 40 also
  // fixes the order of steps: the date is asked for first, and the agenda is looked up only once
  // there is one. An unknown agenda name therefore still logs its lookup.
  const struct {
    const char* line;
    Item* source;
    int x;
    std::vector<std::string> asked;
  } cases[] = {
      {"CalOpen:Work", &calendar, 120, {"find agenda Work", "show 2026-12-24 00:00:00"}},
      {"CalOpen:Home", &calendar, 120, {"find agenda Home"}},
      {"CalOpen:Work", &calendar, 40, {}},
      {"CalOpen:Work", nullptr, 120, {}},
      {"CalOpen:Work", &mislabelled, 120, {}},
      {"CalOpen:Work", &wrongAgenda, 120, {}},
      {"CalOpen:Work", &agenda, 120, {}},
      {"AgendaOpen", &agenda, 120, {"open 120,30"}},
      {"AgendaOpen", nullptr, 120, {}},
      {"AgendaOpen", &calendar, 120, {}},
      {"AgendaOpen", &mislabelled, 120, {}},
  };
  for (const auto& c : cases) {
    // Each row is judged on its own calls only.
    asked.clear();
    RunLine(c.line, c.source, c.x, 30);
    EXPECT_EQ(asked, c.asked) << c.line << " at x " << c.x;
  }
}

TEST_F(WidgetCommandsTest, AgendasByNameFollowTodayOrShowTodaysDate) {
  RunLine("AgendaRestore:Work");
  RunLine("AgendaRestore:Home");
  EXPECT_EQ(asked, (std::vector<std::string>{"find agenda Work", "follow today", "find agenda Home"}));
  asked.clear();
  SYSTEMTIME before{};
  GetLocalTime(&before);
  RunLine("AgendaToday:Work");
  SYSTEMTIME after{};
  GetLocalTime(&after);
  // A fatal check, since the comparison below reads asked[1]: the lookup comes first and the date
  // shown second.
  ASSERT_EQ(asked.size(), 2u);
  // Today's date at midnight; a run across midnight may show either day.
  before.wHour = before.wMinute = before.wSecond = after.wHour = after.wMinute = after.wSecond = 0;
  EXPECT_TRUE(asked[1] == "show " + DateText(before) || asked[1] == "show " + DateText(after)) << asked[1];
  asked.clear();
  RunLine("AgendaToday:Home");
  EXPECT_EQ(asked, std::vector<std::string>{"find agenda Home"});
}

TEST_F(WidgetCommandsTest, NewItemsGoToTheProgramOfThePimTypeSetting) {
  // The setting must reach the services unchanged, even -1. The list is not cleared between
  // passes, so it also shows that each command reads the setting anew.
  for (const int type : {0, 3, 7, -1}) {
    Settings().pimType = type;
    RunLine("NewAppt");
    RunLine("NewTask");
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"appointment 0", "task 0", "appointment 3", "task 3", "appointment 7",
                                             "task 7", "appointment -1", "task -1"}));
}

TEST_F(WidgetCommandsTest, WeatherCityMovesOnlyWhileACityIsConfigured) {
  // SetUp leaves the city count at 0, so neither command may reach its service yet.
  RunLine("WeatherNext");
  RunLine("WeatherPrev");
  EXPECT_TRUE(asked.empty());
  cityCount = 2;
  RunLine("WeatherPrev");
  RunLine("WeatherNext");
  EXPECT_EQ(asked, (std::vector<std::string>{"previous city", "next city"}));
}

TEST_F(WidgetCommandsTest, WithoutServicesEveryWidgetCommandDoesNothing) {
  SetWidgetServices({});
  for (const char* line : {"CalNext:Month", "NewAppt", "NewTask", "MissedCalls", "WeatherNext", "WeatherPrev",
                           "AgendaRestore:Work", "AgendaToday:Work"})
    RunLine(line);
  // CalOpen does nothing without a source or a date under the point, so it gets both here;
  // otherwise its silence would prove nothing about the services.
  RunLine("CalOpen:Work", &calendar, 120, 30);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(calendar.months, 0);
  // With the services back a command works again, which shows that the silence above came from
  // their absence.
  SetWidgetServices(kServices);
  RunLine("MissedCalls");
  EXPECT_EQ(asked, std::vector<std::string>{"missed calls"});
}

}  // namespace
