// Splitting a command (a program, quoted when its path has spaces, then its arguments) and
// filling a document's open command with the document's path as one quoted argument.
#pragma once

#include <string>
#include <string_view>

namespace ce::shell {

struct SplitCommand {
  std::u16string program;
  std::u16string arguments;
};

SplitCommand SplitProgram(std::u16string_view command);

// "%1" becomes the path; the path is quoted unless the command already quotes "%1". A command
// without "%1" gets the quoted path appended.
std::u16string FillOpenCommand(std::u16string_view command, std::u16string_view path);

// The lower-cased extension with its dot (".txt"), empty when the name has none.
std::u16string ExtensionOf(std::u16string_view path);

}  // namespace ce::shell
