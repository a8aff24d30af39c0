// One section of a script: the tap section (the steps before the first label) or the steps after
// the first label of exactly an event's name, up to the next label. Running and editing walk the
// same section.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scripts/script_entry.h"

struct ScriptSection {
  Script::const_iterator begin;  // the section's first step
  Script::const_iterator end;    // the label after it, or the script's end
  Script::const_iterator label;  // the section's label; the script's end for the tap section or none
  bool found = false;            // the tap section always is; a named one when its label is there
};

ScriptSection FindSection(const Script& script, std::u16string_view event);

// The section's steps in order.
std::vector<ScriptEntry> SectionSteps(const Script& script, std::u16string_view event);

// The script with the section of `event` made of `steps`: the tap section is replaced at the
// front, a named one in its place, and a named one that is missing is added at the end under its
// label, also when `steps` is empty. The other sections keep their steps and order.
Script MergeSection(const Script& script, std::u16string_view event, const std::vector<ScriptEntry>& steps);
