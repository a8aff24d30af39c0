/*
 * Runs the weather icon against the weather store, with a recording host in place of a page. The
 * fixture stores three cities whose codes never overlap (1, 2 and 3 for now, forecasts counting up
 * from 10, 20 and 30), so a shown code tells which city and day it came from. Icons made by the
 * fixture subscribe and so load at once; the tests then read their code, file and rect, or the
 * invalidations and event subscriptions the host recorded. Settings, the script city and the
 * reload flag are shared by the tests, so they are set anew around each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/items/item_factory.h"
#include "engine/pages/item_files.h"
#include "engine/settings/program_settings.h"
#include "foundation/dates/current_time.h"
#include "foundation/files/file_system.h"
#include "info/info_item_types.h"
#include "info/notify/tests/recording_host.h"
#include "info/weather/weather_city_index.h"
#include "info/weather/weather_store.h"
#include "info/weathericon/weather_icon.h"
#include "shared/weather/tests/stored_city_list.h"
#include "shared/weather/weather_registry.h"

namespace {

using namespace status_items_tests;

// A weather icon's ".item" file: the base rect and z-order, then day, city and size.
Bytes WeatherIconFileBytes(std::uint32_t day, std::uint32_t city, std::uint32_t size) {
  // The rect runs from 100,50 to 132,74, which is the 32 by 24 of the picture the round-trip test
  // puts on disk. Sizing the icon by its picture therefore leaves the saved numbers unchanged.
  const Bytes payload = Concat({Int32(100), Int32(50), Int32(132), Int32(74), Int32(3), Int32(day), Int32(city), Int32(size)});
  // The header holds the item type and the payload's size in bytes, so the payload has to be built
  // first.
  return Concat({Int32(12), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

// A download of `stamp` for one city: the current code, then `firstDay` + d for forecast day d,
// whose day numbers start on the stamp's day.
WeatherCity Downloaded(double stamp, int current, int firstDay) {
  WeatherCity city;
  city.current.code = current;
  city.current.text = u"Now";
  for (int d = 0; d < kForecastDays; ++d) {
    // With `firstDay` 20, the second forecast day gets 21 and the tenth 29, which stays below the
    // next city's 30.
    city.days[d].code = firstDay + d;
    city.days[d].text = u"Later";
    // The cast drops the time of day, so a stamp taken at any hour gives whole day numbers.
    city.days[d].dayNumber = static_cast<int>(stamp) + d;
  }
  return city;
}

// The name doubles as the location code, so cities with different names differ in both.
WeatherCity Named(const char16_t* name) {
  WeatherCity city;
  city.name = name;
  city.locationCode = name;
  return city;
}

class WeatherIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pictures cannot load without imaging, and a fatal failure in SetUp skips the test body.
    ASSERT_TRUE(ImagingReady());
    RegisterInfoItemTypes(ItemTypes());
    // Both folders start empty, so the one item a test loads is the one it wrote itself.
    DeleteFilesMatching(u"\\Theme\\Page_A\\*.*");
    DeleteFilesMatching(u"\\Theme\\Page_B\\*.*");
    Settings().weatherUpdate = 0;
    // The large set is named by the service (type 1) and the small one by the common numbers (type
    // 0), so icons of both sizes cover both ways of naming. One folder lacks its closing backslash
    // and the other has it, which covers that step too.
    Settings().weatherIconPath = u"\\Icons";
    Settings().weatherIconType = 1;
    Settings().weatherSmallIconPath = u"\\Small\\";
    Settings().weatherSmallIconType = 0;
    Settings().cities = {Named(u"Home"), Named(u"Away"), Named(u"Third")};
    StoreCityList(Settings().cities);
    InitWeather();
    Store(CurrentDateTime());
    WeatherCityIndex = 0;
  }
  void TearDown() override {
    DeleteWeatherLock();
    Settings().cities.clear();
    // Left on, the flag would make each notification reload icons in later tests, even for an
    // unchanged code.
    SetWeatherForceIconReload(false);
  }

  // The cities and the stamp are written first and the reload comes last, so the store takes them
  // in together.
  void Store(double stamp) {
    WriteCityWeather(0, Downloaded(stamp, 1, 10));
    WriteCityWeather(1, Downloaded(stamp, 2, 20));
    WriteCityWeather(2, Downloaded(stamp, 3, 30));
    WriteWeatherStamp(stamp);
    ReloadWeather();
  }

  // Subscribing updates the icon at once and asks its host for the refresh event, so the owner and
  // the three fields must be set before it.
  std::unique_ptr<WeatherIcon> Icon(int day, int city, int size) {
    auto icon = std::make_unique<WeatherIcon>();
    icon->owner = &owner;
    icon->shownDay = day;
    icon->city = city;
    icon->size = size;
    icon->Subscribe();
    return icon;
  }

  // Icons keep its address. As a fixture member it outlives the icons local to a test body, whose
  // destructors still unsubscribe.
  RecordingOwner owner;
};

TEST_F(WeatherIconTest, EveryFieldReadsFromItsPlaceAndWritesBackByteForByte) {
  // The picture must be there before the item is read, because the icon loads it then: day 2 of
  // city 1 has code 20 + 1 = 21.
  PutFile(u"\\Icons\\HH_WEATHER_21.png", SolidBitmapFile(32, 24, 0x3060C0));
  const Bytes golden = WeatherIconFileBytes(2, 1, 0);
  PutFile(u"\\Theme\\Page_A\\0.item", golden);
  RecordingOwner pageA{u"\\Theme\\Page_A"};
  ItemList items;
  LoadItemsOfFolder(pageA.GetFolder(), &pageA, false, items);
  ASSERT_EQ(items.size(), 1u);
  auto* icon = dynamic_cast<WeatherIcon*>(items.front().get());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->shownDay, 2);
  EXPECT_EQ(icon->city, 1);
  EXPECT_EQ(icon->size, 0);
  // Loaded at once: the visiting city's second forecast day, sized by its picture from the corner.
  EXPECT_EQ(icon->shownCode, 21);
  EXPECT_EQ(icon->rect.left, 100);
  EXPECT_EQ(icon->rect.right, 132);
  EXPECT_EQ(icon->rect.bottom, 74);
  // The icon's one event subscription, counted once: loading subscribes a single time.
  EXPECT_EQ(pageA.host.Events(), (std::map<int, std::size_t>{{19, 1}}));

  SaveItemInFolder(*icon, u"\\Theme\\Page_B");
  EXPECT_EQ(FileBytes(u"\\Theme\\Page_B\\0.item"), golden);
}

TEST_F(WeatherIconTest, DescribesItsCityDayAndSize) {
  struct Case {
    int city;
    int day;
    int size;
    std::u16string text;
  };
  // The text has fewer wordings than the icon has settings: city 2 reads as visiting, day 2 and
  // later as tomorrow, and size 2 as small.
  for (const Case& c : {Case{0, 0, 0, u"Home, Current (Large)"}, Case{1, 1, 1, u"Visiting, Today (Small)"},
                        Case{2, 2, 2, u"Visiting, Tomorrow (Small)"}, Case{0, 10, 0, u"Home, Tomorrow (Large)"}}) {
    WeatherIcon icon;
    icon.city = c.city;
    icon.shownDay = c.day;
    icon.size = c.size;
    EXPECT_EQ(icon.GetDescription(), c.text);
  }
}

TEST_F(WeatherIconTest, ServiceSetsNameTheirFilesBySize) {
  // Sets of a type other than 0 do not ask whether the file exists, so the names come out even
  // though this check denies every path.
  const auto never = [](const std::u16string&) { return false; };
  const WeatherIconSet set{u"\\Set\\", 1};
  EXPECT_EQ(WeatherIconFile(set, kWeatherIconLarge, 7, never), u"\\Set\\HH_WEATHER_07.png");
  EXPECT_EQ(WeatherIconFile(set, kWeatherIconSmall, 7, never), u"\\Set\\HH_WEATHER_07small.png");
  EXPECT_EQ(WeatherIconFile(set, kWeatherIconMedium, 32, never), u"\\Set\\HH_WEATHER_32medium.png");
}

TEST_F(WeatherIconTest, CommonSetsAreSearchedOverTheExtensionsInOrder) {
  const WeatherIconSet set{u"\\Set\\", 0};
  std::vector<std::u16string> tried;
  // Builds a check that notes each path it is asked about and accepts one. `present` is captured
  // by value because the returned check outlives the parameter.
  const auto only = [&tried](std::u16string present) {
    return [&tried, present](const std::u16string& path) {
      tried.push_back(path);
      return path == present;
    };
  };
  EXPECT_EQ(WeatherIconFile(set, kWeatherIconLarge, 7, only(u"\\Set\\7.gif")), u"\\Set\\7.gif");
  EXPECT_EQ(tried, (std::vector<std::u16string>{u"\\Set\\07.png", u"\\Set\\7.png", u"\\Set\\07.gif", u"\\Set\\7.gif"}));
  tried.clear();
  // Nothing there: the last name tried.
  EXPECT_EQ(WeatherIconFile(set, kWeatherIconSmall, 12, only(u"")), u"\\Set\\12.tga");
  // Code 12 has the same name with and without padding, but both are still tried: five extensions
  // times two.
  EXPECT_EQ(tried.size(), 10u);
}

TEST_F(WeatherIconTest, EachCityAndDayShowsItsCode) {
  struct Case {
    int day;
    int city;
    int scriptCity;
    int code;
  };
  // Day 0 takes the current code and day n the city's first forecast code plus n - 1, so day 3 of
  // city 1 is 20 + 2 = 22. City 2 follows the script's index: index 1 with day 10 gives 20 + 9 =
  // 29, and index 7, beyond the three cities, ends at the first city's code 1.
  for (const Case& c : {Case{0, 0, 0, 1}, Case{0, 1, 0, 2}, Case{1, 0, 0, 10}, Case{3, 1, 0, 22}, Case{0, 2, 2, 3},
                        Case{10, 2, 1, 29}, Case{0, 2, 7, 1}}) {
    // Set before the icon is made, because the index is read during the update that subscribing
    // runs.
    WeatherCityIndex = c.scriptCity;
    const auto icon = Icon(c.day, c.city, kWeatherIconLarge);
    EXPECT_EQ(icon->shownCode, c.code) << c.day << " " << c.city << " " << c.scriptCity;
    WCHAR expected[64];
    wsprintf(expected, u"\\Icons\\HH_WEATHER_%02d.png", c.code);
    EXPECT_EQ(icon->IconFile(), expected);
  }
}

TEST_F(WeatherIconTest, AfterMidnightYesterdaysDownloadMovesOnADay) {
  // The stored days now start yesterday, so today is the second of them and its code is 10 + 1 =
  // 11.
  Store(CurrentDateTime() - 1.0);
  EXPECT_EQ(Icon(1, 0, kWeatherIconLarge)->shownCode, 11);
  // The current conditions are not of today: today's forecast day stands in.
  EXPECT_EQ(Icon(0, 0, kWeatherIconLarge)->shownCode, 11);
}

TEST_F(WeatherIconTest, AnUnchangedCodeLoadsAgainOnlyWhenTheStoreAsks) {
  // The picture has to exist: an icon with nothing loaded tries again on each notification,
  // whatever its code.
  PutFile(u"\\Icons\\HH_WEATHER_01.png", SolidBitmapFile(30, 30, 0x00A0FF));
  const auto icon = Icon(0, 0, kWeatherIconLarge);
  ASSERT_TRUE(icon->Icon().IsLoaded());
  // Forgets the repaints of the first load, so that what follows comes from the notification
  // alone.
  owner.host.invalidated.clear();
  NotifyWeatherListeners();
  EXPECT_TRUE(owner.host.invalidated.empty());

  SetWeatherForceIconReload(true);
  NotifyWeatherListeners();
  EXPECT_FALSE(owner.host.invalidated.empty());
}

TEST_F(WeatherIconTest, AMissingPictureDrawsNothingAndTakesNoRoom) {
  const auto icon = Icon(0, 1, kWeatherIconSmall);
  // The small set is of the common numbering: the visiting city's code as that set names it.
  WCHAR expected[64];
  // The code comes from the icon because the common numbering differs from the stored codes. No
  // name is found, so the last one tried remains: the unpadded tga.
  wsprintf(expected, u"\\Small\\%d.tga", icon->shownCode);
  EXPECT_EQ(icon->IconFile(), expected);
  EXPECT_FALSE(icon->Icon().IsLoaded());
  // With no picture the width counts as 0, so the right edge falls back onto the left one.
  EXPECT_EQ(icon->rect.right, icon->rect.left);
}

TEST_F(WeatherIconTest, TwoSubscriptionsLeaveOneListenerAndDeletingLeavesNone) {
  PutFile(u"\\Icons\\HH_WEATHER_01.png", SolidBitmapFile(30, 30, 0x00A0FF));
  auto icon = Icon(0, 0, kWeatherIconLarge);
  icon->Subscribe();
  icon->Subscribe();
  // Each call drops the former subscription before it makes a new one, so three calls still count
  // as one.
  EXPECT_EQ(owner.host.Events(), (std::map<int, std::size_t>{{19, 1}}));
  // The code has not changed, so only a forced reload makes the listener's work show up as
  // repaints.
  SetWeatherForceIconReload(true);
  owner.host.invalidated.clear();
  NotifyWeatherListeners();
  // One reload repaints the old and the new rectangle.
  EXPECT_EQ(owner.host.invalidated.size(), 2u);

  // The destructor has to leave both the store and the host; a listener left behind would call
  // into a deleted icon.
  icon.reset();
  owner.host.invalidated.clear();
  NotifyWeatherListeners();
  EXPECT_TRUE(owner.host.invalidated.empty());
  EXPECT_TRUE(owner.host.Events().empty());
}

}  // namespace
