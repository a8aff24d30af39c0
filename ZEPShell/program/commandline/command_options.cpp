/*
 * Turns command-line text into data the rest of the program can act on. A table scan picks one
 * option and yields either a copy-data code with its value or a registered message with its
 * wParam; only value options go through GetOptionValue. Dock specs are split separately at their
 * colons, and their words are looked up in small tables. The functions keep no state, and the
 * results own their strings.
 */
#include "program/commandline/command_options.h"

#include <array>

#include "foundation/handles/gdi_handles.h"
#include "program/kernel/registered_messages.h"

namespace {

// Which fields count depends on action: code for kCopyData rows, messageName and wParam for kPost
// rows.
struct OptionRow {
  const char16_t* text;
  ForwardRequest::Action action;
  DWORD code;
  const char16_t* messageName;
  WPARAM wParam;
};

using Action = ForwardRequest::Action;

// Row order is priority, whatever the order in the line. The "=" in "--page=" keeps that row from
// matching "--pageMenu".
constexpr std::array<OptionRow, 9> kOptions = {{
    {u"--page=", Action::kCopyData, kCopyGoToPage, nullptr, 0},
    {u"--show-dock=", Action::kCopyData, kCopyShowDock, nullptr, 0},
    {u"--hide-dock=", Action::kCopyData, kCopyHideDock, nullptr, 0},
    {u"--toggle-dock=", Action::kCopyData, kCopyToggleDock, nullptr, 0},
    {u"--pageMenu", Action::kPost, 0, kPageMenuMessageName, 0},
    {u"--authorMenu", Action::kPost, 0, kAuthorMenuMessageName, 0},
    {u"--quit", Action::kPost, 0, kQuitMessageName, 0},
    {u"vpNextPage", Action::kPost, 0, kCommandLineMessageName, kCommandNextPage},
    {u"vpPrevPage", Action::kPost, 0, kCommandLineMessageName, kCommandPreviousPage},
}};

struct WordValue {
  const char16_t* word;
  std::int32_t value;
};

constexpr std::array<WordValue, 3> kSpeeds = {{{u"slow", 30}, {u"medium", 10}, {u"fast", 5}}};
constexpr std::array<WordValue, 7> kEffects = {
    {{u"none", 0}, {u"edge", 1}, {u"left", 2}, {u"right", 3}, {u"up", 4}, {u"down", 5}, {u"fade", 6}}};

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

template <std::size_t N>
std::int32_t LookUp(const std::array<WordValue, N>& table, std::u16string_view word, std::int32_t fallback) {
  for (const WordValue& row : table)
    if (EqualsIgnoringCase(word, row.word)) return row.value;
  return fallback;
}

}  // namespace

ForwardRequest ParseForwardRequest(std::u16string_view commandLine) {
  ForwardRequest request;
  for (const OptionRow& row : kOptions) {
    const std::size_t at = commandLine.find(row.text);
    if (at == std::u16string_view::npos) continue;
    request.action = row.action;
    if (row.action == Action::kCopyData) {
      request.code = row.code;
      // Cutting at the match makes the option's own "=" the first one: "a=b --page=Home" gives
      // "Home", not "b --page=Home".
      request.value = GetOptionValue(commandLine.substr(at));
    } else {
      request.messageName = row.messageName;
      request.wParam = row.wParam;
    }
    return request;
  }
  return request;
}

std::u16string GetOptionValue(std::u16string_view text) {
  const std::size_t equals = text.find(u'=');
  if (equals == std::u16string_view::npos) return {};
  std::u16string_view value = text.substr(equals + 1);
  if (!value.empty() && value.front() == u'"') value.remove_prefix(1);
  // The second emptiness test matters for a value that is a single quote: the line above has
  // already removed it, and back() on an empty view is undefined.
  if (!value.empty() && value.back() == u'"') value.remove_suffix(1);
  return std::u16string(value);
}

DockEffectSpec ParseDockEffectSpec(std::u16string_view spec, int dpiX) {
  std::u16string_view name = spec;
  std::u16string_view speed = u"slow";
  std::u16string_view effect = u"none";
  if (const std::size_t colon = name.find(u':'); colon != std::u16string_view::npos) {
    speed = name.substr(colon + 1);
    name = name.substr(0, colon);
  }
  // "Apps:fast:fade" first leaves "fast:fade" in speed, and this split parts it into "fast" and
  // "fade". At 192 dpi the result is effect 6 and 10 steps. A third colon stays inside effect,
  // which then matches no word and falls back to 0.
  if (const std::size_t colon = speed.find(u':'); colon != std::u16string_view::npos) {
    effect = speed.substr(colon + 1);
    speed = speed.substr(0, colon);
  }
  DockEffectSpec result;
  result.name = std::u16string(name);
  result.effect = LookUp(kEffects, effect, 0);
  result.steps = foundation::ScalePixels(LookUp(kSpeeds, speed, 30), dpiX);
  return result;
}

bool HasRestartOption(std::u16string_view commandLine) {
  return commandLine.find(kRestartOption) != std::u16string_view::npos;
}
