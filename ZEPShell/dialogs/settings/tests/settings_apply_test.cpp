/*
 * Checks the order and the effects of ApplySettings by using its own notifications as probes.
 * Listeners for the weather and for the refresh event take a snapshot when they are called,
 * recording what had been saved and how often the audio service had been restarted by then. The
 * tests then compare those snapshots, or read the registry, the theme flags and the weather text
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/settings/settings_apply.h"
#include "engine/events/system_event_hub.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/tests/theme_fixture.h"
#include "engine/shell/functor.h"
#include "foundation/dates/current_time.h"
#include "foundation/files/file_system.h"
#include "info/weather/weather_store.h"
#include "shared/weather/weather_registry.h"

namespace {

// Wraps a lambda as a functor, since the weather and event listeners take an IFunctor.
class LambdaFunctor : public IFunctor {
 public:
  explicit LambdaFunctor(std::function<void()> call) : call_(std::move(call)) {}
  void Invoke() override { call_(); }

 private:
  std::function<void()> call_;
};

// What a listener saw when it ran: how far the apply sequence had got.
struct Sighting {
  bool optionsSaved;
  bool themeSaved;
  int audioRestarts;
  bool forceIconReload;
};

class SettingsApplyTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    MakeFolder(u"Page_Desktop");
    // The cities live in the shared settings object, so they are cleared before and after each
    // test.
    Settings().cities.clear();
    InitWeather();
  }

  void TearDown() override {
    // Zero means that the test added no such listener.
    if (weatherListener) RemoveWeatherListener(weatherListener);
    if (refreshListener) UnsubscribeSystemEvent(refreshListener);
    DeleteWeatherLock();
    Settings().cities.clear();
    ThemeTest::TearDown();
  }

  Sighting Now() const {
    CRegistry key;
    std::u16string explorer;
    // Counts as saved only when the registry holds this exact path, so a test that checks
    // optionsSaved must first set the explorer to it.
    const bool saved = key.Open(kSettingsKey) && key.ReadString(u"Explorer", explorer) && explorer == u"\\x.exe";
    return {saved, FileExists(themeFolder + u"defaults.dat") && FileExists(themeFolder + u"weather.dat"), restarts,
            WeatherForceIconReload()};
  }

  void WatchRefresh() {
    refreshListener = SubscribeSystemEvent(
        kEventRefresh, std::make_unique<LambdaFunctor>([this] { refreshes.push_back(Now()); }));
  }

  void Apply(PageManager& manager) {
    ApplySettings(&manager, [this] { ++restarts; });
  }

  int restarts = 0;
  int weatherListener = 0;
  SystemEventHandle refreshListener = 0;
  std::vector<Sighting> refreshes;
};

// The snapshots pin the order: options, weather listeners, theme files, audio restart, refresh
// event.
TEST_F(SettingsApplyTest, OkSavesOptionsAndThemeFilesThenRestartsAudioThenRefreshesOnce) {
  PageManager manager;
  Settings().explorer = u"\\x.exe";
  Settings().speedDial = false;
  Settings().pimType = 2;
  manager.overrideLaunchAnimations = true;
  std::vector<Sighting> weatherCalls;
  LambdaFunctor weather([&] { weatherCalls.push_back(Now()); });
  weatherListener = AddWeatherListener(&weather);
  WatchRefresh();

  Apply(manager);

  // The weather items are told after the options are saved and before the theme files are.
  ASSERT_EQ(weatherCalls.size(), 1u);
  EXPECT_TRUE(weatherCalls[0].optionsSaved);
  // The reload flag is up only while the listeners run; it is read again after the apply, when it
  // must be down.
  EXPECT_TRUE(weatherCalls[0].forceIconReload);
  EXPECT_FALSE(weatherCalls[0].themeSaved);
  EXPECT_FALSE(WeatherForceIconReload());
  // With the tab bar hidden there is one refresh, after everything else.
  ASSERT_EQ(refreshes.size(), 1u);
  EXPECT_TRUE(refreshes[0].optionsSaved);
  EXPECT_TRUE(refreshes[0].themeSaved);
  EXPECT_EQ(refreshes[0].audioRestarts, 1);

  CRegistry key;
  ASSERT_TRUE(key.Open(kSettingsKey));
  bool speedDial = true;
  int pim = 0;
  EXPECT_TRUE(key.ReadBool(u"Speed Dial", speedDial));
  EXPECT_FALSE(speedDial);
  EXPECT_TRUE(key.ReadDWORD(u"PIM Type", pim));
  EXPECT_EQ(pim, 2);

  // The theme flag the pages changed is what a new load of the theme reads.
  manager.overrideLaunchAnimations = false;
  // The flag was cleared in memory just before, so a true after the load can come only from the
  // saved theme file.
  manager.LoadTheme(false);
  EXPECT_TRUE(manager.overrideLaunchAnimations);
}

// A shown tab bar fires a refresh after its layout, and the end of the apply fires another. The
// audio service is still restarted only once.
TEST_F(SettingsApplyTest, ShownTabBarIsLaidOutWithASecondRefresh) {
  PageManager manager;
  manager.tabBarShown = true;
  WatchRefresh();
  Apply(manager);
  EXPECT_EQ(refreshes.size(), 2u);
  EXPECT_EQ(restarts, 1);
}

TEST_F(SettingsApplyTest, ARequestedRefreshDownloadsFreshWeatherOnceAndIsCleared) {
  Settings().weatherUpdate = 60;
  WeatherCity city;
  city.name = u"London";
  city.locationCode = u"LON";
  Settings().cities = {city};
  // Stamped with the current time, the weather is fresh against an update setting of 60, so only a
  // request can start a download.
  WriteWeatherStamp(CurrentDateTime());
  ReloadWeather();
  CheckWeatherUpdate(false);
  PageManager manager;

  Apply(manager);
  EXPECT_NE(GetWeatherUpdatedText(), u"Updating") << "fresh weather and no request: no download";

  RequestWeatherRefresh();
  EXPECT_TRUE(WeatherRefreshRequested());
  // The same fresh weather as before, but with a request pending: this apply starts the download
  // and uses the request up.
  Apply(manager);
  EXPECT_EQ(GetWeatherUpdatedText(), u"Updating");
  EXPECT_FALSE(WeatherRefreshRequested());
}

TEST_F(SettingsApplyTest, StaleWeatherDownloadsEvenWithAutomaticUpdatesOff) {
  Settings().weatherUpdate = 60;
  Settings().automaticallyUpdateWeather = false;
  WeatherCity city;
  city.name = u"London";
  city.locationCode = u"LON";
  Settings().cities = {city};
  // Moved back by 1.0, the stamp counts as stale against the setting of 60, so the apply downloads
  // without a request.
  WriteWeatherStamp(CurrentDateTime() - 1.0);
  ReloadWeather();
  PageManager manager;
  Apply(manager);
  EXPECT_EQ(GetWeatherUpdatedText(), u"Updating");
}

TEST_F(SettingsApplyTest, WithoutAPageManagerTheOptionsAreStillSaved) {
  Settings().explorer = u"\\x.exe";
  WatchRefresh();
  // With a null manager and an empty function, the theme save, the audio restart and the tab bar
  // layout are skipped, and the one refresh at the end still fires.
  ApplySettings(nullptr, {});
  ASSERT_EQ(refreshes.size(), 1u);
  EXPECT_TRUE(refreshes[0].optionsSaved);
  EXPECT_FALSE(refreshes[0].themeSaved);
}

}  // namespace
