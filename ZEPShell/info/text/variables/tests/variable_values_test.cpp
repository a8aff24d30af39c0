// Every variable of the table on a seeded test device, and again with its source missing. The
// device's clock stands at Thursday 5 March 2026, 14:07 (local time is UTC on a new device).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

#include "engine/events/power_state.h"
#include "engine/events/system_event_hub.h"
#include "engine/settings/program_settings.h"
#include "foundation/dates/current_time.h"
#include "foundation/registry/registry.h"
#include "foundation/sound/sound_settings.h"
#include "info/figures/memory_snapshot.h"
#include "engine/events/state_queries.h"
#include "info/text/variables/device_state_readers.h"
#include "info/text/variables/text_expansion.h"
#include "info/text/variables/text_variable_table.h"
#include "info/text/variables/value_formats.h"
#include "info/text/variables/variable_values.h"
#include "info/weather/weather_city_index.h"
#include "info/weather/weather_store.h"
#include "kernel/device/device_settings.h"
#include "kernel/files/storage_cards.h"
#include "shared/weather/tests/stored_city_list.h"
#include "shared/weather/weather_registry.h"
#include "shell/device_state/battery_setting.h"
#include "testing/system_time.h"
#include "testing/temp_device.h"

namespace {

using ce::shell::Battery;
using ce::shell::BatteryChoice;
using ce::testing::MakeTime;

// Line feeds become "|" and each remaining character is cut to one byte, so failures print as
// readable text. This only works for ASCII, which the expected texts keep to. A real "|" in a
// value can't be told from a line feed.
std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c == u'\n' ? '|' : static_cast<char>(c);
  return out;
}

// Goes through the real expansion instead of calling one reader, so key matching and parameter
// parsing are exercised along with the value.
std::u16string Expand(const std::u16string& text) { return ExpandTextVariables(text, ReadVariableValue); }

// One row as a person types it, what it shows on the seeded device, and with its source gone.
struct RowCase {
  // Index into TextVariableTable. EveryRowHasACase reads it to prove coverage, but nothing
  // compares it with the typed token, so the two must be kept in step by hand.
  int row;
  const char16_t* typed;
  const char16_t* seeded;
  // Null means the row is not checked on the emptied device, as with the clock rows. An empty
  // string is different: it demands that the row show nothing.
  const char16_t* missing;
};

// Lines feeds show as "|".
const std::vector<RowCase>& Cases() {
  // Derived values follow from SeedDevice. %GMT12:5:30% is 14:07 plus 5:30, so 19:37 or 7:37 PM;
  // %GMT24:-15% falls back to 23:07 of the day before. %HomeHigh+3% is the high of day 3, 40 + 3 =
  // 43, and %HomeLow2% is 30 + 2 = 32. Row 96 stands twice because its parameter picks between two
  // sources. The doubled backslash is one typed character; a card name starting with a small "n"
  // would turn it into a line break.
  static const std::vector<RowCase> cases = {
      {0, u"%T12%", u"2:07 PM", nullptr},
      {1, u"%T24%", u"14:07", nullptr},
      {2, u"%DOW%", u"Thursday", nullptr},
      {3, u"%MN%", u"3", nullptr},
      {4, u"%ML%", u"March", nullptr},
      {5, u"%MS%", u"Mar", nullptr},
      {6, u"%Year%", u"2026", nullptr},
      {7, u"%Batt%", u"63", u"0"},
      {8, u"%FM%", u"48.00M", u"0.00M"},
      {9, u"%MTT%", u"128.00M", nullptr},
      {10, u"%Tsk%", u"3", u"0"},
      {11, u"%Day%", u"5", nullptr},
      {12, u"%Owner%", u"Ann Lee", u"No owner"},
      {13, u"%Page%", u"Desktop", u""},
      {14, u"%Week%", u"10", nullptr},
      {15, u"%Free:\\Card%", u"6.0M", u"0.0M"},
      {16, u"%Total:\\Card%", u"8.0M", u"0.0M"},
      {17, u"%Perc:\\Card%", u"75", u"0"},
      {18, u"%Used:\\Card%", u"2.0M", u"0.0M"},
      {19, u"%BattStatus%", u"63", u"None"},
      {20, u"%UnreadMail%", u"4", u"0"},
      {21, u"%PFM%", u"37", u"0"},
      {22, u"%GMT12:5:30%", u"7:37 PM", nullptr},
      {23, u"%GMT24:-15%", u"23:07", nullptr},
      {24, u"%MissedCalls%", u"5", u"0"},
      {25, u"%NextAppt%", u"3:00 PM Dentist", u"No upcoming appointments"},
      {26, u"%Carrier%", u"Contoso", u"No carrier"},
      {27, u"%VoiceMail%", u"1", u"0"},
      {28, u"%UnreadSMS%", u"3", u"0"},
      {29, u"%NextAppSubj%", u"Dentist", u"No upcoming appointments"},
      {30, u"%NextAppStart%", u"3:00 PM", u" "},
      {31, u"%AllDay%", u"No All Day Appointments", u"No All Day Appointments"},
      {32, u"%AlbumArtist%", u"The Band", u""},
      {33, u"%TrackTitle%", u"Song One", u""},
      {34, u"%AlbumTitle%", u"First Album", u""},
      {35, u"%TrackArtist%", u"Singer", u""},
      {36, u"%TrackElapsed%", u"125 seconds", u"0 seconds"},
      {37, u"%NextAppEnd%", u"4:00 PM", u" "},
      {38, u"%ShrtDoW%", u"Thu", nullptr},
      {39, u"%CurrAppt%", u"Standup", u"No current appoinment"},
      {40, u"%CurrApptStart%", u"2:00 PM", u" "},
      {41, u"%CurrApptEnd%", u"2:30 PM", u" "},
      {42, u"%TskNo%", u"2", u"0"},
      {43, u"%TskTotal%", u"7", u"0"},
      {44, u"%TskOver%", u"1", u"0"},
      {45, u"%TskHigh%", u"4", u"0"},
      {46, u"%Calendar%", u"Standup|2:00 PM-2:30 PM| |Dentist|3:00 PM-4:00 PM", u"No appointments"},
      {47, u"%UnreadMMS%", u"2", u"0"},
      {48, u"%LongDate%", u"Thursday, March 05, 2026", nullptr},
      {49, u"%Volume%", u"50", u"0"},
      {50, u"%PhoneVolume%", u"100", u"0"},
      {51, u"%NextApptLoc%", u"Main St", u" "},
      {52, u"%HomeTemp%", u"50", u"N/A"},
      {53, u"%VisitTemp%", u"51", u"N/A"},
      {54, u"%HomeCond%", u"Sunny", u"N/A"},
      {55, u"%VisitCond%", u"Cloudy", u"N/A"},
      {56, u"%HomeCity%", u"London", u"No weather city set"},
      {57, u"%VisitCity%", u"Sydney", u"No weather city set"},
      {58, u"%HomeSunrise%", u"6:42 AM", u"N/A"},
      {59, u"%VisitSunrise%", u"6:43 AM", u"N/A"},
      {60, u"%HomeSunset%", u"7:10 PM", u"N/A"},
      {61, u"%VisitSunset%", u"7:11 PM", u"N/A"},
      {62, u"%HomeForeDay0%", u"Today", u"N/A"},
      {63, u"%VisitForeDay1%", u"Day1", u"N/A"},
      {64, u"%HomeLow2%", u"32", u"0"},
      {65, u"%VisitLow1%", u"31", u"0"},
      {66, u"%HomeHigh+3%", u"43", u"0"},
      {67, u"%VisitHigh0%", u"40", u"0"},
      {68, u"%HomeForecast1%", u"Text 1", u"N/A"},
      {69, u"%VisitForecast4%", u"Text 4", u"N/A"},
      {70, u"%WeatherUpdTime%", u"5 mins ago", u"Never"},
      {71, u"%HomeFeelsLike%", u"33", u"N/A"},
      {72, u"%VisitFeelsLike%", u"34", u"N/A"},
      {73, u"%HomeHumidity%", u"85", u"N/A"},
      {74, u"%VisitHumidity%", u"86", u"N/A"},
      {75, u"%HomeWind%", u"12 mph", u"N/A"},
      {76, u"%VisitWind%", u"13 mph", u"N/A"},
      {77, u"%NetworkDesc%", u"Office WiFi", u""},
      {78, u"%MultiTemp%", u"52", u"N/A"},
      {79, u"%MultiCond%", u"Rain", u"N/A"},
      {80, u"%MultiCity%", u"Paris", u"No weather city set"},
      {81, u"%MultiSunrise%", u"6:44 AM", u"N/A"},
      {82, u"%MultiSunset%", u"7:12 PM", u"N/A"},
      {83, u"%MultiForeDay2%", u"Day2", u"N/A"},
      {84, u"%MultiLow0%", u"30", u"0"},
      {85, u"%MultiHigh1%", u"41", u"0"},
      {86, u"%MultiForecast3%", u"Text 3", u"N/A"},
      {87, u"%MultiFeelsLike%", u"35", u"N/A"},
      {88, u"%MultiHumidity%", u"87", u"N/A"},
      {89, u"%MultiWind%", u"14 mph", u"N/A"},
      {90, u"%MultiIndex%", u"3", u"0"},
      {91, u"%MultiCityCount%", u"3", u"0"},
      {92, u"%Appt%", u"0", u"0"},
      {93, u"%ApptNoAllDay%", u"0", u"0"},
      {94, u"%Alarm%", u"3/6/2026 7:30 AM", u"Alarm Off"},
      {95, u"%ShortDate%", u"3/5/2026", nullptr},
      {96, u"%Unread:Work%", u"2", u"0"},
      {96, u"%Unread:OUTLOOK%", u"6", u"0"},
      {97, u"%HomeForeDate1%", u"Mar 6", u"N/A"},
      {98, u"%VisitForeDate2%", u"Mar 7", u"N/A"},
      {99, u"%MultiForeDate0%", u"Mar 5", u"N/A"},
      {100, u"%NetworkDescNoNet%", u"Office WiFi", u"No Network"},
      {101, u"%MultiWindDir%", u"SW", u"N/A"},
      {102, u"%HomeWindDir%", u"NNW", u"N/A"},
      {103, u"%VisitWindDir%", u"N", u"N/A"},
      {104, u"%NextApptTouchFlo:Nothing%", u"3:00 PM - 4:00 PM|Dentist", u"Nothing"},
      {105, u"%AlarmTime%", u"7:30 AM", u"Alarm Off"},
  };
  return cases;
}

FILETIME FileTimeOf(const SYSTEMTIME& utc) {
  FILETIME file{};
  SystemTimeToFileTime(&utc, &file);
  return file;
}

// Returns void because ASSERT_TRUE may only stand in such a function. A failure leaves this helper
// alone; the caller carries on with its next line.
void PutDword(HKEY root, const char16_t* key, const char16_t* value, DWORD data) {
  CRegistry registry;
  registry.root = root;
  ASSERT_TRUE(registry.Open(key, true));
  // Data such as 0xFFFFFFFF passes through as a negative int with the same 32 bits.
  registry.WriteDWORD(value, static_cast<int>(data));
}

void PutText(HKEY root, const char16_t* key, const char16_t* value, const std::u16string& text) {
  CRegistry registry;
  registry.root = root;
  ASSERT_TRUE(registry.Open(key, true));
  registry.WriteString(value, text);
}

// Stores the time as the eight raw bytes of a FILETIME, under HKEY_CURRENT_USER only. The registry
// API is called directly because the value is binary, and RegCreateKeyEx opens the key or creates
// it when absent.
void PutTime(const char16_t* key, const char16_t* value, const SYSTEMTIME& utc) {
  const FILETIME file = FileTimeOf(utc);
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, key, 0, nullptr, 0, 0, nullptr, &handle, nullptr), ERROR_SUCCESS);
  RegSetValueEx(handle, value, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&file), sizeof file);
  RegCloseKey(handle);
}

// Asserts nothing, so removing a key that was not there does not fail a test. EmptyDevice passes
// parents such as kMessages and counts on their subkeys going too.
void DeleteKey(HKEY root, const char16_t* path) {
  CRegistry registry;
  registry.root = root;
  registry.DeleteKey(path);
}

WeatherCity City(const char16_t* name, const char16_t* code) {
  WeatherCity city;
  city.name = name;
  city.locationCode = code;
  return city;
}

// One city's download of today; `n` tells the cities apart.
WeatherCity Downloaded(double stamp, int n, const char16_t* condition, const char16_t* wind) {
  WeatherCity city;
  city.current.imperial = true;
  city.current.text = condition;
  city.current.code = 1;
  // Adding `n` gives London 50, Sydney 51 and Paris 52 degrees, so a reader that picks the wrong
  // city shows a wrong number. The wind chill, humidity and wind speed are spread the same way.
  city.current.temperature = 50 + n;
  city.current.windChill = 33 + n;
  city.current.humidity = 85 + n;
  city.current.windSpeed = 12 + n;
  city.current.windDirection = wind;
  // Builds one digit, so `n` must stay at 7 or below here. For n = 1 the text is "6:43 am", while
  // the table expects "6:43 AM": the stored case is not what is shown.
  city.current.sunrise = u"6:4" + std::u16string(1, static_cast<char16_t>(u'2' + n)) + u" am";
  city.current.sunset = u"7:1" + std::u16string(1, static_cast<char16_t>(u'0' + n)) + u" pm";
  // The forecast depends on the day alone and is the same for each city, so these rows check the
  // choice of day, not of city.
  for (int d = 0; d < kForecastDays; ++d) {
    const std::u16string digit(1, static_cast<char16_t>(u'0' + d));
    city.days[d].dayName = d == 0 ? u"Today" : u"Day" + digit;
    // One digit again, which holds up to d = 4, "Mar 9".
    city.days[d].dateText = u"Mar " + std::u16string(1, static_cast<char16_t>(u'5' + d));
    city.days[d].low = 30 + d;
    city.days[d].high = 40 + d;
    city.days[d].text = u"Text " + digit;
    city.days[d].code = 12 + d;
    // The cast drops the time of day, leaving the whole day of the download. Day 0 is therefore
    // today as long as the stamp falls on the current date.
    city.days[d].dayNumber = static_cast<int>(stamp) + d;
  }
  return city;
}

constexpr char16_t kNextKey[] = u"System\\State\\Appointments\\Next";
constexpr char16_t kCurrentKey[] = u"System\\State\\Appointments\\Current";
constexpr char16_t kPhoneKey[] = u"System\\State\\Phone";
constexpr char16_t kMediaKey[] = u"System\\State\\MediaPlayer";
constexpr char16_t kMessages[] = u"System\\State\\Messages";
// In bytes: 128 MB, shown as "128.00M". With 48 MB available the percentage is 37.5, shown as 37.
constexpr DWORD kDeviceMemory = 128u << 20;

// Tests call SeedDevice first and then change what they need. The values come from process-wide
// state as well as the device, so TearDown resets the parts that would leak into the next test.
class VariableValuesTest : public ::testing::Test {
 protected:

  void TearDown() override {
    ce::RemoveStorageCard(u"Card");
    DeleteWeatherLock();
    // The settings and the city index are globals that outlive the fixture object.
    Settings().cities.clear();
    WeatherCityIndex = 0;
  }

  // The order matters: the clock comes first because the weather stamp is computed from it, and
  // the refresh, snapshot and reload calls follow the writes they have to pick up. A failed ASSERT
  // ends only this function, and the calling test still goes on.
  static void SeedDevice() {
    SetDeviceStateReaders({GetBatteryPercent, GetBatteryLevel, GetPublishedPageName, GetNextAlarm});
    // 20 seconds into the minute: the device keeps whole seconds, and the test reads well within it.
    const SYSTEMTIME now = MakeTime(2026, 3, 5, 14, 7, 20);
    ASSERT_TRUE(SetSystemTime(&now));
    ASSERT_TRUE(ce::shell::SetBattery(Battery::kMain, BatteryChoice{BatteryChoice::State::kDischarging, 63}));
    // Has to follow SetBattery, so that the power status reflects the new charge.
    RefreshPowerStatus();
    ASSERT_TRUE(ce::SetDeviceSetting("memory.size", std::to_string(kDeviceMemory)));
    ASSERT_TRUE(ce::SetDeviceSetting("memory.available", std::to_string(48u << 20)));
    // Taken after both memory settings, so that the figures belong together.
    TakeMemorySnapshot();
    // Clears away a card left from earlier, so that the insertion below starts from an empty slot.
    ce::RemoveStorageCard(u"Card");
    ASSERT_EQ(ce::InsertStorageCard(u"Card", 8u << 20), ce::CardChange::kDone);
    const auto file = ce::testing::TestDevicePath() / "fs" / "Card" / "two.bin";
    // The temporary stream closes at the end of this statement, so all 2 MB are on the card before
    // a value is read. That leaves 6 of 8 MB free, which is 75 percent.
    std::ofstream(file, std::ios::binary) << std::string(2u << 20, 'x');

    PutText(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"Owner", u"Ann Lee");
    PublishPageNameToHub(u"Desktop");
    // The zero here and the 4 in the other root belong together: %UnreadMail% must show 4, so a
    // reader that looked only at HKEY_LOCAL_MACHINE would fail.
    PutDword(HKEY_LOCAL_MACHINE, u"System\\State\\Messages\\TotalEmail\\Unread", u"Count", 0);
    PutDword(HKEY_CURRENT_USER, u"System\\State\\Messages\\TotalEmail\\Unread", u"Count", 4);
    // The SMS count sits under one root and the MMS count under the other, so each reader must
    // find its own.
    PutDword(HKEY_LOCAL_MACHINE, u"System\\State\\Messages\\SMS\\Unread", u"Count", 3);
    PutDword(HKEY_CURRENT_USER, u"System\\State\\Messages\\MMS\\Unread", u"Count", 2);
    // With all bits set the row must still show "1", neither -1 nor 4294967295.
    PutDword(HKEY_LOCAL_MACHINE, u"System\\State\\Messages\\VMail\\Total\\Unread", u"Count", 0xFFFFFFFF);
    // This is the count that %Unread:OUTLOOK% shows, in whatever case the name is typed.
    PutDword(HKEY_LOCAL_MACHINE, u"System\\State\\Messages\\Sync\\Unread", u"Count", 6);
    // The two lists disagree and differ in order. Work is 0 here and 2 in the other root and must
    // show 2; Home is 1 here and 9 there and must show 1. So a count above zero under
    // HKEY_LOCAL_MACHINE wins, and accounts are matched by name, not by position.
    PutText(HKEY_LOCAL_MACHINE, u"System\\State\\Messages\\OtherEmail\\Unread", u"Text", u"Work (0)\nHome (1)");
    PutText(HKEY_CURRENT_USER, u"System\\State\\Messages\\OtherEmail\\Unread", u"Text", u"Home (9)\nWork (2)");
    PutDword(HKEY_CURRENT_USER, kPhoneKey, u"Missed Call Count", 5);
    PutText(HKEY_LOCAL_MACHINE, kPhoneKey, u"Current Operator Name", u"Contoso");
    PutText(HKEY_CURRENT_USER, kMediaKey, u"WM/AlbumArtist", u"The Band");
    PutText(HKEY_CURRENT_USER, kMediaKey, u"Title", u"Song One");
    PutText(HKEY_CURRENT_USER, kMediaKey, u"Wm/AlbumTitle", u"First Album");
    PutText(HKEY_CURRENT_USER, kMediaKey, u"WM/OriginalArtist", u"Singer");
    // Milliseconds: 125400 has to show as "125 seconds", with the remaining 400 dropped.
    PutDword(HKEY_CURRENT_USER, kMediaKey, u"Elapsed", 125400);
    // Both volume rows depend on this mode. The vibrate and silent seeds change nothing else and
    // expect 0 for each.
    PutDword(HKEY_CURRENT_USER, kShellOverridesKey, u"Mode", kSoundModeNormal);
    // Half of the 32-bit range, shown as 50; the ringer's 0xFFFFFFFF is the full range, shown as
    // 100.
    PutDword(HKEY_CURRENT_USER, kVolumeKey, u"Volume", 0x80000000);
    PutDword(HKEY_CURRENT_USER, kVolumeKey, u"Ringer", 0xFFFFFFFF);
    PutText(HKEY_LOCAL_MACHINE, u"System\\State\\Connections\\Network", u"Descriptions", u"Office WiFi");
    PutTime(u"System\\State\\Shell\\Alarms", u"Next", MakeTime(2026, 3, 6, 7, 30));

    // %Tsk% adds the tasks due today to the overdue ones, 2 + 1 = 3, while %TskNo% and %TskOver%
    // show the two counts apart. Four different numbers keep a mixed-up value name from passing.
    PutDword(HKEY_CURRENT_USER, u"System\\State\\Tasks", u"Due Today", 2);
    PutDword(HKEY_CURRENT_USER, u"System\\State\\Tasks", u"Overdue", 1);
    PutDword(HKEY_CURRENT_USER, u"System\\State\\Tasks", u"Active", 7);
    PutDword(HKEY_CURRENT_USER, u"System\\State\\Tasks", u"High Priority", 4);
    PutText(HKEY_CURRENT_USER, kNextKey, u"Subject", u"Dentist");
    PutText(HKEY_CURRENT_USER, kNextKey, u"Location", u"Main St");
    // Starts after the clock's 14:07, whereas the current appointment, 14:00 to 14:30, spans it.
    PutTime(kNextKey, u"Start Time", MakeTime(2026, 3, 5, 15, 0));
    PutTime(kNextKey, u"End Time", MakeTime(2026, 3, 5, 16, 0));
    PutText(HKEY_CURRENT_USER, kCurrentKey, u"Subject", u"Standup");
    PutTime(kCurrentKey, u"Start Time", MakeTime(2026, 3, 5, 14, 0));
    PutTime(kCurrentKey, u"End Time", MakeTime(2026, 3, 5, 14, 30));

    Settings().fahrenheit = true;
    // The position decides the role: 0 is the home city, 1 the visited one, and 2 the one
    // WeatherCityIndex selects below. The weather is written with the same indexes.
    Settings().cities = {City(u"London", u"LON"), City(u"Sydney", u"SYD"), City(u"Paris", u"PAR")};
    StoreCityList(Settings().cities);
    InitWeather();
    // The date counts in days and a day has 1440 minutes, so this is 14:02:20 today, shown as "5
    // mins ago".
    const double stamp = CurrentDateTime() - 5.0 / 1440;
    WriteCityWeather(0, Downloaded(stamp, 0, u"Sunny", u"NNW"));
    WriteCityWeather(1, Downloaded(stamp, 1, u"Cloudy", u"N"));
    WriteCityWeather(2, Downloaded(stamp, 2, u"Rain", u"SW"));
    WriteWeatherStamp(stamp);
    // Comes after the three cities and the stamp are written, so that the store holds them when
    // the values are read.
    ReloadWeather();
    // Counted from 0, so %MultiIndex% shows 3 for Paris.
    WeatherCityIndex = 2;
  }

  // Runs after SeedDevice, so the defaults are proved to return once a value has gone, not just on
  // a device that never had one. The clock stays as it was.
  static void EmptyDevice() {
    ASSERT_TRUE(ce::shell::SetBattery(Battery::kMain, BatteryChoice{BatteryChoice::State::kNone, {}}));
    RefreshPowerStatus();
    // With both figures at 0 the percentage has no whole to divide by, and %PFM% must show 0.
    ASSERT_TRUE(ce::SetDeviceSetting("memory.size", "0"));
    ASSERT_TRUE(ce::SetDeviceSetting("memory.available", "0"));
    TakeMemorySnapshot();
    ce::RemoveStorageCard(u"Card");
    DeleteKey(HKEY_CURRENT_USER, u"ControlPanel\\Owner");
    PublishPageNameToHub(u"");
    // Both roots are cleared because the counts are spread over them; one left behind would still
    // show.
    DeleteKey(HKEY_CURRENT_USER, kMessages);
    DeleteKey(HKEY_LOCAL_MACHINE, kMessages);
    DeleteKey(HKEY_CURRENT_USER, kPhoneKey);
    DeleteKey(HKEY_LOCAL_MACHINE, kPhoneKey);
    DeleteKey(HKEY_CURRENT_USER, kMediaKey);
    // The stored volumes stay in place, so the zeros come from the mode alone.
    PutDword(HKEY_CURRENT_USER, kShellOverridesKey, u"Mode", kSoundModeVibrate);
    DeleteKey(HKEY_LOCAL_MACHINE, u"System\\State\\Connections\\Network");
    DeleteKey(HKEY_CURRENT_USER, u"System\\State\\Shell\\Alarms");
    DeleteKey(HKEY_CURRENT_USER, u"System\\State\\Tasks");
    // The parent of both kNextKey and kCurrentKey, so one call takes both appointments.
    DeleteKey(HKEY_CURRENT_USER, u"System\\State\\Appointments");
    Settings().cities.clear();
    InitWeather();
    // A stamp of 0 stands for no download and shows as "Never".
    WriteWeatherStamp(0);
    ReloadWeather();
    // Steps the selected city while the list is empty; %MultiIndex% and %MultiCityCount% must both
    // show 0 afterwards.
    PrevWeatherCity();
  }
};

// Walks the real table to its null token, so a row added there without a case fails here by name.
TEST_F(VariableValuesTest, EveryRowHasACase) {
  std::set<int> covered;
  for (const RowCase& c : Cases()) covered.insert(c.row);
  for (int row = 0; TextVariableTable[row].token; ++row)
    EXPECT_TRUE(covered.count(row)) << "no case for " << Narrow(TextVariableTable[row].token);
}

TEST_F(VariableValuesTest, ASeededDeviceShowsEachValue) {
  SeedDevice();
  // EXPECT_EQ does not stop the loop, so one run reports each wrong row, labelled with its typed
  // text.
  for (const RowCase& c : Cases()) EXPECT_EQ(Narrow(Expand(c.typed)), Narrow(c.seeded)) << Narrow(c.typed);
}

TEST_F(VariableValuesTest, WithoutItsSourceEachRowShowsItsDefault) {
  SeedDevice();
  EmptyDevice();
  for (const RowCase& c : Cases()) {
    if (!c.missing) continue;
    EXPECT_EQ(Narrow(Expand(c.typed)), Narrow(c.missing)) << Narrow(c.typed);
  }
}

// Seeds that the main table cannot hold at once: battery states, the silent mode, kilometres,
// appointments on other days, forecast offsets beyond any forecast.
struct VariantCase {
  // Becomes part of the test's name through the generator below, so it must be unique and hold
  // only letters, digits and underscores.
  const char* name;
  // Runs after SeedDevice and overrides part of it.
  void (*seed)();
  const char16_t* typed;
  const char16_t* expected;
};

void Charging() {
  ce::shell::SetBattery(Battery::kMain, BatteryChoice{BatteryChoice::State::kCharging, 50});
  RefreshPowerStatus();
}
// The charge is left empty here, and the status must read "Unknown" instead of a number.
void UnknownBattery() {
  ce::shell::SetBattery(Battery::kMain, BatteryChoice{BatteryChoice::State::kUnknown, {}});
  RefreshPowerStatus();
}
void Silent() { PutDword(HKEY_CURRENT_USER, kShellOverridesKey, u"Mode", kSoundModeSilent); }
void Kilometres() { Settings().fahrenheit = false; }
// The subject carries its day as a prefix. %NextAppt% shows it unchanged after the time, while
// %NextApptTouchFlo% moves "Tomorrow: " in front of the times and leaves "Dentist" on the second
// line.
void NextTomorrow() {
  PutText(HKEY_CURRENT_USER, kNextKey, u"Subject", u"Tomorrow: Dentist");
  PutTime(kNextKey, u"Start Time", MakeTime(2026, 3, 6, 15, 0));
  PutTime(kNextKey, u"End Time", MakeTime(2026, 3, 6, 16, 0));
}
// Two days ahead, a Saturday. %NextApptTouchFlo% then shows its parameter, "none", although a next
// appointment exists.
void NextLater() {
  PutText(HKEY_CURRENT_USER, kNextKey, u"Subject", u"Sat: Dentist");
  PutTime(kNextKey, u"Start Time", MakeTime(2026, 3, 7, 15, 0));
}
// The empty subject blanks the end time and brings out the parameter of %NextApptTouchFlo%, but
// the location still shows.
void NextWithoutSubject() { PutText(HKEY_CURRENT_USER, kNextKey, u"Subject", u""); }
// %Calendar% must drop the separating " " line together with the current appointment.
void NoCurrent() { PutText(HKEY_CURRENT_USER, kCurrentKey, u"Subject", u""); }
// For cases where only the typed text varies.
void Nothing() {}

class VariantValues : public VariableValuesTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(VariantValues, ShowTheirValue) {
  SeedDevice();
  // Must come after SeedDevice, which would otherwise write over the variant.
  GetParam().seed();
  EXPECT_EQ(Narrow(Expand(GetParam().typed)), Narrow(GetParam().expected));
}

// GmtBorrow takes 14:10 from 14:07, which leaves minus 3 minutes and wraps to 23:57; adding 0:53
// gives exactly 15:00. FarDays types offsets too large for 32 bits, and the largest int, which
// would overflow once a day number is added; they must show the default, 0 or "N/A".
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantValues,
    ::testing::Values(
        VariantCase{"Charging", Charging, u"%BattStatus% %Batt%", u"Charging 50"},
        VariantCase{"UnknownBattery", UnknownBattery, u"%BattStatus%", u"Unknown"},
        VariantCase{"Silent", Silent, u"%Volume% %PhoneVolume%", u"0 0"},
        VariantCase{"Kilometres", Kilometres, u"%HomeWind%", u"12 kph"},
        VariantCase{"Tomorrow", NextTomorrow, u"%NextAppt% / %NextApptTouchFlo:none%",
                    u"3:00 PM Tomorrow: Dentist / Tomorrow: 3:00 PM - 4:00 PM|Dentist"},
        VariantCase{"Later", NextLater, u"%NextAppSubj% / %NextApptTouchFlo:none%", u"Sat: Dentist / none"},
        VariantCase{"NoSubject", NextWithoutSubject, u"[%NextAppEnd%][%NextApptLoc%][%NextApptTouchFlo:%]",
                    u"[ ][Main St][]"},
        VariantCase{"NoCurrent", NoCurrent, u"%Calendar%", u"Dentist|3:00 PM-4:00 PM"},
        VariantCase{"FarDays", Nothing, u"%HomeHigh99999999999% %HomeForeDay-99999999999% %MultiLow2147483647%",
                    u"0 N/A 0"},
        VariantCase{"GmtBorrow", Nothing, u"%GMT24:-14:-10% %GMT12:+0:53%", u"23:57 3:00 PM"},
        VariantCase{"OutlookAnyCase", Nothing, u"%Unread:outlook% %Unread:Home% %Unread:Nobody%", u"6 1 0"}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.name); });

struct PercentCase {
  double value, whole;
  long long expected;
};

// 48 of 128 is 37.5 and gives 37, and 1 of 3 gives 33. A whole of 0 or -1 gives 0, even for 0 of
// 0, and 3 of 3 must reach 100 exactly.
TEST(PercentOf, TruncatesAndGivesZeroForAnEmptyWhole) {
  for (const PercentCase& c : {PercentCase{48, 128, 37}, PercentCase{1, 3, 33}, PercentCase{5, 0, 0},
                               PercentCase{5, -1, 0}, PercentCase{0, 0, 0}, PercentCase{3, 3, 100}})
    EXPECT_EQ(PercentOf(c.value, c.whole), c.expected) << c.value << "/" << c.whole;
}

}  // namespace
