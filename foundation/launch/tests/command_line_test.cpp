/*
 * Checks how a stored command is divided into program and arguments: by quotes, by an existing
 * file, or at the first blank. A table covers the text rules, and two further tests cover the file
 * lookup and the length limit. The table's unquoted commands assume that no file of that name
 * exists on the device.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <windows.h>

#include "foundation/launch/command_line.h"

namespace {

struct SplitCase {
  std::u16string command;
  std::u16string program;
  std::optional<std::u16string> arguments;
};

TEST(SplitCommandLineTest, SplitsByQuotesFilesAndTheFirstBlank) {
  const SplitCase cases[] = {
      // Quoted: everything behind the closing quote, its blank included.
      {u"\"\\Program Files\\x.exe\" -a", u"\\Program Files\\x.exe", u" -a"},
      {u"\"\\Program Files\\x.exe\"", u"\\Program Files\\x.exe", u""},
      {u"\"\\unclosed quote.exe -a", u"\\unclosed quote.exe -a", u""},
      {u"\"\"rest", u"", u"rest"},
      // A blank before the first '.' keeps the command whole.
      {u"\\Program Files\\App\\app.exe", u"\\Program Files\\App\\app.exe", std::nullopt},
      {u"\\Program Files\\App\\app.exe -x", u"\\Program Files\\App\\app.exe -x", std::nullopt},
      // The first '.' before the first blank, or no '.' at all: split at the blank.
      {u"tmail.exe -service x", u"tmail.exe", u"-service x"},
      {u"notes x", u"notes", u"x"},
      {u"notes", u"notes", std::nullopt},
      {u"a.exe  two", u"a.exe", u" two"},
      {u"", u"", std::nullopt},
  };
  // The command is narrowed to plain chars only so that a failure names the case; the table's
  // texts are ASCII.
  for (const SplitCase& c : cases) {
    const SplitCommand split = SplitCommandLine(c.command);
    EXPECT_EQ(split.program, c.program) << std::string(c.command.begin(), c.command.end());
    EXPECT_EQ(split.arguments, c.arguments) << std::string(c.command.begin(), c.command.end());
  }
}

// The file's name itself ends in " -x", so the whole command names an existing file and nothing is
// left over as arguments. The folder may already exist, so the result of creating it is not
// checked.
TEST(SplitCommandLineTest, AnExistingFileIsTheProgramWhole) {
  CreateDirectory(u"\\Apps", nullptr);
  HANDLE file = CreateFile(u"\\Apps\\my tool.exe -x", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  const SplitCommand split = SplitCommandLine(u"\\Apps\\my tool.exe -x");
  EXPECT_EQ(split.program, u"\\Apps\\my tool.exe -x");
  EXPECT_EQ(split.arguments, std::nullopt);
  DeleteFile(u"\\Apps\\my tool.exe -x");
}

// The long program has 1 + 300 + 4 = 305 characters and is refused both quoted and unquoted. The
// longest accepted one has 1 + 254 + 4 = 259, one less than MAX_PATH, which leaves room for the
// terminator.
TEST(SplitCommandLineTest, AProgramTooLongForTheLauncherIsRefusedNotCut) {
  const std::u16string long_program = u"\\" + std::u16string(300, u'p') + u".exe";
  EXPECT_EQ(SplitCommandLine(u"\"" + long_program + u"\" -a").program, u"");
  EXPECT_EQ(SplitCommandLine(long_program + u" -a").program, u"");
  const std::u16string longest = u"\\" + std::u16string(MAX_PATH - 6, u'p') + u".exe";
  ASSERT_EQ(longest.size(), MAX_PATH - 1);
  EXPECT_EQ(SplitCommandLine(longest + u" -a").program, longest);
}

}  // namespace
