#include "engine/scripts/commands/script_handlers.h"

namespace {

// Command ids, the rows of the command table.
enum : std::size_t {
  kPage = 1, kPrev = 2, kNext = 3, kShowDock = 5, kHideDock = 6, kToggleDock = 7, kTaskList = 8,
  kHideDocks = 13, kLaunch = 15, kPlaySound = 16, kProcesses = 18, kProfiles = 19, kNoAnimate = 20,
  kYesAnimate = 21, kQuit = 24, kDelay = 25, kLaunchColor = 27, kPageBack = 29, kRefresh = 30, kWallpaper = 31,
  kAuthorOn = 51, kAuthorOff = 52,
};

constexpr ScriptHandlerTable MakeTable() {
  ScriptHandlerTable table{};
  table[kPage] = PageCommand;
  table[kPrev] = PrevCommand;
  table[kNext] = NextCommand;
  table[kShowDock] = DockCommand;
  table[kHideDock] = DockCommand;
  table[kToggleDock] = DockCommand;
  table[kTaskList] = CompanionProgramCommand;
  table[kHideDocks] = HideDocksCommand;
  table[kLaunch] = LaunchCommand;
  table[kPlaySound] = PlaySoundCommand;
  table[kProcesses] = CompanionProgramCommand;
  table[kProfiles] = CompanionProgramCommand;
  table[kNoAnimate] = NoAnimateCommand;
  table[kYesAnimate] = YesAnimateCommand;
  table[kQuit] = QuitCommand;
  table[kDelay] = DelayCommand;
  table[kLaunchColor] = LaunchColorCommand;
  table[kPageBack] = PageBackCommand;
  table[kRefresh] = RefreshCommand;
  table[kWallpaper] = WallpaperCommand;
  table[kAuthorOn] = AuthorOnCommand;
  table[kAuthorOff] = AuthorOffCommand;
  return table;
}

constexpr ScriptHandlerTable kHandlers = MakeTable();

}  // namespace

const ScriptHandlerTable& GetScriptHandlers() { return kHandlers; }
