/*
 * Shows values from two owners in one list: options of the running program, and two launch
 * animation flags kept by the page manager. The constructor fills the rows and OK writes them back
 * to the same owners, in memory. The manager may be null, and is borrowed, so it must outlive the
 * page.
 */
#include "dialogs/settings/misc_page.h"

#include <array>

#include "dialogs/settings/option_rows.h"
#include "engine/pages/page_manager.h"
#include "engine/settings/program_settings.h"

namespace {

// The options are split into three tables because the rows appear in the order they are added, and
// the animation and skin rows stand between them. OK has to store all three.
constexpr std::array<OptionCheckRow, 1> kMemoryCheck = {{
    {kMiscLowMemMode, u"Run in low-mem mode", &ProgramSettings::lowMemMode},
}};
constexpr std::array<OptionCheckRow, 1> kVolumeCheck = {{
    {kMiscUseNewVolume, u"Touch-friendly volume control", &ProgramSettings::useNewVolume},
}};
constexpr std::array<OptionCheckRow, 2> kInputChecks = {{
    {kMiscTouchMove, u"Touch-friendly object moving", &ProgramSettings::touchMove},
    {kMiscSpeedDial, u"Enable keypad dialing", &ProgramSettings::speedDial},
}};

}  // namespace

MiscPage::MiscPage(PageManager* manager) : LDialog(u"Miscellaneous"), manager_(manager) {
  const ProgramSettings& settings = Settings();
  AddOptionCheckRows(*this, kMemoryCheck, settings);
  AddRow(kMiscOverrideLaunchAnimations, u"Override launch animations", kRowCheck);
  AddRow(kMiscShowLaunchAnimations, u"Show launch animations", kRowCheck);
  // Without a manager the override row is clear and the show row is checked.
  SetCheck(kMiscOverrideLaunchAnimations, manager && manager->overrideLaunchAnimations);
  SetCheck(kMiscShowLaunchAnimations, !manager || manager->showLaunchAnimations);
  AddOptionCheckRows(*this, kVolumeCheck, settings);
  AddRow(kMiscVolumeSkin, u"Volume Skin Directory:", kRowPath);
  PathRowSpec skin;
  skin.folderMode = true;
  SetPathSpec(kMiscVolumeSkin, skin);
  SetText(kMiscVolumeSkin, settings.volumeSkin);
  AddOptionCheckRows(*this, kInputChecks, settings);
}

bool MiscPage::OnOK() {
  ProgramSettings& settings = Settings();
  StoreOptionCheckRows(*this, kMemoryCheck, settings);
  StoreOptionCheckRows(*this, kVolumeCheck, settings);
  StoreOptionCheckRows(*this, kInputChecks, settings);
  settings.volumeSkin = GetText(kMiscVolumeSkin);
  if (manager_) {
    manager_->overrideLaunchAnimations = GetCheck(kMiscOverrideLaunchAnimations);
    manager_->showLaunchAnimations = GetCheck(kMiscShowLaunchAnimations);
  }
  return true;
}
