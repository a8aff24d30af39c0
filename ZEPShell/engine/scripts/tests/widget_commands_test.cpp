#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/ui_thread_work.h"
#include "engine/items/month_calendar.h"
#include "engine/scripts/commands/widget_services.h"
#include "engine/scripts/execution/script_runner.h"
#include "engine/scripts/script_file.h"
#include "engine/settings/program_settings.h"

namespace {

// What the services were asked, in order.
std::vector<std::string> asked;
int cityCount = 0;

class PagingCalendar final : public MonthCalendar {
 public:
  void Draw(Surface*) override {}
  void ShowNextMonth() override { ++months; }
  void ShowPrevMonth() override { --months; }
  void ShowThisMonth() override { months = 0; }
  bool DateAtPoint(int, int, SYSTEMTIME*) const override { return false; }
  int months = 0;
};

PagingCalendar calendar;

MonthCalendar* FindCalendar(std::u16string_view name) {
  asked.push_back("find " + std::string(name.begin(), name.end()));
  return name == u"Month" ? &calendar : nullptr;
}

const WidgetServices kServices{
    .findCalendar = FindCalendar,
    .newAppointment = [](int type) { asked.push_back("appointment " + std::to_string(type)); },
    .newTask = [](int type) { asked.push_back("task " + std::to_string(type)); },
    .showMissedCalls = [] { asked.push_back("missed calls"); },
    .weatherCityCount = [] { return cityCount; },
    .nextWeatherCity = [] { asked.push_back("next city"); },
    .prevWeatherCity = [] { asked.push_back("previous city"); },
};

void RunLine(const std::string& line) {
  const std::optional<ScriptEntry> step = ParseScriptLine(std::u16string(line.begin(), line.end()));
  ASSERT_TRUE(step) << line;
  RunScript(0, 0, Script{*step}, nullptr, u"");
}

class WidgetCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindUiThread();
    SetWidgetServices(kServices);
    asked.clear();
    calendar.months = 0;
    cityCount = 0;
  }
  void TearDown() override {
    SetWidgetServices({});
    Settings().pimType = 0;
  }
};

TEST_F(WidgetCommandsTest, CalendarCommandsPageTheNamedCalendarAndAnUnknownNameDoesNothing) {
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

TEST_F(WidgetCommandsTest, NewItemsGoToTheProgramOfThePimTypeSetting) {
  for (const int type : {0, 3, 7, -1}) {
    Settings().pimType = type;
    RunLine("NewAppt");
    RunLine("NewTask");
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"appointment 0", "task 0", "appointment 3", "task 3", "appointment 7",
                                             "task 7", "appointment -1", "task -1"}));
}

TEST_F(WidgetCommandsTest, WeatherCityMovesOnlyWhileACityIsConfigured) {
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
  for (const char* line : {"CalNext:Month", "NewAppt", "NewTask", "MissedCalls", "WeatherNext", "WeatherPrev"})
    RunLine(line);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(calendar.months, 0);
  SetWidgetServices(kServices);
  RunLine("MissedCalls");
  EXPECT_EQ(asked, std::vector<std::string>{"missed calls"});
}

}  // namespace
