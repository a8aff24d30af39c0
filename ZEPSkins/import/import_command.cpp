/*
 * Turns the raw command line into an import request by plain text search, without splitting
 * arguments or handling quotes. The interactive switch is tried first and ends the parse;
 * otherwise both silent switches must be present. An interactive request carries no folder, which
 * is worked out separately from a parent and the theme file's name.
 */
#include "import/import_command.h"

#include "foundation/files/path_text.h"
#include "foundation/text/string_helpers.h"

namespace zepskins {
namespace {

constexpr std::u16string_view kInteractiveSwitch = u"/F";
constexpr std::u16string_view kFileSwitch = u"/I";
constexpr std::u16string_view kFolderSwitch = u"/D";
constexpr std::u16string_view kBlanks = u" \t\r\n";

// The text after the switch at `at` up to `other` when that comes later, trimmed.
std::u16string SwitchText(std::u16string_view line, std::size_t at, std::size_t other) {
  const std::size_t start = at + 2;
  // In "/I a.zep /D \T" the switches stand at 0 and 9: the file text stops at 9, while the folder
  // text, whose other switch lies before it, runs to the end.
  const std::size_t end = other > at ? other : line.size();
  std::u16string text(line.substr(start, end - start));
  TrimString(text, kBlanks, true, true);
  return text;
}

}  // namespace

ImportCommand ParseImportCommand(std::u16string_view command_line) {
  ImportCommand command;
  if (const auto at = command_line.find(kInteractiveSwitch); at != std::u16string_view::npos) {
    command.road = ImportRoad::kInteractive;
    command.theme_file = command_line.substr(at + kInteractiveSwitch.size());
    return command;
  }
  const auto file_at = command_line.find(kFileSwitch);
  const auto folder_at = command_line.find(kFolderSwitch);
  // One switch without the other leaves the road at kNone and both texts empty.
  if (file_at == std::u16string_view::npos || folder_at == std::u16string_view::npos) return command;
  command.road = ImportRoad::kSilent;
  command.theme_file = SwitchText(command_line, file_at, folder_at);
  command.target_folder = SwitchText(command_line, folder_at, file_at);
  return command;
}

std::optional<std::u16string> InteractiveTargetFolder(std::u16string_view parent,
                                                      std::u16string_view theme_file) {
  // The platform takes "/" for "\" too: the file's own name begins after either.
  const auto slash = theme_file.find_last_of(u"\\/");
  std::u16string_view name = slash == std::u16string_view::npos ? theme_file : theme_file.substr(slash + 1);
  // The folders are already cut off, so their dots do not count: "\a.b\Night.v2.zep" gives
  // "Night.v2".
  if (const auto dot = name.rfind(u'.'); dot != std::u16string_view::npos) name = name.substr(0, dot);
  // Cutting the extension can itself produce these names: ".zep" becomes empty, "..zep" becomes
  // "." and "...zep" becomes "..".
  if (name.empty() || name == u"." || name == u"..") return std::nullopt;
  return AddBackslash(parent) + std::u16string(name);
}

}  // namespace zepskins
