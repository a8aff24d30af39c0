/*
 * Starts programs, plays sounds and keeps the launch animation's settings. The switch and the
 * colour live in the script run context, so a step that changes them affects the launches that
 * read that context afterwards.
 */
#include <windows.h>

#include "engine/effects/launch_choice.h"
#include "engine/effects/launch_zoom.h"
#include "engine/scripts/commands/command_arguments.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/scripts/execution/script_run_context.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/folders.h"
#include "foundation/launch/program_launch.h"
#include "foundation/system/display.h"
#include "foundation/text/decimal_text.h"

namespace {

inline constexpr int kNoWait = -1;
inline constexpr std::int32_t kTaskListId = 8;
inline constexpr std::int32_t kProcessesId = 18;

}  // namespace

void LaunchCommand(int, int, std::u16string& argument, std::int32_t) {
  // The zoom is drawn before the program is started, in the colour and at the screen size read at
  // this moment.
  if (ZoomOnLaunch(GetScriptRunContext().launchAnimationEnabled)) LaunchZoom(GetScriptRunContext().launchColor, GetScreenWidth(), GetScreenHeight());
  RunProgram(argument, u"", kNoWait);
}

void CompanionProgramCommand(int, int, std::u16string&, std::int32_t id) {
  // The ids match the rows in script_handlers.cpp: 8 gives tasks.exe, 18 gives processes.exe, and
  // any other, such as 19, gives volume.exe.
  const char16_t* name = id == kTaskListId ? u"tasks.exe" : id == kProcessesId ? u"processes.exe" : u"volume.exe";
  RunProgram(GetAppFolder() + name, u"", kNoWait);
}

void NoAnimateCommand(int, int, std::u16string&, std::int32_t) { GetScriptRunContext().launchAnimationEnabled = false; }

void YesAnimateCommand(int, int, std::u16string&, std::int32_t) { GetScriptRunContext().launchAnimationEnabled = true; }

void LaunchColorCommand(int, int, std::u16string& argument, std::int32_t) {
  // A COLORREF keeps red in its lowest byte, so 255 is pure red and 65280 pure green.
  GetScriptRunContext().launchColor = static_cast<COLORREF>(ParseDecimal(argument));
}

void PlaySoundCommand(int, int, std::u16string& argument, std::int32_t) {
  const std::u16string path = ExpandSoundPath(argument, GetThemeFolder());
  // SND_ASYNC returns while the sound is still playing, so the script's next step need not wait
  // for it.
  PlaySound(path.c_str(), nullptr, SND_ASYNC);
}
