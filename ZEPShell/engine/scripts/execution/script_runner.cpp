/*
 * Runs one event's section of a script, giving each step to the handler that its command id
 * selects in a table. RunScript settles the thread and the table; RunScriptSteps then resets the
 * shared run context and walks the section.
 */
#include "engine/scripts/execution/script_runner.h"

#include <utility>

#include "engine/events/ui_thread_work.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/scripts/execution/script_run_context.h"
#include "engine/scripts/script_section.h"

void RunScriptSteps(const ScriptHandlerTable& table, int x, int y, const Script& script, Item* source,
                    const std::u16string& event) {
  ScriptRunContext& context = GetScriptRunContext();
  context.sourceItem = source;
  context.launchAnimationEnabled = true;
  context.launchColor = kDefaultLaunchColor;
  const ScriptSection section = FindSection(script, event);
  for (auto it = section.begin; it != section.end; ++it) {
    const ScriptEntry& step = *it;
    // Valid ids index the table from 0 to 53; any other would read outside it.
    if (step.commandId < 0 || step.commandId >= kScriptCommandCount) continue;
    if (const ScriptCommandHandler handler = table[static_cast<std::size_t>(step.commandId)]) {
      std::u16string argument = step.argument;
      handler(x, y, argument, step.commandId);
    }
  }
}

void RunScript(int x, int y, Script script, Item* source, std::u16string event) {
  if (!OnUiThread()) {
    // The closure owns the script and the event name, since the caller returns before the posted
    // run starts.
    PostToUiThread([x, y, script = std::move(script), event = std::move(event)] {
      RunScriptSteps(GetScriptHandlers(), x, y, script, nullptr, event);
    });
    return;
  }
  RunScriptSteps(GetScriptHandlers(), x, y, script, source, event);
}
