/*
 * Finds the running window by its class, brings it forward and then passes on the one request
 * parsed from the line. Values travel by a blocking WM_COPYDATA, plain commands by a posted
 * message.
 */
#include "program/commandline/instance_forwarding.h"

#include <string>

#include "program/commandline/command_options.h"

bool ForwardCommandLine(std::u16string_view commandLine) {
  HWND running = FindWindow(kMainWindowClass, nullptr);
  if (!running) return false;
  SetForegroundWindow(running);
  const ForwardRequest request = ParseForwardRequest(commandLine);
  switch (request.action) {
    case ForwardRequest::Action::kNone:
      return false;
    case ForwardRequest::Action::kCopyData: {
      std::u16string value = request.value;
      COPYDATASTRUCT record{};
      record.dwData = request.code;
      record.cbData = static_cast<DWORD>((value.size() + 1) * sizeof(char16_t));
      record.lpData = value.data();
      // SendMessage returns only after the receiver has handled the record, so record and value
      // may live on this stack.
      SendMessage(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
      return true;
    }
    case ForwardRequest::Action::kPost:
      PostMessage(running, RegisterWindowMessage(request.messageName), request.wParam, 0);
      return true;
  }
  return false;
}
