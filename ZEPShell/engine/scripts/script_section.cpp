/*
 * Finds the steps that belong to one event and copies or replaces them. SectionSteps and
 * MergeSection both take their bounds from FindSection, so they agree on what a section holds. The
 * iterators it returns point into the script passed in, which has to outlive them.
 */
#include "engine/scripts/script_section.h"

#include <algorithm>
#include <string>

namespace {

bool IsLabel(const ScriptEntry& step) { return step.commandId == kScriptLabel; }

}  // namespace

ScriptSection FindSection(const Script& script, std::u16string_view event) {
  ScriptSection section{script.begin(), script.end(), script.end(), true};
  if (!event.empty()) {
    section.label = std::find_if(script.begin(), script.end(),
                                 [event](const ScriptEntry& step) { return IsLabel(step) && step.argument == event; });
    section.found = section.label != script.end();
    if (!section.found) {
      section.begin = script.end();
      return section;
    }
    // The label itself is not a step. Two labels in a row give an empty section that still counts
    // as found.
    section.begin = std::next(section.label);
  }
  section.end = std::find_if(section.begin, script.end(), IsLabel);
  return section;
}

std::vector<ScriptEntry> SectionSteps(const Script& script, std::u16string_view event) {
  const ScriptSection section = FindSection(script, event);
  return {section.begin, section.end};
}

Script MergeSection(const Script& script, std::u16string_view event, const std::vector<ScriptEntry>& steps) {
  const ScriptSection section = FindSection(script, event);
  Script merged;
  if (!event.empty()) {
    // For a missing name the label is the script's end, so the whole script is copied before the
    // new label.
    merged.insert(merged.end(), script.begin(), section.label);
    merged.push_back(ScriptEntry{kScriptLabel, std::u16string(event)});
  }
  merged.insert(merged.end(), steps.begin(), steps.end());
  if (section.found) merged.insert(merged.end(), section.end, script.end());
  return merged;
}
