/*
 * Checks how settings travel between the shared Settings() object and the registry under the
 * current user. The fixture starts each of its tests with the settings key deleted and the object
 * at its defaults. Tests then store values through SaveSettings or write them straight to the
 * registry, call LoadSettings and look at the object. Since Settings() outlives a save, a round
 * trip proves something only when the object is reset or reloaded in between. The city tests also
 * follow the index handed to the load callback, which ties a city to its weather subkey.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "engine/settings/low_memory_question.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/folders.h"
#include "foundation/registry/registry.h"
#include "shared/weather/weather_registry.h"

namespace {

WeatherCity City(std::u16string code, std::u16string name) {
  WeatherCity city;
  city.locationCode = std::move(code);
  city.name = std::move(name);
  return city;
}

constexpr const char16_t* kWeatherKey = u"Software\\Murrelkin\\Morvix Desktop\\Cities\\0\\Current";

// Asks for the type alone, with no data buffer. A missing key, a missing value and a failed query
// all give REG_NONE, so the tests use that result to show that nothing was stored.
DWORD ValueType(const char16_t* key, const char16_t* name) {
  HKEY handle = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, 0, &handle) != ERROR_SUCCESS) return REG_NONE;
  DWORD type = REG_NONE;
  const LONG result = RegQueryValueEx(handle, name, nullptr, &type, nullptr, nullptr);
  RegCloseKey(handle);
  return result == ERROR_SUCCESS ? type : REG_NONE;
}

// Writes the text exactly as given, past SaveSettings, so a test can store names and texts that a
// save would not produce. A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
void PutCity(const char16_t* name, const std::u16string& text) {
  CRegistry key;
  ASSERT_TRUE(key.Open(kCitiesKey, true));
  key.WriteString(name, text);
}

class ProgramSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteKey(HKEY_CURRENT_USER, kSettingsKey);
    // Settings() is one object for the whole process, so without this a test would see the values
    // its predecessor left.
    Settings() = ProgramSettings{};
  }
  void TearDown() override {
    RegDeleteKey(HKEY_CURRENT_USER, kSettingsKey);
    // The density test changes dpiX in the process-wide metrics; this puts back 96 for the tests
    // that follow.
    GetScreenMetrics() = ScreenMetrics{};
  }
};

TEST_F(ProgramSettingsTest, MissingValuesTakeTheirDefaults) {
  // SetUp has just deleted the key, so none of the values checked below can come from the
  // registry.
  LoadSettings();
  const ProgramSettings& s = Settings();
  EXPECT_EQ(s.explorer, u"\\windows\\fexplore.exe");
  EXPECT_TRUE(s.clearType);
  EXPECT_FALSE(s.returnToFirstPage);
  EXPECT_FALSE(s.returnOnActivate);
  EXPECT_EQ(s.bootDelay, 5);
  EXPECT_FALSE(s.showCarrier);
  EXPECT_FALSE(s.hideDuringPhoneCall);
  EXPECT_TRUE(s.fahrenheit);
  EXPECT_EQ(s.weatherUpdate, 60);
  EXPECT_EQ(s.weatherIconType, 0);
  EXPECT_EQ(s.weatherSmallIconType, 0);
  EXPECT_FALSE(s.useNewVolume);
  EXPECT_EQ(s.volumeSkin, u"");
  EXPECT_FALSE(s.floatWindow);
  EXPECT_FALSE(s.autoconnectToInternet);
  EXPECT_TRUE(s.automaticallyUpdateWeather);
  EXPECT_TRUE(s.touchMove);
  EXPECT_TRUE(s.speedDial);
  EXPECT_EQ(s.pimType, 0);
  EXPECT_EQ(s.pimTaskPath, u"");
  EXPECT_EQ(s.pimApptPath, u"");
  EXPECT_TRUE(s.cities.empty());
}

TEST_F(ProgramSettingsTest, IconFoldersFollowTheScreenDensity) {
  const std::u16string app = GetAppFolder();
  struct Case {
    int dpi;
    std::u16string large;
    std::u16string small;
  };
  // The larger pair of folders belongs to exactly 192 dpi. The neighbours 191 and 193 both take
  // the smaller pair, which shows an equality test and not a threshold.
  for (const Case& c : {Case{192, u"WeatherIcons", u"SmallWeatherIconsVGA"},
                        Case{191, u"SmallWeatherIconsVGA", u"SmallWeatherIconsQVGA"},
                        Case{193, u"SmallWeatherIconsVGA", u"SmallWeatherIconsQVGA"},
                        Case{96, u"SmallWeatherIconsVGA", u"SmallWeatherIconsQVGA"}}) {
    // The density has to be set before the load, because the default folders are chosen while
    // loading.
    GetScreenMetrics().dpiX = c.dpi;
    LoadSettings();
    EXPECT_EQ(Settings().weatherIconPath, app + c.large) << c.dpi;
    EXPECT_EQ(Settings().weatherSmallIconPath, app + c.small) << c.dpi;
  }
}

TEST_F(ProgramSettingsTest, SavedValuesReadBackWithTheirTypes) {
  LoadSettings();
  ProgramSettings& s = Settings();
  // Each value set here differs from its default, so a setting that is not saved or not read back
  // shows up as its default below.
  s.explorer = u"\\Windows\\Total.exe";
  s.clearType = false;
  s.returnToFirstPage = true;
  s.returnOnActivate = true;
  s.bootDelay = 12;
  s.showCarrier = true;
  s.hideDuringPhoneCall = true;
  s.fahrenheit = false;
  s.weatherUpdate = 15;
  s.useNewVolume = true;
  s.volumeSkin = u"\\Skins\\Vol";
  s.floatWindow = true;
  s.autoconnectToInternet = true;
  s.automaticallyUpdateWeather = false;
  s.touchMove = false;
  s.speedDial = false;
  s.pimType = 3;
  s.pimTaskPath = u"\\t";
  s.pimApptPath = u"\\a";
  s.lowMemMode = true;
  s.cities = {City(u"USNY0996", u"New York"), City(u"UKXX0085", u"London")};
  // A copy is needed because s refers to Settings() itself, which is reset before the comparison.
  const ProgramSettings saved = s;
  SaveSettings();

  // Clears the memory side, so what is compared afterwards can only have come from the registry.
  Settings() = ProgramSettings{};
  LoadSettings();
  const ProgramSettings& back = Settings();
  EXPECT_EQ(back.explorer, saved.explorer);
  EXPECT_EQ(back.clearType, saved.clearType);
  EXPECT_EQ(back.returnToFirstPage, saved.returnToFirstPage);
  EXPECT_EQ(back.returnOnActivate, saved.returnOnActivate);
  EXPECT_EQ(back.bootDelay, saved.bootDelay);
  EXPECT_EQ(back.showCarrier, saved.showCarrier);
  EXPECT_EQ(back.hideDuringPhoneCall, saved.hideDuringPhoneCall);
  EXPECT_EQ(back.fahrenheit, saved.fahrenheit);
  EXPECT_EQ(back.weatherUpdate, saved.weatherUpdate);
  EXPECT_EQ(back.useNewVolume, saved.useNewVolume);
  EXPECT_EQ(back.volumeSkin, saved.volumeSkin);
  EXPECT_EQ(back.floatWindow, saved.floatWindow);
  EXPECT_EQ(back.autoconnectToInternet, saved.autoconnectToInternet);
  EXPECT_EQ(back.automaticallyUpdateWeather, saved.automaticallyUpdateWeather);
  EXPECT_EQ(back.touchMove, saved.touchMove);
  EXPECT_EQ(back.speedDial, saved.speedDial);
  EXPECT_EQ(back.pimType, saved.pimType);
  EXPECT_EQ(back.pimTaskPath, saved.pimTaskPath);
  EXPECT_EQ(back.pimApptPath, saved.pimApptPath);
  EXPECT_TRUE(back.lowMemMode);
  ASSERT_EQ(back.cities.size(), 2u);
  EXPECT_EQ(back.cities[1].name, u"London");
  EXPECT_EQ(back.cities[1].locationCode, u"UKXX0085");

  // A bool such as Touch Move is stored as a number just like PIM Type, while paths and cities are
  // stored as text.
  EXPECT_EQ(ValueType(kSettingsKey, u"Touch Move"), REG_DWORD);
  EXPECT_EQ(ValueType(kSettingsKey, u"PIM Type"), REG_DWORD);
  EXPECT_EQ(ValueType(kSettingsKey, u"Explorer"), REG_SZ);
  EXPECT_EQ(ValueType(kCitiesKey, u"0"), REG_SZ);
  CRegistry cities;
  ASSERT_TRUE(cities.Open(kCitiesKey));
  std::u16string text;
  cities.ReadString(u"1", text);
  // A city is stored as its name, two colons and its location code, under its position in the
  // list: London is second, so its value is named 1.
  EXPECT_EQ(text, u"London::UKXX0085");
}

TEST_F(ProgramSettingsTest, WeatherIconValuesAreNeverWritten) {
  LoadSettings();
  Settings().weatherIconPath = u"\\Mine";
  SaveSettings();
  // The path was changed in memory before the save, yet the registry still has no such value;
  // neither the load nor the save creates it.
  EXPECT_EQ(ValueType(kSettingsKey, u"Weather Icon Path"), REG_NONE);
  EXPECT_EQ(ValueType(kSettingsKey, u"Weather Small Icon Type"), REG_NONE);
}

TEST_F(ProgramSettingsTest, CitiesReadInTheTextOrderOfTheirNames) {
  ProgramSettings& s = Settings();
  // Cities a to l are saved under the value names 0 to 11. Sorted as text, 10 and 11 come straight
  // after 1 and before 2, so k and l are read third and fourth.
  for (int i = 0; i < 12; ++i) s.cities.push_back(City(u"C" + std::u16string(1, u'a' + i), std::u16string(1, u'a' + i)));
  SaveSettings();

  std::vector<std::pair<int, std::u16string>> loads;
  // The callback's index counts the cities in the order they load and is not the stored value
  // name: k is saved under 10 but arrives with index 2.
  LoadSettings([&](int index, WeatherCity& city) { loads.emplace_back(index, city.name); });
  std::u16string order;
  for (const WeatherCity& city : Settings().cities) order += city.name;
  EXPECT_EQ(order, u"abklcdefghij");
  ASSERT_EQ(loads.size(), 12u);
  EXPECT_EQ(loads[2], (std::pair<int, std::u16string>{2, u"k"}));
  EXPECT_EQ(loads[3], (std::pair<int, std::u16string>{3, u"l"}));
}

// ZEPSky writes the weather of the usable values in their order; the reader must count the same.
TEST_F(ProgramSettingsTest, CityWithoutSeparatorIsSkippedAndTakesNoWeatherIndex) {
  PutCity(u"0", u"Paris::FRXX0076");
  // This text has no double colon, so it yields no city and uses up no index. Oslo, stored under
  // 2, therefore loads with index 1.
  PutCity(u"1", u"no separator");
  PutCity(u"2", u"Oslo::NOXX0029");
  std::vector<int> indexes;
  LoadSettings([&](int index, WeatherCity&) { indexes.push_back(index); });
  ASSERT_EQ(Settings().cities.size(), 2u);
  EXPECT_EQ(Settings().cities[1].name, u"Oslo");
  EXPECT_EQ(indexes, (std::vector<int>{0, 1}));
}

TEST_F(ProgramSettingsTest, NameIsTextBeforeTheFirstSeparator) {
  // The split happens once, so a later double colon stays in the location code.
  PutCity(u"0", u"A::B::C");
  LoadSettings();
  ASSERT_EQ(Settings().cities.size(), 1u);
  EXPECT_EQ(Settings().cities[0].name, u"A");
  EXPECT_EQ(Settings().cities[0].locationCode, u"B::C");
}

// The weather lives in subkeys by index: saved and loaded again, every city reads its own weather,
// also past ten cities where the load order is the text order of the value names, and nothing is
// left of the cities that went.
TEST_F(ProgramSettingsTest, SavingCitiesMovesEachCitysWeatherToItsLoadIndexAndDropsTheRest) {
  // With two cities the text order and the numeric order agree; with twelve they part, because 10
  // and 11 sort before 2.
  for (const std::size_t count : {std::size_t{2}, std::size_t{12}}) {
    SCOPED_TRACE(count);
    RegDeleteKey(HKEY_CURRENT_USER, kSettingsKey);
    // Fifteen old cities outnumber both counts, so there is always something left over for the
    // save to remove. Their temperature of -1 lies outside the new values, which start at 10, so
    // stale weather is recognised. Their value names are letters, which the numeric names of the
    // new cities cannot overwrite.
    for (int i = 0; i < 15; ++i) {
      WeatherCity old = City(u"OLD", u"Old");
      old.current.temperature = -1;
      WriteCityWeather(i, old);
      PutCity(std::u16string(1, u'a' + i).c_str(), u"Old::OLD");
    }
    // The second pass would otherwise append its cities to those loaded in the first.
    Settings().cities.clear();
    for (std::size_t i = 0; i < count; ++i) {
      WeatherCity city = City(u"C" + std::u16string(1, u'a' + i), std::u16string(1, u'a' + i));
      // The weather is derived from the city's position, so it can be checked by name later. City
      // k, at position 10, gets a temperature of 20 and a high of 50; as it loads third, the save
      // has to put these under index 2.
      city.current.temperature = static_cast<int>(i) + 10;
      city.days[3].high = static_cast<int>(i) + 40;
      Settings().cities.push_back(city);
    }
    SaveSettings();

    std::size_t loaded = 0;
    LoadSettings([&](int index, WeatherCity& city) {
      // The weather is read with the load index, so a save that numbered the subkeys by list
      // position would give k the weather of c.
      ReadCityWeather(index, city, true);
      ++loaded;
    });
    ASSERT_EQ(Settings().cities.size(), count);
    EXPECT_EQ(loaded, count);
    for (const WeatherCity& city : Settings().cities) {
      // The position comes from the name, because with twelve cities the loaded order differs from
      // the order they were added in.
      const int position = city.name[0] - u'a';
      EXPECT_EQ(city.current.temperature, position + 10) << std::string(1, static_cast<char>(city.name[0]));
      EXPECT_EQ(city.days[3].high, position + 40);
    }
    CRegistry cities;
    ASSERT_TRUE(cities.Open(kCitiesKey));
    std::vector<std::u16string> keys;
    cities.EnumKeys(keys);
    // Subkey names are distinct, so as many keys as cities, each numbered below the count, means
    // that none of the surplus old subkeys remains.
    EXPECT_EQ(keys.size(), count);
    for (const auto& key : keys) EXPECT_LT(std::stoi(std::string(key.begin(), key.end())), static_cast<int>(count));
  }
}

TEST_F(ProgramSettingsTest, LowMemModeIsReadWhenStoredAndRecordedWhenMissing) {
  LoadSettings();
  EXPECT_FALSE(Settings().lowMemMode);  // the test device has more than 64 MB: no question
  // No SaveSettings ran here: the load itself records the mode when the value is missing.
  EXPECT_EQ(ValueType(kSettingsKey, u"Low Mem Mode"), REG_DWORD);

  CRegistry key;
  ASSERT_TRUE(key.Open(kSettingsKey));
  // A stored value wins over the result of the first load, so the mode turns true without any
  // question.
  key.WriteDWORD(u"Low Mem Mode", 1);
  LoadSettings();
  EXPECT_TRUE(Settings().lowMemMode);
}

TEST(LowMemoryQuestionTest, AskedAtSixtyFourMegabytesOrLess) {
  constexpr std::uint64_t kMegabyte = 1024 * 1024;
  EXPECT_TRUE(AsksLowMemoryQuestion(32 * kMegabyte));
  // The limit is inclusive: exactly 64 MB still asks, and a single byte more does not.
  EXPECT_TRUE(AsksLowMemoryQuestion(64 * kMegabyte));
  EXPECT_FALSE(AsksLowMemoryQuestion(64 * kMegabyte + 1));
  EXPECT_FALSE(AsksLowMemoryQuestion(128 * kMegabyte));
}

TEST_F(ProgramSettingsTest, IconReloadEmptiesTheMediumSet) {
  CRegistry key;
  ASSERT_TRUE(key.Open(kSettingsKey, true));
  key.WriteString(u"Weather Icon Path", u"\\Icons\\L");
  key.WriteDWORD(u"Weather Small Icon Type", 2);
  // The medium set is filled in memory only, so its empty values after the reload show that it is
  // cleared and not just left alone.
  Settings().weatherMediumIconPath = u"\\Theme\\Medium";
  Settings().weatherMediumIconType = 4;
  LoadWeatherIconSettings();
  EXPECT_EQ(Settings().weatherIconPath, u"\\Icons\\L");
  EXPECT_EQ(Settings().weatherSmallIconType, 2);
  EXPECT_EQ(Settings().weatherMediumIconPath, u"");
  EXPECT_EQ(Settings().weatherMediumIconType, 0);
}

}  // namespace
