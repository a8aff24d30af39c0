/*
 * Passes page requests on to the hooks in one shared table. Each forwarder tests its hook first,
 * because calling an empty std::function throws.
 */
#include "engine/pages/page_hooks.h"

#include "engine/scripts/script_file.h"

PageHooks& GetPageHooks() {
  static PageHooks hooks;
  return hooks;
}

void SetTaskbarShown(bool shown) {
  if (const auto& hook = GetPageHooks().setTaskbarShown) hook(shown);
}

void SetSoftKeys(bool shown, const std::u16string& left, const std::u16string& right) {
  if (const auto& hook = GetPageHooks().setSoftKeys) hook(shown, left, right);
}

void SetKeyLock(bool locked) {
  if (const auto& hook = GetPageHooks().setKeyLock) hook(locked);
}

void PublishPageName(const std::u16string& name) {
  if (const auto& hook = GetPageHooks().publishPageName) hook(name);
}

// The result depends on the script alone, so it is true for a script with steps even while no
// runner is installed.
bool RunScriptFile(const std::u16string& path) {
  Script script;
  ReadScriptFile(path, script);
  if (script.empty()) return false;
  if (const auto& hook = GetPageHooks().runScript) hook(script);
  return true;
}
