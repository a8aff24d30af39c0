/*
 * Turns the words after the program name into an Invocation and carries it out. One constant table
 * drives the lookup, the argument counts and the help text, so a command is added by adding a row.
 * ParseCommandLine prints nothing: it records a help request or an error in the Invocation, and
 * Run then picks the output stream and the exit code. Handlers index their arguments without
 * checking how many there are, so they rely on the count check made here before Run calls them.
 */
#include "command_line.h"

#include <array>
#include <ostream>

#include "commands.h"
#include "exit_codes.h"

namespace cectl {
namespace {

// Each row holds name, usage, summary, least and greatest number of arguments (-1 for no upper
// limit) and handler. Options count as arguments: start allows 6, for --headless, --unpaced,
// --screen with its size and --dpi with its number. The help lists the rows in this order, and the
// lookup takes the first match, so "battery backup" must stay above "battery"; otherwise `battery
// backup 50` would reach BatteryCommand with "backup" as its first argument. A name has at most
// one blank, because the lookup compares no more than two words.
constexpr std::array kCommands = {
    CommandSpec{"start", "[--headless] [--unpaced] [--screen WxH] [--dpi N]",
                "seeds the device if new and starts its gwes (a window when there is a display); the screen "
                "shows at most one full-screen frame per refresh (60 a second), as a device's does, unless "
                "--unpaced",
                0, 6,
                StartCommand},
    CommandSpec{"stop", "", "stops the device's gwes", 0, 0, StopCommand},
    CommandSpec{"run", "[--wait] 'DEVICE\\PATH.exe' [ARGS...]",
                "starts a device program and prints its pid (ARGS become its command line as they stand, joined by "
                "blanks); with --wait, waits for it and exits with its exit "
                "code (its output, and that of what it starts, goes to <device>/run/programs.out)",
                1, -1, RunCommand},
    CommandSpec{"tap", "X Y", "taps the screen with the stylus", 2, 2, TapCommand},
    CommandSpec{"hold", "X Y [MS]", "holds the stylus down (1000 ms unless given)", 2, 3, HoldCommand},
    CommandSpec{"drag", "X1 Y1 X2 Y2 [MS]", "drags the stylus (300 ms unless given)", 4, 5, DragCommand},
    CommandSpec{"key", "NAME [down|up]",
                "presses a key: up down left right enter f1/softleft f2/softright f3/talk f4/end "
                "pageup pagedown volup voldown f6 f7 escape backspace tab space home delete power, a letter or a digit",
                1, 2, KeyCommand},
    CommandSpec{"screenshot", "FILE.png", "writes the screen as a PNG file", 1, 1, ScreenshotCommand},
    CommandSpec{"frames", "",
                "prints the number of frames the screen has shown since the device started (window drawing "
                "composited, and full-screen presents)",
                0, 0, FramesCommand},
    CommandSpec{"windows", "", "lists the top-level windows in z-order: hwnd, class, title, pid, visible, rectangle",
                0, 0, WindowsCommand},
    CommandSpec{"wait-window", "CLASS [MS]", "waits until a visible window of the class exists (5000 ms unless given)",
                1, 2, WaitWindowCommand},
    CommandSpec{"post", "CLASS|HWND MESSAGE [WPARAM LPARAM]",
                "posts a message (a number, a WM_ name or a registered name) to a window", 2, 4, PostCommand},
    CommandSpec{"send", "CLASS|HWND MESSAGE [WPARAM LPARAM]", "sends a message and prints the result", 2, 4,
                SendCommand},
    CommandSpec{"reg get", "KEY [VALUE]", "prints a value's type and data, or a key's values and subkeys", 1, 2,
                RegGetCommand},
    CommandSpec{"reg set", "KEY VALUE TYPE DATA",
                "sets a value (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ with \\0 between entries, REG_DWORD, "
                "REG_BINARY in hex); VALUE \"\" is the default value",
                4, 4, RegSetCommand},
    CommandSpec{"reg del", "KEY [VALUE]", "deletes a value, or a key with everything below it", 1, 2, RegDelCommand},
    CommandSpec{"time set", "ISO8601 | offset SECONDS",
                "sets the device's clock to a time (UTC unless it ends in +hh:mm) or to the host's clock "
                "plus SECONDS",
                1, 2, TimeSetCommand},
    CommandSpec{"pim add",
                "appointment SUBJECT START END [--all-day] [--location TEXT] [--every day|week|month|year "
                "[--interval N] [--until DATE | --count N]] | task SUBJECT [--start DATE] [--due DATE] [--high] "
                "[--complete] | contact NAME [--mobile N] [--work N] [--home N] [--picture HOSTFILE]",
                "adds an item to the device's Pocket Outlook data and prints its OID; times are the device's local "
                "time (2026-12-17T08:30, or 2026-12-17)",
                2, -1, PimAddCommand},
    CommandSpec{"pim set", "OID FIELD VALUE",
                "changes one field: an appointment's subject location start end all-day, a task's subject start due "
                "(or none) complete importance (low normal high), a contact's name first last mobile work home "
                "picture (a host file, or none)",
                3, 3, PimSetCommand},
    CommandSpec{"pim del", "OID", "deletes an item", 1, 1, PimDelCommand},
    CommandSpec{"pim list", "[appointments|tasks|contacts]", "lists the items, one a line", 0, 1, PimListCommand},
    CommandSpec{"pim clear", "", "deletes every item", 0, 0, PimClearCommand},
    CommandSpec{"pim sessions", "",
                "lists the logged-on windows that hear of item changes: hwnd, pid, and the calendar's and tasks' "
                "notification modes (1 local, 2 remote, 3 both)",
                0, 0, PimSessionsCommand},
    CommandSpec{"rotate", "0|90|180|270", "turns the screen", 1, 1, RotateCommand},
    CommandSpec{"net", "on|off", "puts the device online or offline (offline, only its own name resolves)", 1, 1,
                NetCommand},
    CommandSpec{"power", "off|on", "suspends the device (screen off) or wakes it, as its power button does", 1, 1,
                PowerCommand},
    CommandSpec{"battery backup", "PERCENT | charging [PERCENT] | none | unknown | host",
                "sets the backup battery as `battery` sets the main one (host: full, as a new device has it)", 1, 2,
                BackupBatteryCommand},
    CommandSpec{"battery", "PERCENT | charging [PERCENT] | none | unknown | host",
                "sets the main battery: discharging at PERCENT, on its charger (keeping its charge unless given), "
                "missing or unknown; it stays so, whatever the host's power supply does, until host, which makes it "
                "follow the host's supply again. Listeners hear of each change at once",
                1, 2, BatteryCommand},
    CommandSpec{"memory", "AVAILABLE | auto",
                "fixes the device's available memory (bytes, or with K, M or G; never above its size), or lets it "
                "follow what the device's programs hold (auto)",
                1, 1, MemoryCommand},
    CommandSpec{"card insert", "NAME SIZE",
                "inserts a storage card: a folder NAME in the device's root marked as a card, of SIZE bytes (or K, M, "
                "G); a card of that name taken out before comes back with its files",
                2, 2, CardInsertCommand},
    CommandSpec{"card remove", "NAME", "takes the storage card NAME out of the device, keeping its files aside", 1, 1,
                CardRemoveCommand},
    CommandSpec{"phone missed", "NUMBER", "records a missed call from NUMBER in the call log and the count", 1, 1,
                PhoneMissedCommand},
    CommandSpec{"ps", "", "lists the device's processes", 0, 0, PsCommand},
    CommandSpec{"log", "", "prints the device log", 0, 0, LogCommand},
    CommandSpec{"install", "PACKAGE", "installs a package folder (build/<preset>/package) onto the device", 1, 1,
                InstallCommand},
};

// Returns the first row whose name matches the leading words and sets `used` to the number of
// words the name took, 1 or 2. On no match it returns null and leaves `used` alone. The pointer
// leads into the constant table, so it stays valid for the whole run.
const CommandSpec* FindCommand(std::span<const std::string> words, std::size_t& used) {
  if (words.empty()) return nullptr;
  for (const auto& command : kCommands) {
    // A two-word name is split at its blank: in "reg get" the blank is at 3, so the first word is
    // compared with "reg" and the second with what starts at 4, "get". `reg` alone matches
    // nothing.
    const auto space = command.name.find(' ');
    if (space == std::string_view::npos) {
      if (words[0] == command.name) {
        used = 1;
        return &command;
      }
    } else if (words.size() >= 2 && words[0] == command.name.substr(0, space) &&
               words[1] == command.name.substr(space + 1)) {
      used = 2;
      return &command;
    }
  }
  return nullptr;
}

}  // namespace

// The span looks into the constant table, so callers may keep it and the pointers taken from it.
std::span<const CommandSpec> Commands() { return kCommands; }

// Reads global options up to the first word without a leading dash, takes that as the command and
// gives the rest to it. The first mistake ends the parse with `error` set; `command` is then null
// unless the mistake is the number of arguments.
Invocation ParseCommandLine(std::span<const std::string> argv) {
  Invocation result;
  std::size_t i = 0;
  for (; i < argv.size() && argv[i].starts_with("-"); ++i) {
    if (argv[i] == "--help" || argv[i] == "-h") {
      // The scan goes on after --help, so `cectl --help tap` still finds the command and shows the
      // help for tap alone.
      result.help = true;
    } else if (argv[i] == "--device" && i + 1 < argv.size()) {
      // Steps over the value as well, so that it isn't taken for the command. A --device in last
      // place has no value and ends up as an unknown option. When the option is repeated, the last
      // one counts.
      result.device = argv[++i];
    } else if (argv[i].starts_with("--device=")) {
      // 9 is the length of "--device=".
      result.device = argv[i].substr(9);
    } else {
      result.error = "unknown option " + argv[i];
      return result;
    }
  }
  if (i == argv.size()) {
    // A bare --help is a complete line; without it, a line with no command is an error.
    if (!result.help) result.error = "no command";
    return result;
  }
  std::size_t used = 0;
  // The lookup sees only the words from the command on, so `used` counts from i and not from the
  // start of the line.
  result.command = FindCommand(argv.subspan(i), used);
  if (!result.command) {
    result.error = "unknown command " + argv[i];
    return result;
  }
  // For `--device d reg get KEY`, i is 2 and `used` is 2, so the arguments start at index 4 with
  // KEY.
  result.args.assign(argv.begin() + static_cast<std::ptrdiff_t>(i + used), argv.end());
  // Only the first argument is looked at, so `run prog.exe --help` passes --help on to the device
  // program. The return comes before the count check, which lets `tap --help` through although tap
  // needs two arguments.
  if (!result.args.empty() && (result.args[0] == "--help" || result.args[0] == "-h")) {
    result.help = true;
    result.args.clear();
    return result;
  }
  const auto count = static_cast<int>(result.args.size());
  // A negative max_args switches the upper check off. `command` stays set on this error, so Run
  // can show the usage of the command that was meant.
  if (count < result.command->min_args || (result.command->max_args >= 0 && count > result.command->max_args))
    result.error = "wrong number of arguments";
  return result;
}

// Writes one entry, ending in a newline, in the same layout for the full list, a command's own
// help and usage errors. A command without arguments gets no trailing blank after its name.
void PrintCommandUsage(const CommandSpec& command, std::ostream& out) {
  out << "  cectl " << command.name;
  if (!command.usage.empty()) out << ' ' << command.usage;
  out << "\n      " << command.summary << '\n';
}

void PrintUsage(std::ostream& out) {
  out << "cectl [--device DIR] COMMAND [ARGS...]: drives an emulated device.\n"
         "The device is the folder DIR, else $CE_DEVICE, else $XDG_DATA_HOME/morvix/device.\n\n"
         "Commands:\n";
  for (const auto& command : kCommands) PrintCommandUsage(command, out);
  out << "\nKEY is \"HKCU\\...\", \"HKLM\\...\", \"HKCR\\...\", \"HKU\\...\" or the long root names "
         "(\"HKEY_CURRENT_USER\\...\").\n"
         "X and Y are screen pixels; HWND is a number (0x... for hexadecimal) as `cectl windows` prints it.\n\n"
         "Exit codes: 0 done, 1 failed, 2 wrong arguments, 3 no running device, 4 no such window, key, "
         "value or item, 5 timed out; `run --wait` exits with the program's code.\n";
}

// Help is tested before errors, so a line that asked for help succeeds even when its argument
// count is wrong. `device` isn't read here and isn't passed on: a handler gets only its arguments
// and the console.
int Run(const Invocation& invocation, Console& console) {
  if (invocation.help) {
    // Help that was asked for goes to stdout; the usage shown after a mistake goes to stderr,
    // which keeps it out of a script's captured output.
    if (invocation.command)
      PrintCommandUsage(*invocation.command, console.out);
    else
      PrintUsage(console.out);
    return kExitOk;
  }
  if (!invocation.error.empty()) {
    console.err << "cectl: " << invocation.error << '\n';
    if (invocation.command)
      PrintCommandUsage(*invocation.command, console.err);
    else
      console.err << "Try cectl --help.\n";
    return kExitUsage;
  }
  // `command` can't be null for a parsed line here: without a command, the parser has set either
  // `help` or `error`, and both have returned above.
  const int code = invocation.command->handler(invocation.args, console);
  // The table checks only how many arguments there are. A handler that refuses their values prints
  // its own reason first, and the usage follows it.
  if (code == kExitUsage) PrintCommandUsage(*invocation.command, console.err);
  return code;
}

}  // namespace cectl
