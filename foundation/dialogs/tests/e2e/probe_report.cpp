/*
 * Describes the active window as lines of screen coordinates and writes them to the device log.
 * StartReports stores the optional callback and sets a timer; each Tick lets Describe build the
 * full report and logs it if it differs from the last one. The timer belongs to no window, so
 * ticks arrive while the thread that called StartReports dispatches messages.
 */
#include "probe_report.h"

#include <commctrl.h>

#include "kernel/device/device_log.h"

namespace probe {
namespace {

ExtraAreas g_extra;
std::string g_last;
int g_sequence = 0;

}  // namespace

std::string Rect(const RECT& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom);
}

namespace {

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

std::string Describe(HWND front) {
  WCHAR title[128] = {};
  GetWindowText(front, title, 128);
  std::string report = "front " + Narrow(title) + "\n";
  RECT client{};
  GetClientRect(front, &client);
  MapWindowPoints(front, nullptr, reinterpret_cast<POINT*>(&client), 2);
  report += "area client " + Rect(client) + "\n";
  for (HWND child = GetWindow(front, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    report += "control " + std::to_string(GetDlgCtrlID(child)) + " " + Rect(ScreenRect(child)) + "\n";
  }
  if (HWND list = GetDlgItem(front, 1005)) {
    const auto count = SendMessage(list, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      RECT row{};
      // LVM_GETITEMRECT reads the wanted part of the item from the left field and then overwrites
      // it with the result, so it is set anew for each row.
      row.left = LVIR_BOUNDS;
      SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&row));
      MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&row), 2);
      report += "row " + std::to_string(i) + " " + Rect(row) + "\n";
    }
  }
  if (g_extra) report += g_extra(front);
  return report;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  const HWND front = GetActiveWindow();
  if (!front) return;
  const std::string report = Describe(front);
  // The comparison comes before the number is put in front; with it, no two reports would be
  // equal.
  if (report == g_last) return;
  g_last = report;
  const std::string prefix = "r" + std::to_string(++g_sequence) + " ";
  std::size_t start = 0;
  // Text after the last line break is not logged, so the extra callback has to end each of its
  // lines with one.
  for (std::size_t end = report.find('\n'); end != std::string::npos; end = report.find('\n', start)) {
    Log(prefix + report.substr(start, end - start));
    start = end + 1;
  }
  Log(prefix + "end");
}

}  // namespace

void Log(const std::string& line) { ce::AppendDeviceLog("dlgprobe", line); }

std::string Narrow(const std::u16string& text) {
  std::string out;
  // Each unit from 0x80 up becomes one "?", so a surrogate pair gives two.
  for (const char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

void StartReports(ExtraAreas extra) {
  g_extra = std::move(extra);
  SetTimer(nullptr, 0, 100, Tick);
}

}  // namespace probe
