/*
 * Checks how a cectl line is split into command, arguments and device, and what comes back when it
 * is run, all inside the test process. ParseCommandLine turns the words into an Invocation, and
 * Run takes that with a Console whose two streams the tests capture. The number of arguments is
 * judged while parsing and their values only when the command runs, so both stages are tried with
 * wrong lines. The parsers for the options of start and run are called directly. The lines that
 * need a device expect none to be running.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "exit_codes.h"

namespace cectl {
namespace {

// One line and what parsing must make of it. `error` says only whether there is a message, and a
// null `device` means that none was named.
struct LineCase {
  std::vector<std::string> argv;
  const char* command;  // null: none
  std::vector<std::string> args;
  bool help;
  bool error;
  const char* device;
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, ParsesTheLine) {
  const auto& param = GetParam();
  const Invocation invocation = ParseCommandLine(param.argv);
  if (param.command) {
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(invocation.command, nullptr);
    EXPECT_EQ(invocation.command->name, param.command);
  } else {
    EXPECT_EQ(invocation.command, nullptr);
  }
  EXPECT_EQ(invocation.args, param.args);
  EXPECT_EQ(invocation.help, param.help);
  EXPECT_EQ(!invocation.error.empty(), param.error) << invocation.error;
  // No device and an empty device compare equal here, so the table cannot tell the two apart.
  EXPECT_EQ(invocation.device.value_or(""), param.device ? param.device : "");
}

// Options before the command belong to cectl and those after it to the command, except --help. A
// line with a wrong number of arguments still names its command, so that its form can be shown:
// "tap 10" gives both "tap" and an error. "reg list" names none, because a two-word command needs
// both words to match.
const LineCase kLines[] = {
    {{"start", "--headless"}, "start", {"--headless"}, false, false, nullptr},
    {{"--device", "/tmp/d", "stop"}, "stop", {}, false, false, "/tmp/d"},
    {{"--device=/tmp/e", "ps"}, "ps", {}, false, false, "/tmp/e"},
    {{"tap", "10", "20"}, "tap", {"10", "20"}, false, false, nullptr},
    {{"tap", "10"}, "tap", {"10"}, false, true, nullptr},
    {{"hold", "1", "2", "3", "4"}, "hold", {"1", "2", "3", "4"}, false, true, nullptr},
    {{"drag", "1", "2", "3", "4"}, "drag", {"1", "2", "3", "4"}, false, false, nullptr},
    {{"reg", "get", "HKCU\\X"}, "reg get", {"HKCU\\X"}, false, false, nullptr},
    {{"reg", "set", "HKCU\\X", "V", "REG_SZ", "t"}, "reg set", {"HKCU\\X", "V", "REG_SZ", "t"}, false, false, nullptr},
    {{"reg", "set", "HKCU\\X", "V"}, "reg set", {"HKCU\\X", "V"}, false, true, nullptr},
    {{"reg", "list"}, nullptr, {}, false, true, nullptr},
    {{"time", "set", "offset", "-60"}, "time set", {"offset", "-60"}, false, false, nullptr},
    {{"run", "--wait", "\\Windows\\a.exe", "x", "y"}, "run", {"--wait", "\\Windows\\a.exe", "x", "y"}, false, false,
     nullptr},
    {{"run"}, "run", {}, false, true, nullptr},
    {{"key", "--help"}, "key", {}, true, false, nullptr},
    {{"--help"}, nullptr, {}, true, false, nullptr},
    {{}, nullptr, {}, false, true, nullptr},
    {{"--verbose", "ps"}, nullptr, {}, false, true, nullptr},
    {{"fly"}, nullptr, {}, false, true, nullptr},
    {{"post", "HHTaskbar", "WM_CLOSE", "1"}, "post", {"HHTaskbar", "WM_CLOSE", "1"}, false, false, nullptr},
    {{"frames"}, "frames", {}, false, false, nullptr},
    {{"frames", "now"}, "frames", {"now"}, false, true, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Lines, CommandLineTest, ::testing::ValuesIn(kLines));

// Takes a line through parsing and running as the program would. Both strings are replaced on each
// call, so checks on them see only the latest run.
int RunLine(const std::vector<std::string>& argv, std::string& out, std::string& err) {
  std::ostringstream out_stream;
  std::ostringstream err_stream;
  Console console{out_stream, err_stream};
  const int code = Run(ParseCommandLine(argv), console);
  out = out_stream.str();
  err = err_stream.str();
  return code;
}

TEST(CommandLine, HelpDocumentsEveryCommandAndTheExitCodes) {
  std::string out, err;
  EXPECT_EQ(RunLine({"--help"}, out, err), kExitOk);
  // Walks the command table itself, so a command added there without appearing in the help fails
  // this test.
  for (const auto& command : Commands()) EXPECT_NE(out.find("cectl " + std::string(command.name)), std::string::npos);
  EXPECT_NE(out.find("Exit codes"), std::string::npos);
}

// "drag 1 2" fails on its number of arguments, while "tap ten 20" has the right number and is
// refused for its value. The post line with one number after the message also passes the parser,
// as the table above shows, and is refused only when it runs.
TEST(CommandLine, WrongArgumentsExitWithUsageAndShowTheCommandsForm) {
  std::string out, err;
  EXPECT_EQ(RunLine({"drag", "1", "2"}, out, err), kExitUsage);
  EXPECT_NE(err.find("cectl drag X1 Y1 X2 Y2 [MS]"), std::string::npos);
  EXPECT_EQ(RunLine({"tap", "ten", "20"}, out, err), kExitUsage);
  EXPECT_NE(err.find("cectl tap X Y"), std::string::npos) << "a value the command refuses shows its form too";
  EXPECT_EQ(RunLine({"key", "f13"}, out, err), kExitUsage);
  EXPECT_EQ(RunLine({"rotate", "45"}, out, err), kExitUsage);
  EXPECT_EQ(RunLine({"post", "X", "WM_CLOSE", "1"}, out, err), kExitUsage);
}

// Depends on no device running where the test looks for one. wait-window must report that at once
// as its own exit code, not as a wait that ran out.
TEST(CommandLine, CommandsNeedingADeviceSayThereIsNone) {
  std::string out, err;
  for (const std::vector<std::string>& line :
       {std::vector<std::string>{"tap", "1", "2"}, {"windows"}, {"stop"}, {"screenshot", "x.png"},
        {"wait-window", "HHTaskbar", "10"}, {"key", "up"}, {"frames"}}) {
    EXPECT_EQ(RunLine(line, out, err), kExitNoDevice) << line[0];
    EXPECT_NE(err.find("no running device"), std::string::npos) << line[0];
  }
}

// `expected` is compared only when `valid` is true, so refused lines leave it empty.
struct StartCase {
  std::vector<std::string> args;
  bool valid;
  StartOptions expected;
};

class StartOptionsTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartOptionsTest, ReadsTheOptions) {
  std::string error;
  const auto options = ParseStartOptions(GetParam().args, error);
  ASSERT_EQ(options.has_value(), GetParam().valid) << error;
  // Reached with no value only when a refusal was expected, since the assertion above has already
  // compared the two. The reads below need a value.
  if (!options) return;
  EXPECT_EQ(options->headless, GetParam().expected.headless);
  EXPECT_EQ(options->width, GetParam().expected.width);
  EXPECT_EQ(options->height, GetParam().expected.height);
  EXPECT_EQ(options->dpi, GetParam().expected.dpi);
  EXPECT_EQ(options->unpaced, GetParam().expected.unpaced);
}

// Expected values stand in the order headless, width, height, dpi, unpaced, so "240x320" with 96
// becomes {false, 240, 320, 96}. The refused lines cover a size without a height, a zero width, a
// dpi out of range, an option without its value and an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Options, StartOptionsTest,
    ::testing::Values(StartCase{{}, true, {}}, StartCase{{"--headless"}, true, {true, {}, {}, {}}},
                      StartCase{{"--screen", "240x320", "--dpi", "96"}, true, {false, 240, 320, 96}},
                      StartCase{{"--screen", "240"}, false, {}}, StartCase{{"--screen", "0x320"}, false, {}},
                      StartCase{{"--dpi", "1000"}, false, {}}, StartCase{{"--dpi"}, false, {}},
                      StartCase{{"--window"}, false, {}},
                      StartCase{{"--unpaced", "--headless"}, true, {true, {}, {}, {}, true}}));

TEST(RunOptions, WaitComesBeforeTheProgramAndTheRestIsItsArguments) {
  std::string error;
  // The same word appears on both sides of the program. The first is cectl's option, and the
  // second must reach the program unread, as must the argument with a space in it.
  const std::vector<std::string> args = {"--wait", "\\Windows\\probe.exe", "--wait", "two words"};
  const auto options = ParseRunOptions(args, error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->wait);
  EXPECT_EQ(options->program, "\\Windows\\probe.exe");
  EXPECT_EQ(options->program_args, (std::vector<std::string>{"--wait", "two words"}));
  // The option alone names no program to run, so parsing must give no value.
  const std::vector<std::string> only_wait = {"--wait"};
  EXPECT_FALSE(ParseRunOptions(only_wait, error));
}

}  // namespace
}  // namespace cectl
