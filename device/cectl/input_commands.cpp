// tap hold drag key rotate screenshot frames: the device's input and screen through its gwes.
#include <filesystem>
#include <ostream>

#include "arguments.h"
#include "commands.h"
#include "device_connection.h"
#include "exit_codes.h"

namespace cectl {
namespace {

// Applies in both directions, so negative coordinates and points beyond the screen's edge are
// accepted.
constexpr long long kMaxCoordinate = 8192;
// Ten minutes, the longest hold or drag that can be asked for.
constexpr long long kMaxDurationMs = 600'000;
// This default and the one for drag are also stated in the command table's help text, so a change
// belongs in both places.
constexpr DWORD kDefaultHoldMs = 1000;
constexpr DWORD kDefaultDragMs = 300;
// A drag moves the pen once per frame at 60 Hz, and at least twice.
constexpr DWORD kFrameMs = 16;

// Gives a point only if both coordinates parse and are in range, which also makes the casts to
// LONG lossless.
std::optional<POINT> PointOf(const std::string& x, const std::string& y) {
  const auto px = ParseInteger(x, -kMaxCoordinate, kMaxCoordinate);
  const auto py = ParseInteger(y, -kMaxCoordinate, kMaxCoordinate);
  if (!px || !py) return std::nullopt;
  return POINT{static_cast<LONG>(*px), static_cast<LONG>(*py)};
}

// A missing argument gives the fallback; an empty result means that one was given but is bad.
// `hold 10 20` has two arguments, so index 2 is absent and the hold lasts 1000 ms.
std::optional<DWORD> DurationOf(Arguments args, std::size_t index, DWORD fallback) {
  if (args.size() <= index) return fallback;
  const auto ms = ParseInteger(args[index], 0, kMaxDurationMs);
  if (!ms) return std::nullopt;
  return static_cast<DWORD>(*ms);
}

// Prints only the reason; Run adds the command's usage when it sees kExitUsage.
int BadArgument(Console& console, std::string_view what) {
  console.err << "cectl: " << what << '\n';
  return kExitUsage;
}

// Treats false from a client call as a broken connection, so the commands that use it end with
// either 0 or 3 here.
int Result(bool done, Console& console) { return done ? kExitOk : ConnectionLost(console); }

}  // namespace

int TapCommand(Arguments args, Console& console) {
  const auto point = PointOf(args[0], args[1]);
  // Arguments are checked before connecting, here and in the other commands that take them, so a
  // mistyped one gives exit 2 even when no device is running.
  if (!point) return BadArgument(console, "X and Y are numbers of screen pixels");
  auto client = ConnectToDevice(console);
  if (!client) return kExitNoDevice;
  return Result(client->Tap(*point), console);
}

int HoldCommand(Arguments args, Console& console) {
  const auto point = PointOf(args[0], args[1]);
  const auto ms = DurationOf(args, 2, kDefaultHoldMs);
  if (!point || !ms) return BadArgument(console, "hold takes X Y and milliseconds");
  auto client = ConnectToDevice(console);
  if (!client) return kExitNoDevice;
  return Result(client->Hold(*point, *ms), console);
}

int DragCommand(Arguments args, Console& console) {
  const auto from = PointOf(args[0], args[1]);
  const auto to = PointOf(args[2], args[3]);
  const auto ms = DurationOf(args, 4, kDefaultDragMs);
  if (!from || !to || !ms) return BadArgument(console, "drag takes X1 Y1 X2 Y2 and milliseconds");
  auto client = ConnectToDevice(console);
  if (!client) return kExitNoDevice;
  // The default 300 ms gives 300 / 16 = 18 steps. A 20 ms drag would get 1 and is raised to 2, as
  // is a drag of 0 ms.
  const int steps = static_cast<int>(std::max<DWORD>(2, *ms / kFrameMs));
  return Result(client->Drag(*from, *to, *ms, steps), console);
}

int KeyCommand(Arguments args, Console& console) {
  const auto vk = ParseKeyName(args[0]);
  if (!vk) return BadArgument(console, "no key named " + args[0] + " (see cectl key --help)");
  // The third form, without a direction, is handled by size alone further down, so a second word
  // must be exactly "down" or "up".
  if (args.size() == 2 && args[1] != "down" && args[1] != "up") return BadArgument(console, "down or up");
  auto client = ConnectToDevice(console);
  if (!client) return kExitNoDevice;
  if (args.size() == 1) return Result(client->Key(*vk), console);
  // Sends only one half of a key press; a script that sends "down" has to send "up" itself.
  return Result(args[1] == "down" ? client->KeyDown(*vk) : client->KeyUp(*vk), console);
}

int RotateCommand(Arguments args, Console& console) {
  // Also the value for "0", so the last test in the chain has only to refuse other words. The text
  // itself is compared: "090" isn't accepted.
  DWORD orientation = DMDO_0;
  if (args[0] == "90")
    orientation = DMDO_90;
  else if (args[0] == "180")
    orientation = DMDO_180;
  else if (args[0] == "270")
    orientation = DMDO_270;
  else if (args[0] != "0")
    return BadArgument(console, "rotate takes 0, 90, 180 or 270");
  auto client = ConnectToDevice(console);
  if (!client) return kExitNoDevice;
  return Result(client->Rotate(orientation), console);
}

int ScreenshotCommand(Arguments args, Console& console) {
  std::error_code error;
  // gwes writes the file, from a working folder of its own.
  const auto path = std::filesystem::absolute(args[0], error);
  if (error) return BadArgument(console, "no such file path " + args[0]);
  auto client = ConnectToDevice(console);
  if (!client) return kExitNoDevice;
  // A false result is reported as a failed write with exit 1, not as a lost connection as in the
  // other commands.
  if (!client->Screenshot(path)) {
    console.err << "cectl: the screenshot could not be written to " << path.string() << '\n';
    return kExitFailed;
  }
  return kExitOk;
}

// gwes keeps the device's one frame count; a script waits for it to rise.
int FramesCommand(Arguments, Console& console) {
  auto client = ConnectToDevice(console);
  if (!client) return kExitNoDevice;
  const auto frames = client->FrameCount();
  // Only a missing answer is an error; a count of zero is valid and gets printed.
  if (!frames) return ConnectionLost(console);
  // The bare number with no words around it, so that a script can compare it directly.
  console.out << *frames << '\n';
  return kExitOk;
}

}  // namespace cectl
