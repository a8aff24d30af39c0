/*
 * Checks the weather settings page in two ways: by playing scripted taps and commands into its
 * modal dialogs, and by setting row values on a page object and calling OnOK without a window. The
 * fixture gives each test fresh settings with three cities of distinct temperatures, and no
 * pending refresh request. A page copies settings and cities when it is constructed, so a test
 * changes the settings first, builds the page next and looks at the settings again after OK or
 * Cancel. The cities are set and read through Settings().cities, the same list the page loads and
 * stores under the weather lock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/settings/settings_apply.h"
#include "dialogs/weather/icon_page.h"
#include "dialogs/weather/weather_page.h"
#include "engine/serial/tests/device_files.h"
#include "engine/settings/program_settings.h"
#include "foundation/dialogs/editor/edit_dialog.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "foundation/files/folders.h"
#include "info/cities/city_dialog.h"
#include "info/weather/weather_city_index.h"
#include "info/weather/weather_state.h"
#include "info/weather/weather_store.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::ListedRows;
using foundation::dialogs::testing::ReadBox;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::SeenBox;
using foundation::dialogs::testing::TapRow;
using Step = std::function<void(HWND)>;

// The page's rows, top to bottom.
constexpr int kAddCityRow = 0;
constexpr int kRemoveCityRow = 1;
constexpr int kRenameCityRow = 2;
// Positions count from zero in the order the page's constructor adds its rows and have nothing to
// do with the command ids. The large icon set sits at 3, which makes the medium one 4; a row
// inserted above shifts these numbers.
constexpr int kMediumIconsRow = 4;

WeatherCity City(std::u16string name, std::u16string code, int temperature = 0) {
  WeatherCity city;
  city.name = std::move(name);
  city.locationCode = std::move(code);
  city.current.temperature = temperature;
  return city;
}

std::vector<std::u16string> Names(const std::vector<WeatherCity>& cities) {
  std::vector<std::u16string> names;
  for (const WeatherCity& city : cities) names.push_back(city.name);
  return names;
}

Step TypeInEditor(std::u16string text) {
  // The text is captured by value because the step runs long after this function has returned. It
  // goes straight into the edit control, replacing what the editor showed.
  return [text](HWND editor) { SetWindowText(GetDlgItem(editor, kEditValueControl), text.c_str()); };
}

class WeatherPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings() = ProgramSettings{};
    Settings().fahrenheit = true;
    // The temperatures 3, 14 and 22 differ so that a test can tell whether a city kept its own
    // weather after the list was changed around it.
    Settings().cities = {City(u"Oslo", u"NOXX0029", 3), City(u"Rome", u"ITXX0067", 14), City(u"Lima", u"PEXX0011", 22)};
    WeatherCityIndex = 0;
    InitWeather();
    RequestWeatherRefreshCleared();
  }
  void TearDown() override {
    DeleteWeatherLock();
    Settings() = ProgramSettings{};
    WeatherCityIndex = 0;
  }
  // The request is the settings' to clear: a confirmation without cities fetches nothing and
  // clears it.
  static void RequestWeatherRefreshCleared() {
    const std::vector<WeatherCity> cities = std::exchange(Settings().cities, {});
    // With the cities set aside, the call finds an empty list; they go back right after, so the
    // test still starts with all three.
    ApplySettings(nullptr, {});
    Settings().cities = cities;
  }

  // Runs the page with `steps`, then confirms it.
  bool RunPage(WeatherPage& page, std::vector<Step> steps, bool confirm = true) {
    // The closing command comes last because DoModal returns only when the page ends. The steps
    // are taken by value, so the caller's vector stays as it was.
    steps.push_back(Command(confirm ? kDoneCommand : kCancelCommand));
    bool ok = false;
    RunSteps([&] { ok = page.DoModal(nullptr); }, steps);
    // A script that could not be played to its end fails here, even if the values checked later
    // happen to match.
    EXPECT_FALSE(Abandoned());
    return ok;
  }

};

// The expected labels also pin the order that the row constants above depend on. The page is
// cancelled, yet its rows can still be read afterwards because the values live in the page object,
// not in its window.
TEST_F(WeatherPageTest, ShowsTheSettingsInItsRowsInTheirOrder) {
  Settings().weatherUpdate = 45;
  Settings().autoconnectToInternet = true;
  WeatherPage page;
  std::vector<std::u16string> labels;
  RunSteps([&] { page.DoModal(nullptr); }, {[&](HWND w) {
                                              for (const LDialogRow* row : ListedRows(w)) labels.push_back(row->label);
                                            },
                                            Command(kCancelCommand)});
  EXPECT_EQ(labels, (std::vector<std::u16string>{u"Add City", u"Remove City", u"Rename City", u"Large Icon Set",
                                                 u"Medium Icon Set", u"Small Icon Set", u"Display Metrics",
                                                 u"Update Interval (in minutes)", u"Automatically Connect to Internet",
                                                 u"Automatically Update Weather", u"Update City List",
                                                 u"Don't see your city, email support@murrelkin.example"}));
  // The fixture stored Fahrenheit, which the page shows as the United States choice.
  EXPECT_EQ(page.GetChoiceIndex(kWeatherUnits), kUnitsUnitedStates);
  EXPECT_EQ(page.GetOptionText(kWeatherUnits, 1), u"Metric System");
  EXPECT_EQ(page.GetText(kWeatherInterval), u"45");
  EXPECT_TRUE(page.GetCheck(kWeatherAutoconnect));
  EXPECT_FALSE(page.GetCheck(kWeatherAutoUpdate));
}

// Only a change of units against the stored value asks for fresh weather; the interval is the
// text's leading number.
TEST_F(WeatherPageTest, OkStoresTheRowsAndOnlyChangedUnitsAskForFreshWeather) {
  struct Case {
    bool storedFahrenheit;
    std::vector<int> picks;  // units chosen in turn before OK
    std::u16string interval;
    bool fahrenheit;
    int minutes;
    bool refresh;
  };
  // In the second case the user goes to metric and back, so the final choice equals the stored one
  // and no refresh is due, and "15 minutes" gives 15. "often" and the empty text have no leading
  // number and give 0.
  const Case cases[] = {
      {true, {kUnitsMetric}, u"30", false, 30, true},
      {true, {kUnitsMetric, kUnitsUnitedStates}, u"15 minutes", true, 15, false},
      {false, {kUnitsUnitedStates}, u"often", true, 0, true},
      {false, {}, u"", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.storedFahrenheit << " picks " << c.picks.size());
    // The first case leaves a request standing; without clearing it, the second case would see a
    // refresh it did not cause.
    RequestWeatherRefreshCleared();
    Settings().fahrenheit = c.storedFahrenheit;
    WeatherPage page;
    for (const int pick : c.picks) page.SetChoiceIndex(kWeatherUnits, pick);
    page.SetText(kWeatherInterval, c.interval);
    page.SetCheck(kWeatherAutoUpdate, true);
    // OnOK works from the row values alone, so no window is needed here.
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(Settings().fahrenheit, c.fahrenheit);
    EXPECT_EQ(Settings().weatherUpdate, c.minutes);
    EXPECT_TRUE(Settings().automaticallyUpdateWeather);
    EXPECT_EQ(WeatherRefreshRequested(), c.refresh);
  }
}

TEST_F(WeatherPageTest, IconSetsAreEditedOnCopiesAndOkStoresAllThree) {
  Settings().weatherIconPath = u"\\Icons\\Large";
  Settings().weatherIconType = 1;
  Settings().weatherMediumIconPath = u"\\Icons\\Medium";
  Settings().weatherMediumIconType = 7;
  Settings().weatherSmallIconPath = u"\\Icons\\Small";
  WeatherPage page;
  std::u16string title;
  std::u16string shownFolder;
  int shownType = -1;
  // This step only reads the icon dialog's title and rows, before the following Cancel closes it.
  // It finds the rows by id, so their order in that dialog does not matter.
  const Step edit = [&](HWND w) {
    title = foundation::dialogs::testing::TextOf(w);
    for (const LDialogRow* row : ListedRows(w)) {
      if (row->id == kIconFolder) shownFolder = std::get<PathValue>(row->value).path;
      if (row->id == kIconType) shownType = std::get<ChoiceValue>(row->value).selected;
    }
  };
  // The medium set: an unknown type shows as the second layout; Cancel keeps the working copy.
  bool ok = RunPage(page, {TapRow(kMediumIconsRow), edit, Command(kCancelCommand)});
  EXPECT_TRUE(ok);
  EXPECT_EQ(shownFolder, u"\\Icons\\Medium");
  EXPECT_EQ(shownType, 1);
  EXPECT_EQ(title, u"Medium Icon Set");
  // The dialog displayed 1 for the stored 7, but Cancel must not write the displayed value back.
  // The page's own OK then stores the untouched 7.
  EXPECT_EQ(page.mediumIcons.type, 7) << "cancelled";
  EXPECT_EQ(Settings().weatherMediumIconType, 7);

  // The folder is taken unchecked.
  IconPage icons(u"Medium Icon Set", u"\\Icons\\Medium", 7);
  icons.SetText(kIconFolder, u"\\No\\Such\\Folder");
  ASSERT_TRUE(icons.OnOK());
  EXPECT_EQ(icons.folder, u"\\No\\Such\\Folder");
  // Confirming differs from cancelling: the unknown 7 is replaced by the layout the dialog showed
  // for it.
  EXPECT_EQ(icons.type, kIconTypeAccuweather);
  IconPage first(u"Small Icon Set", u"", 1);
  first.SetChoiceIndex(kIconType, 0);
  ASSERT_TRUE(first.OnOK());
  EXPECT_EQ(first.type, kIconTypeWeatherPanel);

  WeatherPage second;
  // Each set gets its own folder, so a mix-up between the three in OnOK would show.
  second.largeIcons = {u"\\L", 0};
  second.mediumIcons = {u"\\M", 1};
  second.smallIcons = {u"\\S", 1};
  ASSERT_TRUE(second.OnOK());
  EXPECT_EQ(Settings().weatherIconPath, u"\\L");
  EXPECT_EQ(Settings().weatherIconType, 0);
  EXPECT_EQ(Settings().weatherMediumIconPath, u"\\M");
  EXPECT_EQ(Settings().weatherMediumIconType, 1);
  EXPECT_EQ(Settings().weatherSmallIconPath, u"\\S");
  EXPECT_EQ(Settings().weatherSmallIconType, 1);
}

// Added cities wait for the page's OK: Cancel leaves the store's list; the same city may come twice.
TEST_F(WeatherPageTest, AddCityAppendsThePickedCityAndOnlyOkHandsTheListOver) {
  const std::string list = "[Norway]\nBergen=NOXX0004\n";
  PutFile(GetAppFolder() + kWeatherCitiesFile, Bytes(list.begin(), list.end()));
  // The first tap opens the picker from the page; the next two take the first entry at each level,
  // the Norway section and then Bergen.
  const std::vector<Step> addBergen = {TapRow(kAddCityRow), TapRow(0), TapRow(0)};
  // Cancel has to run first: it leaves three stored cities, so the OK run starts from three as
  // well. The other way round, the Cancel run would start from five and end with seven.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "OK" : "Cancel");
    WeatherPage page;
    std::vector<Step> steps = addBergen;
    steps.insert(steps.end(), addBergen.begin(), addBergen.end());
    RunPage(page, steps, confirm);
    // The working copy holds three plus two cities in both runs; only the stored list depends on
    // how the page was closed.
    ASSERT_EQ(page.cities.size(), 5u);
    EXPECT_EQ(page.cities[4].name, u"Bergen");
    EXPECT_EQ(page.cities[4].locationCode, u"NOXX0004");
    EXPECT_EQ(page.cities[4].current.text, u"No data");
    EXPECT_EQ(Names(Settings().cities).size(), confirm ? 5u : 3u);
  }
  EXPECT_EQ(Names(Settings().cities),
            (std::vector<std::u16string>{u"Oslo", u"Rome", u"Lima", u"Bergen", u"Bergen"}));
  EXPECT_EQ(Settings().cities[1].current.temperature, 14) << "each city keeps its weather";
}

// The list offers the cities in order; the checked one goes, with its weather; none checked, or
// the list cancelled, removes nothing. The shown city stays within the list.
TEST_F(WeatherPageTest, RemoveCityTakesTheCheckedCityOnly) {
  struct Case {
    std::vector<Step> inList;
    std::vector<std::u16string> left;
  };
  const Case cases[] = {
      {{TapRow(1), Command(kDoneCommand)}, {u"Oslo", u"Lima"}},
      {{Command(kDoneCommand)}, {u"Oslo", u"Rome", u"Lima"}},
      {{TapRow(2), Command(kCancelCommand)}, {u"Oslo", u"Rome", u"Lima"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left.size());
    // The first case stores a list without Rome, so the three cities are restored before each page
    // is built.
    Settings().cities = {City(u"Oslo", u"NOXX0029", 3), City(u"Rome", u"ITXX0067", 14), City(u"Lima", u"PEXX0011", 22)};
    WeatherPage page;
    std::vector<std::u16string> offered;
    std::u16string title;
    std::vector<Step> steps = {TapRow(kRemoveCityRow), [&](HWND w) {
                                 title = foundation::dialogs::testing::TextOf(w);
                                 for (const LDialogRow* row : ListedRows(w)) offered.push_back(row->label);
                               }};
    // The city list's steps follow the reading step, so the offered labels are collected before
    // anything is checked or closed.
    steps.insert(steps.end(), c.inList.begin(), c.inList.end());
    RunPage(page, steps);
    EXPECT_EQ(offered, (std::vector<std::u16string>{u"Oslo", u"Rome", u"Lima"}));
    EXPECT_EQ(Names(Settings().cities), c.left);
    // Each city keeps its weather.
    for (const WeatherCity& city : Settings().cities) {
      EXPECT_EQ(city.current.temperature, city.name == u"Oslo" ? 3 : city.name == u"Rome" ? 14 : 22);
    }
  }

  // The shown city is Lima at index 2. With one city dropped, only indexes 0 and 1 remain, and the
  // index goes back to 0 rather than to the last city.
  WeatherCityIndex = 2;
  WeatherPage page;
  page.cities.pop_back();
  ASSERT_TRUE(page.OnOK());
  EXPECT_EQ(WeatherCityIndex, 0);
}

// A name with "::" is refused with a message and the old name stays; an empty name is stored;
// without a checked city no editor opens.
TEST_F(WeatherPageTest, RenameCityRefusesTheSeparatorAndStoresAnEmptyName) {
  std::vector<SeenBox> seen;
  std::vector<std::u16string> editorTitles;
  const Step readEditor = [&](HWND w) { editorTitles.push_back(foundation::dialogs::testing::TextOf(w)); };
  WeatherPage page;
  // Each step acts on the dialog open at that moment. The first round ends in the refusal and
  // returns to the page, so the second must start again from the Rename row. The third confirms
  // the city list with nothing checked, and its reading step then finds the page itself, titled
  // "Weather".
  RunPage(page, {TapRow(kRenameCityRow), TapRow(1), Command(kDoneCommand), readEditor, TypeInEditor(u"Rome::Italy"),
                 Command(kDoneCommand), ReadBox(seen),
                 TapRow(kRenameCityRow), TapRow(2), Command(kDoneCommand), TypeInEditor(u""), Command(kDoneCommand),
                 TapRow(kRenameCityRow), Command(kDoneCommand), readEditor});
  // One box for three rounds: the empty name and the missing choice raise no message.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, u"Error");
  EXPECT_EQ(editorTitles.front(), u"Rename City");
  EXPECT_EQ(editorTitles.back(), u"Weather") << "no editor without a checked city";
  EXPECT_EQ(Names(Settings().cities), (std::vector<std::u16string>{u"Oslo", u"Rome", u""}));
  // Renaming touches the name alone; the code that identifies Lima's location stays with the
  // entry.
  EXPECT_EQ(Settings().cities[2].locationCode, u"PEXX0011");
}

}  // namespace
