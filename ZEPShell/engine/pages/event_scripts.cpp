/*
 * Turns a menu command into the path of its script through one table indexed by the command, whose
 * flag chooses between the page folder and the theme folder. IsEventScriptCommand guards the
 * index, so the table and that check must cover the same commands.
 */
#include "engine/pages/event_scripts.h"

#include <array>

#include "engine/pages/page_menu_layout.h"
#include "foundation/files/path_text.h"

namespace {

struct EventScript {
  const char16_t* file;
  bool inPage;
};

// By command - 21; 28 is no script.
constexpr std::array<EventScript, 9> kEventScripts{{
    {u"SyncStart.script", false},
    {u"SyncEnd.script", false},
    {u"Wakeup.script", false},
    {u"NotifyOn.script", false},
    {u"NotifyOff.script", false},
    {u"EnterPage.script", true},
    {u"LeavePage.script", true},
    {nullptr, false},
    {u"Startup.script", false},
}};

}  // namespace

bool IsEventScriptCommand(int command) {
  return (command >= kCmdFirstEventScript && command <= kCmdLastEventScript) || command == kCmdStartupScript;
}

std::u16string EventScriptPath(int command, const std::u16string& themeFolder, const std::u16string& pageFolder) {
  // Must come before the lookup: another command could index outside the table or reach the entry
  // without a name. Command 26, for example, gives index 5, "EnterPage.script" in the page folder.
  if (!IsEventScriptCommand(command)) return {};
  const EventScript& script = kEventScripts[static_cast<std::size_t>(command - kCmdFirstEventScript)];
  return (script.inPage ? AddBackslash(pageFolder) : themeFolder) + script.file;
}
