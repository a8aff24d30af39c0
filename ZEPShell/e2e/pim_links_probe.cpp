// A device program for the PIM links' and the call log's end-to-end tests
// ("\Windows\zeplinksprobe.exe"): it logs on to Pocket Outlook through ZEPShell's PIM layer, as the
// desktop does, and calls the links and the call log when its window (class "ZepPimLinksProbe")
// is told to, logging under "zeplinksprobe" (see pim_links_probe_messages.h).
#include <chrono>
#include <cstdio>
#include <string>

#include "ce/winmain.h"
#include "e2e/pim_links_probe_messages.h"
#include "foundation/dates/current_time.h"
#include "info/calllog/call_log.h"
#include "info/pim/pim_program_links.h"
#include "info/pim/pim_session.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"
#include "objbase.h"
#include "windows.h"

namespace {

namespace probe = pim_links_probe;

// Runs a hidden window whose message loop carries out one request per posted message and logs the
// outcome. ProbeMain sets up COM, makes the window, logs on with it and then pumps messages;
// ProbeProc sends each request to RunLink, MakeActiveCall or the call log. Requests run on the
// thread that pumps the loop, so a result line is written after its call has returned. Destroying
// the window logs off first and then ends the loop, while COM is still initialised.
void Log(const std::string& text) { ce::AppendDeviceLog("zeplinksprobe", text); }

std::string Value(double date) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", date);
  return text;
}

// Splits the posted code into its two parts: 33 gives type 33 / 16 = 2 and operation 33 % 16 = 1,
// an appointment without a date. A type without links, or an operation outside the enum, calls
// nothing but still logs its "done" line.
void RunLink(std::int32_t oid, int code) {
  const int type = code / 16;
  const int operation = code % 16;
  const PimProgramLinks* links = FindPimProgramLinks(type);
  // The calls that take a date get this variable's address, so the log shows any change they made
  // to it. For the other operations it stays the time read here.
  double held = CurrentDateTime();
  if (links) {
    switch (operation) {
      case probe::kNewAppointmentHeld: links->newAppointment(&held); break;
      case probe::kNewAppointment: links->newAppointment(nullptr); break;
      case probe::kNewTaskHeld: links->newTask(&held); break;
      case probe::kNewTask: links->newTask(nullptr); break;
      case probe::kOpenAppointment: links->openAppointment(oid, CurrentDate()); break;
      case probe::kOpenTask: links->openTask(oid); break;
      default: break;
    }
  }
  Log("done " + std::to_string(type) + " " + std::to_string(operation) + " start=" + Value(held));
}

LRESULT CALLBACK SoftKeyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
    // LOWORD and HIWORD are unsigned; the cast to short keeps a coordinate left of or above the
    // window negative, so 0xFFFF logs as -1 and not 65535.
    Log(std::string("softkey ") + (message == WM_LBUTTONDOWN ? "down " : "up ") + std::to_string(wParam) + " " +
        std::to_string(static_cast<short>(LOWORD(lParam))) + "," + std::to_string(static_cast<short>(HIWORD(lParam))));
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void Register(HINSTANCE instance, const char16_t* name, WNDPROC procedure) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = name;
  RegisterClass(&windowClass);
}

void MakeActiveCall(HINSTANCE instance) {
  Register(instance, u"worker", DefWindowProc);
  Register(instance, u"activecalltodaypluginwnd", DefWindowProc);
  Register(instance, u"ms_softkey_ce_1.0", SoftKeyProc);
  HWND host = CreateWindowEx(0, u"worker", u"", WS_VISIBLE, 0, 0, 480, 100, nullptr, nullptr, instance, nullptr);
  // The host must exist first, as this is its child.
  CreateWindowEx(0, u"activecalltodaypluginwnd", u"", WS_CHILD | WS_VISIBLE, 0, 0, 480, 50, host, nullptr, instance,
                 nullptr);
  // Without WS_CHILD the bar is a top-level window although the desktop is passed as its parent.
  CreateWindowEx(0, u"ms_softkey_ce_1.0", u"", WS_VISIBLE, 0, 0, 480, 52, GetDesktopWindow(), nullptr, instance,
                 nullptr);
  Log("active call");
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case probe::kLink:
      // An OID can be negative: the cast turns 3221225477 back into -1073741819.
      RunLink(static_cast<std::int32_t>(wParam), static_cast<int>(lParam));
      return 0;
    case probe::kShowCallLog: {
      // A steady clock keeps the measured time right even if the device's clock is set meanwhile.
      const auto started = std::chrono::steady_clock::now();
      TheCallLog().ShowCallLog(wParam != 0);
      const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
      Log("call log shown after " + std::to_string(took.count()));
      return 0;
    }
    case probe::kActiveCall:
      MakeActiveCall(reinterpret_cast<HINSTANCE>(GetWindowLongPtr(window, GWLP_HINSTANCE)));
      return 0;
    case probe::kMissedCalls:
      Log("missed " + std::to_string(TheCallLog().GetMissedCallCount()));
      return 0;
    case WM_DESTROY:
      PimLogoff();
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

int ProbeMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  const std::u16string className = ce::Utf8ToWide(probe::kWindowClass);
  Register(instance, className.c_str(), ProbeProc);
  // Hidden: the programs it starts and brings up stay in front of it.
  HWND window = CreateWindowEx(0, className.c_str(), u"PIM links probe", 0, 0, 0, 100, 100, nullptr, nullptr,
                               instance, nullptr);
  if (!window) return 1;
  // The logon needs the window, so it comes after its creation. A failed logon is only logged, and
  // the loop still runs.
  Log(PimLogon(window) ? "logged on" : "logon failed");
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0) > 0) DispatchMessage(&message);
  CoUninitialize();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
