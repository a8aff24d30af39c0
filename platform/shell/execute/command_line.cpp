/*
 * Works on command text alone, without touching files or the registry. The results are strings of
 * their own, so they outlive the views passed in.
 */
#include "shell/execute/command_line.h"

namespace ce::shell {
namespace {

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

SplitCommand SplitProgram(std::u16string_view command) {
  command = Trim(command);
  SplitCommand split;
  if (!command.empty() && command.front() == u'"') {
    const size_t close = command.find(u'"', 1);
    if (close == std::u16string_view::npos) {
      // Without a closing quote, the rest of the text is the program and there are no arguments.
      split.program = command.substr(1);
      return split;
    }
    split.program = command.substr(1, close - 1);
    split.arguments = Trim(command.substr(close + 1));
    return split;
  }
  // An unquoted program ends at its first space, so a path with spaces has to come quoted.
  const size_t space = command.find(u' ');
  split.program = command.substr(0, space);
  if (space != std::u16string_view::npos) split.arguments = Trim(command.substr(space + 1));
  return split;
}

std::u16string FillOpenCommand(std::u16string_view command, std::u16string_view path) {
  const size_t at = command.find(u"%1");
  std::u16string filled;
  if (at == std::u16string_view::npos) {
    filled = command;
    filled += u" \"";
    filled += path;
    filled += u'"';
    return filled;
  }
  // In v.exe "%1" the mark is at 7, with quotes at 6 and 9, so no more are added. The bounds are
  // tested before either neighbour is read.
  const bool quoted = at > 0 && at + 2 < command.size() && command[at - 1] == u'"' && command[at + 2] == u'"';
  filled = command.substr(0, at);
  if (!quoted) filled += u'"';
  filled += path;
  if (!quoted) filled += u'"';
  filled += command.substr(at + 2);
  return filled;
}

std::u16string ExtensionOf(std::u16string_view path) {
  const size_t dot = path.rfind(u'.');
  const size_t slash = path.rfind(u'\\');
  // A dot before the last backslash belongs to a folder: "\a.b\c" has no extension.
  if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash)) return {};
  std::u16string extension(path.substr(dot));
  for (char16_t& c : extension) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return extension;
}

}  // namespace ce::shell
