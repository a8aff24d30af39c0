/*
 * Keeps the process's one run context, built on the first call.
 */
#include "engine/scripts/execution/script_run_context.h"

ScriptRunContext& GetScriptRunContext() {
  static ScriptRunContext context;
  return context;
}
