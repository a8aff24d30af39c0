#include "foundation/launch/command_line.h"

#include <windows.h>

#include "foundation/files/file_system.h"

namespace {

constexpr char16_t kQuote = u'"';
constexpr char16_t kBlank = u' ';
// The program buffer of the device's launcher holds MAX_PATH units with the terminator.
constexpr std::size_t kProgramUnits = MAX_PATH - 1;

// A program that does not fit is refused whole (empty) rather than cut into another name.
std::u16string Program(std::u16string_view text) {
  return text.size() > kProgramUnits ? std::u16string() : std::u16string(text);
}

}  // namespace

SplitCommand SplitCommandLine(std::u16string_view command) {
  if (!command.empty() && command.front() == kQuote) {
    const std::u16string_view rest = command.substr(1);
    const auto close = rest.find(kQuote);
    if (close == std::u16string_view::npos) return {Program(rest), std::u16string()};
    return {Program(rest.substr(0, close)), std::u16string(rest.substr(close + 1))};
  }
  if (FileExists(command)) return {Program(command), std::nullopt};
  const auto blank = command.find(kBlank);
  const auto dot = command.find(u'.');
  if (blank != std::u16string_view::npos && (dot == std::u16string_view::npos || dot < blank))
    return {Program(command.substr(0, blank)), std::u16string(command.substr(blank + 1))};
  return {Program(command), std::nullopt};
}
