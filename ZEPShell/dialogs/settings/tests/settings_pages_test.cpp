/*
 * Checks the settings pages by filling their rows, running OK and reading back what was stored in
 * Settings(), the registry, a PageManager or the start-up folder. Most tests build a page and call
 * OnOK directly, with no window; those that need a live dialog pass the modal call and a list of
 * steps to RunSteps. The pages read the shared Settings() while they are being constructed and
 * write it in OnOK. A test must therefore set its starting values before it builds the page.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <ce/shell_folders.h>
#include <commctrl.h>

#include "dialogs/about/about.h"
#include "dialogs/settings/general_page.h"
#include "dialogs/settings/misc_page.h"
#include "dialogs/settings/pim_page.h"
#include "dialogs/settings/settings_dlg.h"
#include "dialogs/settings/wakeup_page.h"
#include "dialogs/tabs/tabs_page.h"
#include "dialogs/weather/weather_page.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/tests/theme_fixture.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::ListedRows;
using foundation::dialogs::testing::ReadBox;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::SeenBox;
using Step = std::function<void(HWND)>;

// Keeps the order of ListedRows, so a single comparison covers both the wording of the rows and
// their sequence.
std::vector<std::u16string> ListedLabels(HWND dialog) {
  std::vector<std::u16string> labels;
  for (const LDialogRow* row : ListedRows(dialog)) labels.push_back(row->label);
  return labels;
}

// A page and its OK, which the pages make public while LDialog keeps it protected.
struct OpenedPage {
  // Owns the page that `ok` calls into, so `ok` is valid only while this pointer still holds the
  // page.
  std::unique_ptr<LDialog> page;
  std::function<bool()> ok;
};

// The concrete pointer is taken before the page moves into the base-class pointer. Moving a
// unique_ptr does not move the object, so the pointer captured by the lambda stays good. Arguments
// are passed by value, which lets a plain nullptr stand for a pointer parameter.
template <typename PageType, typename... Arguments>
OpenedPage Open(Arguments... arguments) {
  auto page = std::make_unique<PageType>(arguments...);
  PageType* raw = page.get();
  return {std::move(page), [raw] { return raw->OnOK(); }};
}

class SettingsPagesTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    MakeFolder(u"Page_Desktop");
    // Settings() outlives a single test, so values stored by one page's OK would otherwise show up
    // in the next test.
    Settings() = ProgramSettings{};
  }
};

TEST_F(SettingsPagesTest, SettingsListsItsPagesInTheirOrderAndCancelSavesNothing) {
  {
    CRegistry key;
    ASSERT_TRUE(key.Open(kSettingsKey, true));
    key.WriteDWORD(u"PIM Type", 0);
  }
  // Memory holds 3 while the registry holds 0, so a save on cancel would be seen as a 3 in the
  // key.
  Settings().pimType = 3;
  SettingsDlg dialog(nullptr, [] { ADD_FAILURE() << "cancel restarted the volume service"; });
  std::vector<std::u16string> labels;
  // Starts as true so that the false expected below has to come from DoModal.
  bool ok = true;
  RunSteps([&] { ok = dialog.DoModal(nullptr); },
           {[&](HWND w) { labels = ListedLabels(w); }, Command(kCancelCommand)});
  // Checked first, because the results of an abandoned script would say nothing about the dialog.
  ASSERT_FALSE(Abandoned());
  EXPECT_FALSE(ok);
  EXPECT_EQ(labels, (std::vector<std::u16string>{u"General", u"Wakeup", u"Weather", u"PIM Setup", u"Miscellaneous",
                                                  u"Tabs", u"About"}));
  CRegistry key;
  // Neither 0 nor 3, so a read that leaves the variable untouched cannot pass as a stored value.
  int pim = -1;
  ASSERT_TRUE(key.Open(kSettingsKey));
  EXPECT_TRUE(key.ReadDWORD(u"PIM Type", pim));
  EXPECT_EQ(pim, 0);
}

TEST_F(SettingsPagesTest, EachRowOpensItsPageAndRowsOfPagesStillToComeOpenNothing) {
  const SettingsDlg dialog(nullptr, {});
  // dynamic_cast gives null for an empty pointer and for a page of another class alike, so each
  // line proves both that a page is made and that it is the right one.
  EXPECT_TRUE(dynamic_cast<SettingsMain*>(dialog.MakePage(kSettingsGeneral).get()));
  EXPECT_TRUE(dynamic_cast<WakeupPage*>(dialog.MakePage(kSettingsWakeup).get()));
  EXPECT_TRUE(dynamic_cast<PIMPage*>(dialog.MakePage(kSettingsPim).get()));
  EXPECT_TRUE(dynamic_cast<MiscPage*>(dialog.MakePage(kSettingsMiscellaneous).get()));
  EXPECT_TRUE(dynamic_cast<About*>(dialog.MakePage(kSettingsAbout).get()));
  EXPECT_TRUE(dynamic_cast<TabsPage*>(dialog.MakePage(kSettingsTabs).get()));
  EXPECT_TRUE(dynamic_cast<WeatherPage*>(dialog.MakePage(kSettingsWeather).get()));
  // An id with no page behind it must give an empty pointer.
  EXPECT_FALSE(dialog.MakePage(800));
}

// Every check box row shows its option and its page's OK stores it, both ways.
TEST_F(SettingsPagesTest, CheckRowsShowAndStoreTheirOptions) {
  // The general page's OK refuses an explorer that does not exist, so its cases need this file to
  // reach the storing step.
  PutFile(u"\\Windows\\fexplore.exe", Bytes{'x'});
  struct Case {
    int id;
    // A pointer to member lets the one loop below set and read a different option for each row.
    bool ProgramSettings::*option;
    // A factory and not a finished page: the page copies the option into its row when it is built,
    // which must happen after the loop has set the option.
    std::function<OpenedPage()> make;
  };
  const auto general = [] { return Open<SettingsMain>(); };
  const auto wakeup = [] { return Open<WakeupPage>(); };
  const auto misc = [] { return Open<MiscPage>(nullptr); };
  const Case cases[] = {
      {kGeneralClearType, &ProgramSettings::clearType, general},
      {kGeneralShowCarrier, &ProgramSettings::showCarrier, general},
      {kGeneralHideDuringCall, &ProgramSettings::hideDuringPhoneCall, general},
      {kGeneralFloatWindow, &ProgramSettings::floatWindow, general},
      {kWakeupReturnToFirstPage, &ProgramSettings::returnToFirstPage, wakeup},
      {kWakeupReturnOnActivate, &ProgramSettings::returnOnActivate, wakeup},
      {kMiscLowMemMode, &ProgramSettings::lowMemMode, misc},
      {kMiscUseNewVolume, &ProgramSettings::useNewVolume, misc},
      {kMiscTouchMove, &ProgramSettings::touchMove, misc},
      {kMiscSpeedDial, &ProgramSettings::speedDial, misc},
  };
  for (const Case& c : cases) {
    // With value true the row must start checked, is then cleared, and the option must end as
    // false; the second round runs the other way.
    for (const bool value : {true, false}) {
      SCOPED_TRACE(testing::Message() << "row " << c.id << " value " << value);
      // Clears what the previous round stored, so each round differs from the defaults only in the
      // explorer and the tested option.
      Settings() = ProgramSettings{};
      Settings().explorer = u"\\Windows\\fexplore.exe";
      Settings().*c.option = value;
      const OpenedPage opened = c.make();
      EXPECT_EQ(opened.page->GetCheck(c.id), value);
      opened.page->SetCheck(c.id, !value);
      ASSERT_TRUE(opened.ok());
      EXPECT_EQ(Settings().*c.option, !value);
    }
  }
}

TEST_F(SettingsPagesTest, ExplorerWithAnIconNumberIsStoredWhole) {
  // Only "tc.exe" is created, not a file named "tc.exe,2". OK must therefore look for the file
  // without the suffix and yet store the text with it.
  PutFile(u"\\Windows\\tc.exe", Bytes{'x'});
  SettingsMain page;
  page.SetText(kGeneralExplorer, u"\\Windows\\tc.exe,2");
  ASSERT_TRUE(page.OnOK());
  EXPECT_EQ(Settings().explorer, u"\\Windows\\tc.exe,2");
}

TEST_F(SettingsPagesTest, MissingExplorerIsRefusedWithAMessageAndThePageStaysOpen) {
  Settings().explorer = u"\\Windows\\gone.exe";
  Settings().clearType = false;
  SettingsMain page;
  // A second change beside the bad path: if OK stored rows before it checked the explorer, this
  // option would be true at the end.
  page.SetCheck(kGeneralClearType, true);
  std::vector<SeenBox> seen;
  bool ok = true;
  // Done raises the message, ReadBox records it, and Cancel then closes the page, which has to be
  // still open to receive it.
  RunSteps([&] { ok = page.DoModal(nullptr); }, {Command(kDoneCommand), ReadBox(seen), Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_FALSE(ok);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, u"Error");
  EXPECT_TRUE(seen[0].Says(u"The specified file explorer does not exist."));
  EXPECT_EQ(Settings().explorer, u"\\Windows\\gone.exe");
  EXPECT_FALSE(Settings().clearType);
}

TEST_F(SettingsPagesTest, RunOnSoftResetWritesAndDeletesTheStartupShortcut) {
  const std::u16string shortcut = StartupShortcutPath();
  EXPECT_EQ(shortcut, GetStartupFolder() + u"ZEPShell.lnk");
  {
    // Each block builds a new page, because the check box takes its state from the shortcut file
    // at construction only.
    WakeupPage page;
    EXPECT_FALSE(page.GetCheck(kWakeupRunOnSoftReset));
    page.SetCheck(kWakeupRunOnSoftReset, true);
    ASSERT_TRUE(page.OnOK());
  }
  WCHAR target[MAX_PATH] = {};
  ASSERT_TRUE(SHGetShortcutTarget(shortcut.c_str(), target, MAX_PATH));
  // The quotes enclose the path alone; "/boot" stays outside them as an argument.
  EXPECT_EQ(std::u16string(target), u"\"" + GetSpecialFolder(nullptr, CSIDL_WINDOWS) + u"ZEPStartup.exe\" /boot");
  {
    // Checked again over an existing shortcut: it is replaced, not refused.
    WakeupPage page;
    EXPECT_TRUE(page.GetCheck(kWakeupRunOnSoftReset));
    ASSERT_TRUE(page.OnOK());
    EXPECT_TRUE(FileExists(shortcut));
  }
  for (int round = 0; round < 2; ++round) {  // the second finds nothing to delete
    WakeupPage page;
    // In the second round the row is already clear, and OK must still succeed with no file to
    // delete.
    page.SetCheck(kWakeupRunOnSoftReset, false);
    ASSERT_TRUE(page.OnOK());
    EXPECT_FALSE(FileExists(shortcut));
  }
}

TEST_F(SettingsPagesTest, BootDelayShowsInDecimalAndStoresTheLeadingNumber) {
  Settings().bootDelay = 5;
  EXPECT_EQ(WakeupPage().GetText(kWakeupBootDelay), u"5");
  // Text after the digits is dropped, so "30s" gives 30, and text without leading digits gives 0
  // instead of a refusal.
  const struct {
    std::u16string text;
    int stored;
  } cases[] = {{u"12", 12}, {u"30s", 30}, {u"soon", 0}, {u"", 0}};
  // Settings are not reset between cases, so "soon" has to overwrite the 30 left by the case
  // before it.
  for (const auto& c : cases) {
    WakeupPage page;
    page.SetText(kWakeupBootDelay, c.text);
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(Settings().bootDelay, c.stored) << std::string(c.text.begin(), c.text.end());
  }
}

TEST_F(SettingsPagesTest, PimApplicationOffersTheFourProgramsAndStoresTheIndex) {
  Settings().pimType = 1;
  PIMPage page;
  EXPECT_EQ(page.GetChoiceIndex(kPimApplicationRow), 1);
  // The stored number is the position in this list, so reordering the programs would change the
  // meaning of settings already saved.
  const std::u16string expected[] = {u"Pocket Outlook", u"Pocket Informant", u"Agenda Fusion", u"Agenda One"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(page.GetOptionText(kPimApplicationRow, i), expected[i]);
  page.SetChoiceIndex(kPimApplicationRow, 3);
  ASSERT_TRUE(page.OnOK());
  EXPECT_EQ(Settings().pimType, 3);
}

TEST_F(SettingsPagesTest, MiscellaneousStoresLaunchFlagsInTheThemeAndTheSkinFolder) {
  PageManager manager;
  // The two flags start with opposite values and are both flipped, so rows wired to each other's
  // flag would fail the checks.
  manager.overrideLaunchAnimations = false;
  manager.showLaunchAnimations = true;
  Settings().volumeSkin = u"\\Skins\\Old";
  MiscPage page(&manager);
  EXPECT_FALSE(page.GetCheck(kMiscOverrideLaunchAnimations));
  EXPECT_TRUE(page.GetCheck(kMiscShowLaunchAnimations));
  EXPECT_EQ(page.GetText(kMiscVolumeSkin), u"\\Skins\\Old");
  page.SetCheck(kMiscOverrideLaunchAnimations, true);
  page.SetCheck(kMiscShowLaunchAnimations, false);
  page.SetText(kMiscVolumeSkin, u"\\Skins\\New");
  ASSERT_TRUE(page.OnOK());
  EXPECT_TRUE(manager.overrideLaunchAnimations);
  EXPECT_FALSE(manager.showLaunchAnimations);
  EXPECT_EQ(Settings().volumeSkin, u"\\Skins\\New");
}

}  // namespace
