// ZEPSkins, the theme catalogue: imports a theme file when its command line asks for it, else
// shows the list of themes.
#include <string>

#include <windows.h>

#include "ce/winmain.h"
#include "import/import_command.h"
#include "import/import_roads.h"
#include "themes/screen_scale.h"
#include "themes/theme_list_window.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitAlreadyRunning = 1;
constexpr int kExitNoWindow = 2;

int ZEPSkinsMain(HINSTANCE instance, HINSTANCE, LPWSTR command_line, int) {
  // Runs before the command line is parsed, so while a window of this class exists a second start
  // only brings it forward and exits with 1, whatever switches it was given.
  if (HWND running = FindWindow(zepskins::kThemeListClass, nullptr)) {
    SetForegroundWindow(running);
    return kExitAlreadyRunning;
  }
  zepskins::InitScreenScale();
  // A null command line is read as an empty one, which chooses no import road and so leads to the
  // theme list.
  const zepskins::ImportCommand command = zepskins::ParseImportCommand(command_line ? command_line : u"");
  switch (command.road) {
    case zepskins::ImportRoad::kInteractive:
      // Neither import road reports its outcome in the exit code: both end in kExitDone.
      zepskins::RunInteractiveImport(instance, command);
      return kExitDone;
    case zepskins::ImportRoad::kSilent:
      zepskins::RunSilentImport(command);
      return kExitDone;
    case zepskins::ImportRoad::kNone:
      break;
  }
  return zepskins::RunThemeList(instance) ? kExitDone : kExitNoWindow;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ZEPSkinsMain); }
