// What pages and the page manager ask of the program around them: the main window's task bar,
// soft keys and key lock, the event hub's page-name event and the script runner. The program
// fills them at start; until then (and in tests that leave them empty) each does nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/scripts/script_entry.h"

struct PageHooks {
  std::function<void(bool shown)> setTaskbarShown;
  std::function<void(bool shown, const std::u16string& left, const std::u16string& right)> setSoftKeys;
  std::function<void(bool locked)> setKeyLock;
  std::function<void(const std::u16string& name)> publishPageName;
  // Runs a theme or page event script (its tap section, without an item).
  std::function<void(const Script& script)> runScript;
};

PageHooks& GetPageHooks();

void SetTaskbarShown(bool shown);
void SetSoftKeys(bool shown, const std::u16string& left, const std::u16string& right);
void SetKeyLock(bool locked);
void PublishPageName(const std::u16string& name);
// Reads the script file (a missing file is an empty script) and runs it; true when it had steps.
bool RunScriptFile(const std::u16string& path);
