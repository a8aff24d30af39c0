// net power phone memory: the device's network, power, phone and free memory, as the person holding
// it would change them.
#include <ostream>

#include "../gwes/device_hardware.h"
#include "arguments.h"
#include "commands.h"
#include "device_connection.h"
#include "exit_codes.h"
#include "kernel/device/device_log.h"
#include "kernel/device/device_settings.h"
#include "kernel/text/convert.h"
#include "phone/phone_state.h"

namespace cectl {
namespace {

using ce::gwes::device::DevicePowerRequest;

// How long the power window may take to answer before the command ends with kExitTimeout.
constexpr DWORD kPowerTimeoutMs = 10'000;

// Takes exactly "on" or "off", in lower case. An empty result means a bad word and is not the same
// as false, so callers test the optional before they read it.
std::optional<bool> OnOrOff(const std::string& word) {
  if (word == "on") return true;
  if (word == "off") return false;
  return std::nullopt;
}

}  // namespace

// Works through the stored setting alone and opens no control connection, so it can be used while
// no gwes is running.
int NetCommand(Arguments args, Console& console) {
  const auto online = OnOrOff(args[0]);
  if (!online) {
    console.err << "cectl: net takes on or off\n";
    return kExitUsage;
  }
  if (!ce::SetDeviceSetting("net.online", *online ? "1" : "0")) {
    console.err << "cectl: the device's settings cannot be written\n";
    return kExitFailed;
  }
  // Logged only after the setting is stored, so the log shows no change that failed.
  ce::AppendDeviceLog("net", *online ? "online" : "offline");
  return kExitOk;
}

// Needs a running gwes: it finds the power window by its class, registers the request message by
// name and sends it the wanted state, then waits for the answer.
int PowerCommand(Arguments args, Console& console) {
  const auto on = OnOrOff(args[0]);
  if (!on) {
    console.err << "cectl: power takes on or off\n";
    return kExitUsage;
  }
  auto client = ConnectToDevice(console);
  if (!client) return kExitNoDevice;
  const auto windows = client->ListWindows();
  if (!windows) return ConnectionLost(console);
  const UINT message = client->RegisterMessage(ce::gwes::device::kDevicePowerRequestMessage);
  // Zero stands for "not found". The loop doesn't stop at a match, so with several windows of the
  // class the last one listed is used.
  DWORD power_window = 0;
  for (const auto& window : *windows)
    if (window.class_name == ce::gwes::device::kDevicePowerClass) power_window = window.hwnd;
  if (!power_window || !message) {
    console.err << "cectl: the device's gwes has no power window\n";
    return kExitFailed;
  }
  const auto request = *on ? DevicePowerRequest::kOn : DevicePowerRequest::kOff;
  // Two results in one: an empty optional means that no answer came, while an answer of zero means
  // that the request wasn't carried out and gives kExitFailed.
  const auto done = client->SendMessage(power_window, message, static_cast<WPARAM>(request), 0, kPowerTimeoutMs);
  if (!done) {
    console.err << "cectl: the device did not answer in time\n";
    return kExitTimeout;
  }
  return *done ? kExitOk : kExitFailed;
}

int MemoryCommand(Arguments args, Console& console) {
  // The setting holds either the word "auto" or a plain decimal number of bytes; a size typed with
  // K, M or G is converted before it is stored. Unlike a card's size, zero is accepted here.
  std::string setting = "auto";
  if (args[0] != "auto") {
    const auto available = ParseByteSize(args[0]);
    if (!available) {
      console.err << "cectl: memory takes a number of bytes (or of K, M or G) or auto\n";
      return kExitUsage;
    }
    setting = std::to_string(*available);
  }
  if (!ce::SetDeviceSetting("memory.available", setting)) {
    console.err << "cectl: the device's settings cannot be written\n";
    return kExitFailed;
  }
  return kExitOk;
}

int PhoneMissedCommand(Arguments args, Console& console) {
  // The table guarantees one argument, but it can still be an empty string.
  if (args[0].empty()) {
    console.err << "cectl: phone missed takes a number\n";
    return kExitUsage;
  }
  if (!ce::phone::RecordMissedCall(ce::Utf8ToWide(args[0]))) {
    console.err << "cectl: the missed call cannot be recorded\n";
    return kExitFailed;
  }
  // Read after the call has been recorded, so the number printed includes it.
  console.out << ce::phone::MissedCallCount() << " missed calls\n";
  return kExitOk;
}

}  // namespace cectl
