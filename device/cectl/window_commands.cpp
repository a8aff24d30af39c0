// windows wait-window post send: the device's top-level windows through its gwes.
#include <chrono>
#include <cstdio>
#include <ostream>
#include <thread>

#include "arguments.h"
#include "commands.h"
#include "device_connection.h"
#include "exit_codes.h"
#include "kernel/text/convert.h"

namespace cectl {
namespace {

using ce::gwes::control::WindowEntry;

constexpr DWORD kDefaultWaitMs = 5000;
constexpr long long kMaxWaitMs = 600'000;
constexpr DWORD kSendTimeoutMs = 5000;
// gwes tells nobody when a window appears, so a wait asks again at this pace.
constexpr auto kWaitStep = std::chrono::milliseconds(20);

// Ignores case for the letters A to Z only: LISTBOX matches ListBox, but accented letters must be
// identical. The length check comes first because the loop uses a's size to index b.
bool SameClass(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string HwndText(DWORD hwnd) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", hwnd);
  return text;
}

// A window named by its HWND value, or the topmost window of a class.
std::optional<DWORD> FindTarget(ControlClient& client, const std::string& target, Console& console, int& exit_code) {
  const auto windows = client.ListWindows();
  if (!windows) {
    exit_code = ConnectionLost(console);
    return std::nullopt;
  }
  // A target that parses as a number is only looked up as an HWND and never falls back to a class
  // of that name. exit_code is written only on failure.
  if (const auto number = ParseInteger(target, 1, 0xFFFFFFFFll)) {
    const auto hwnd = static_cast<DWORD>(*number);
    // The broadcast value addresses all top-level windows and is no entry in the list, so it must
    // return before the search.
    if (hwnd == 0xFFFF) return hwnd;  // HWND_BROADCAST
    for (const auto& window : *windows)
      if (window.hwnd == hwnd) return hwnd;
  } else {
    const std::u16string name = ce::Utf8ToWide(target);
    // The first match wins, so getting the topmost window depends on the list running from the top
    // down. Hidden windows count here, unlike in wait-window.
    for (const auto& window : *windows)
      if (SameClass(window.class_name, name)) return window.hwnd;
  }
  console.err << "cectl: no window " << target << '\n';
  exit_code = kExitNoWindow;
  return std::nullopt;
}

// Keeps the connection together with the message, so the call goes out through the same client
// that found the window and registered the message name.
struct MessageCall {
  std::unique_ptr<ControlClient> client;
  DWORD hwnd = 0;
  UINT message = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
};

// Does the shared work of post and send: checks the arguments, connects, finds the window, then
// resolves the message. args must hold at least the target and the message. exit_code starts as
// kExitUsage and keeps that value on success, so callers may read it only when no call comes back.
std::optional<MessageCall> PrepareMessage(Arguments args, Console& console, int& exit_code) {
  exit_code = kExitUsage;
  if (args.size() == 3) {
    console.err << "cectl: give both WPARAM and LPARAM, or neither\n";
    return std::nullopt;
  }
  MessageCall call;
  if (args.size() == 4) {
    // The range covers signed and unsigned 32-bit values, so -1 and 0xFFFFFFFF are both accepted.
    // Parsing before connecting reports a bad number even when no device is running.
    const auto wp = ParseInteger(args[2], -0x80000000ll, 0xFFFFFFFFll);
    const auto lp = ParseInteger(args[3], -0x80000000ll, 0xFFFFFFFFll);
    if (!wp || !lp) {
      console.err << "cectl: WPARAM and LPARAM are numbers\n";
      return std::nullopt;
    }
    call.wp = static_cast<WPARAM>(static_cast<DWORD>(*wp));
    // Going through LONG extends the sign where LPARAM is wider than 32 bits: 0xFFFFFFFF and -1
    // both become -1. WPARAM above is filled with zeros instead and stays 0xFFFFFFFF.
    call.lp = static_cast<LPARAM>(static_cast<LONG>(static_cast<DWORD>(*lp)));
  }
  call.client = ConnectToDevice(console);
  if (!call.client) {
    exit_code = kExitNoDevice;
    return std::nullopt;
  }
  const auto hwnd = FindTarget(*call.client, args[0], console, exit_code);
  if (!hwnd) return std::nullopt;
  call.hwnd = *hwnd;
  if (const auto number = ParseMessageNumber(args[1])) {
    call.message = *number;
  } else {
    // Text that is neither a number nor a known message name is registered on the device, and 0
    // means that failed. exit_code is still kExitUsage then, because FindTarget succeeded and left
    // it alone.
    call.message = call.client->RegisterMessage(ce::Utf8ToWide(args[1]));
    if (call.message == 0) {
      console.err << "cectl: " << args[1] << " is no message number, WM_ name or registered name\n";
      return std::nullopt;
    }
  }
  return call;
}

}  // namespace

int WindowsCommand(Arguments, Console& console) {
  auto client = ConnectToDevice(console);
  if (!client) return kExitNoDevice;
  const auto windows = client->ListWindows();
  if (!windows) return ConnectionLost(console);
  console.out << "hwnd\tclass\ttitle\tpid\tvisible\trectangle\n";
  for (const WindowEntry& window : *windows) {
    console.out << HwndText(window.hwnd) << '\t' << ce::WideToUtf8(window.class_name) << '\t'
                << ce::WideToUtf8(window.title) << '\t' << window.pid << '\t' << (window.visible ? "yes" : "no")
                << '\t' << window.rect.left << ',' << window.rect.top << ',' << window.rect.right << ','
                << window.rect.bottom << '\n';
  }
  return kExitOk;
}

// Asks for the window list again and again until a visible window of the class appears, and prints
// its HWND for the caller to use. A lost connection ends the wait at once.
int WaitWindowCommand(Arguments args, Console& console) {
  DWORD wait_ms = kDefaultWaitMs;
  if (args.size() == 2) {
    const auto ms = ParseInteger(args[1], 0, kMaxWaitMs);
    if (!ms) {
      console.err << "cectl: MS is a number of milliseconds\n";
      return kExitUsage;
    }
    wait_ms = static_cast<DWORD>(*ms);
  }
  auto client = ConnectToDevice(console);
  if (!client) return kExitNoDevice;
  const std::u16string name = ce::Utf8ToWide(args[0]);
  // The steady clock keeps the length of the wait unaffected by changes to the system time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  while (true) {
    const auto windows = client->ListWindows();
    if (!windows) return ConnectionLost(console);
    for (const WindowEntry& window : *windows) {
      if (window.visible && SameClass(window.class_name, name)) {
        console.out << HwndText(window.hwnd) << '\n';
        return kExitOk;
      }
    }
    // The deadline is tested after the search, so a wait of 0 ms still looks once and each sleep
    // is followed by another look.
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kWaitStep);
  }
  console.err << "cectl: no window of class " << args[0] << " within " << wait_ms << " ms\n";
  return kExitTimeout;
}

int PostCommand(Arguments args, Console& console) {
  int exit_code = kExitOk;
  const auto call = PrepareMessage(args, console, exit_code);
  if (!call) return exit_code;
  // Posting does not wait for the window to handle the message, so there is no result to print.
  if (!call->client->PostMessage(call->hwnd, call->message, call->wp, call->lp)) {
    console.err << "cectl: the message could not be posted\n";
    return kExitNoWindow;
  }
  return kExitOk;
}

int SendCommand(Arguments args, Console& console) {
  int exit_code = kExitOk;
  const auto call = PrepareMessage(args, console, exit_code);
  if (!call) return exit_code;
  // The timeout keeps a window that hangs from blocking the command for good. An answer of 0 is
  // still an answer: it is printed and the command succeeds.
  const auto result = call->client->SendMessage(call->hwnd, call->message, call->wp, call->lp, kSendTimeoutMs);
  if (!result) {
    console.err << "cectl: the window did not answer within " << kSendTimeoutMs << " ms\n";
    return kExitTimeout;
  }
  console.out << *result << '\n';
  return kExitOk;
}

}  // namespace cectl
