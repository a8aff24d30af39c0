// ScriptEntry: one step of a script, a command with its argument or an event label; a script is
// the ordered list of its steps.
#pragma once

#include <cstdint>
#include <list>
#include <string>

inline constexpr std::int32_t kScriptLabel = -1;

struct ScriptEntry {
  std::int32_t commandId = kScriptLabel;  // a ScriptCommandId, or kScriptLabel
  std::u16string argument;                // the parameter text, or a label's event name

  bool operator==(const ScriptEntry&) const = default;
};

using Script = std::list<ScriptEntry>;

// Event names of labelled sections; the tap section has none.
inline constexpr std::u16string_view kEventOnHold = u"OnHold";
inline constexpr std::u16string_view kEventOnShow = u"OnShow";
inline constexpr std::u16string_view kEventOnHide = u"OnHide";
inline constexpr std::u16string_view kEventOnUpdate = u"OnUpdate";
inline constexpr std::u16string_view kEventIncomplete = u"Incomplete";
