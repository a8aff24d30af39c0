// A second device process for the power notification tests. Commands, one a line on stdin:
//   register <queue name> <classes in hex>   -> "registered" or "failed <error>"
//   read <timeout ms>                        -> "<message> <flags> <state name>" (hex) or "timeout"
//   stop                                     -> "stopped"
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "pm.h"
#include "windows.h"

namespace {

// Copies each byte into one UTF-16 unit, which is exact for the ASCII queue names that the
// commands carry.
std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Stops at a zero unit or after `units`, whichever comes first, so a state name without a
// terminator is not read past its end.
std::string Narrow(const WCHAR* text, std::size_t units) {
  std::string out;
  for (std::size_t i = 0; i < units && text[i]; ++i) out.push_back(static_cast<char>(text[i]));
  return out;
}

}  // namespace

int main() {
  HANDLE queue = nullptr;
  HANDLE notifications = nullptr;
  for (std::string line; std::getline(std::cin, line);) {
    // Each line gets its own stream, so the std::hex set for "register" does not carry over and
    // "read 5000" is parsed as decimal.
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "register") {
      std::string name;
      DWORD classes = 0;
      words >> name >> std::hex >> classes;
      MSGQUEUEOPTIONS options{sizeof(MSGQUEUEOPTIONS), MSGQUEUE_NOPRECOMMIT, 20, 10000, TRUE};
      const std::u16string wide = Widen(name);
      queue = CreateMsgQueue(wide.c_str(), &options);
      notifications = queue ? RequestPowerNotifications(queue, classes) : nullptr;
      if (notifications)
        std::printf("registered\n");
      else
        std::printf("failed %u\n", static_cast<unsigned>(GetLastError()));
    } else if (command == "read") {
      DWORD timeout = 0;
      words >> timeout;
      alignas(4) unsigned char buffer[44] = {};
      DWORD read = 0;
      DWORD flags = 0;
      // The size check comes before the subtraction below, which would wrap for a message shorter
      // than the header. A message of just the header gives zero units and prints an empty name,
      // as in "2 0 ".
      if (WaitForSingleObject(queue, timeout) == WAIT_OBJECT_0 &&
          ReadMsgQueue(queue, buffer, sizeof buffer, &read, 0, &flags) && read >= POWER_BROADCAST_HEADER_BYTES) {
        const auto* record = reinterpret_cast<const POWER_BROADCAST*>(buffer);
        const std::size_t units = (read - POWER_BROADCAST_HEADER_BYTES) / sizeof(WCHAR);
        std::printf("%x %x %s\n", static_cast<unsigned>(record->Message),
                    static_cast<unsigned>(record->Flags),
                    Narrow(record->SystemPowerState, units).c_str());
      } else {
        std::printf("timeout\n");
      }
    } else if (command == "stop") {
      // The queue stays open, so a later "read" can still show that nothing more arrives.
      StopPowerNotifications(notifications);
      notifications = nullptr;
      std::printf("stopped\n");
    }
    // Output to a pipe is normally held back in a buffer; without the flush the parent would wait
    // for an answer that never leaves this process.
    std::fflush(stdout);
  }
  if (queue) CloseMsgQueue(queue);
  return 0;
}
