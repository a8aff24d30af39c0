/*
 * Runs the city picker on a small list file written to the test device's Temp folder. Some tests
 * look at the rows right after construction, which shows that the list is read there and not when
 * the dialog opens. Others run DoModal with scripted steps and then examine its return value, the
 * result and the picked row.
 */
#include <gtest/gtest.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/dialogs/editor/edit_dialog.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/no_browsing.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "info/cities/city_dialog.h"
#include "testing/temp_device.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::TapRow;
using Step = std::function<void(HWND)>;

// The sections are out of order and in mixed case, one line is a comment, Munich has spaces around
// its equals sign and New York has a comma in its key, so sorting and parsing are both put to
// work.
constexpr char kList[] =
    "; countries\n"
    "[Germany]\nBerlin=EUR|DE|GM003|BERLIN\nMunich = EUR|DE|GM002|MUNICH\n"
    "[australia]\nSydney=OCN|AU|NSW|SYDNEY\nMelbourne=OCN|AU|VIC|MELBOURNE\nPerth=OCN|AU|WA|PERTH\n"
    "[UNITED STATES]\nNew York, NY=10001\n"
    "[Brazil]\nRio de Janeiro=SAM|BR|RJ|RIO DE JANEIRO\n";

// The picker with its rows in view.
class Picker : public CityDlg {
 public:
  using CityDlg::CityDlg;
  std::vector<std::u16string> Countries() const {
    std::vector<std::u16string> labels;
    for (const auto& row : Rows()) labels.push_back(row->label);
    return labels;
  }
};

// Truncating gives each test exactly its own text; the returned path is the same file as the
// device sees it.
std::u16string WriteList(const char* text) {
  const auto folder = ce::testing::TestDevicePath() / "fs" / "Temp";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "cities.ini", std::ios::trunc) << text;
  return u"\\Temp\\cities.ini";
}

TEST(CityDialog, CountriesAreRowsWithTheUnitedStatesFirstAndCitiesInFileOrder) {
  Picker picker(WriteList(kList));
  // The United States are recognised in capitals, and the rest sort without regard to case: by
  // character code "australia" would come last.
  EXPECT_EQ(picker.Countries(), (std::vector<std::u16string>{u"UNITED STATES", u"australia", u"Brazil", u"Germany"}));
  EXPECT_TRUE(picker.HasRow(100));
  EXPECT_TRUE(picker.HasRow(400));
  EXPECT_EQ(picker.GetOptionText(200, 0), u"Sydney");
  EXPECT_EQ(picker.GetOptionText(200, 2), u"Perth");
  EXPECT_EQ(picker.GetOptionText(400, 1), u"Munich");
  // No city is preselected.
  EXPECT_EQ(picker.GetChoiceIndex(200), -1);
}

TEST(CityDialog, PickingACityEndsWithItsNameAndLocationCode) {
  Picker picker(WriteList(kList));
  bool ok = false;
  // Taps count from 0: row 1 is the second country, whose id is 200, and option 1 its second city.
  RunSteps([&] { ok = picker.DoModal(nullptr); }, {TapRow(1), TapRow(1)});  // australia, Melbourne
  EXPECT_TRUE(ok);
  EXPECT_EQ(picker.Result().name, u"Melbourne");
  EXPECT_EQ(picker.Result().locationCode, u"OCN|AU|VIC|MELBOURNE");
  EXPECT_EQ(picker.PickedRow(), 200);
}

TEST(CityDialog, ItsOwnOkKeepsItOpenAndCancelEndsWithoutACity) {
  Picker picker(WriteList(kList));
  // Starts as true so that the later check proves DoModal returned false.
  bool ok = true;
  std::vector<HWND> fronts;
  const auto front = [&](HWND w) { fronts.push_back(w); };
  RunSteps([&] { ok = picker.DoModal(nullptr); }, {front, Command(kDoneCommand), front, Command(kCancelCommand)});
  EXPECT_FALSE(ok);
  ASSERT_EQ(fronts.size(), 2u);
  // The same window in front before and after the OK command means that the dialog neither closed
  // nor opened another.
  EXPECT_EQ(fronts[0], fronts[1]);
  EXPECT_TRUE(picker.Result().name.empty());
}

TEST(CityDialog, MissingListGivesNoRows) {
  Picker picker(u"\\Temp\\none.ini");
  EXPECT_TRUE(picker.Countries().empty());
}

}  // namespace
