#include "probe_report.h"

#include <commctrl.h>

#include "kernel/device/device_log.h"
#include "testing/e2e/probe_reports.h"

namespace probe {
namespace {

ExtraAreas g_extra;
ce::testing::e2e::ChangedReports g_reports(Log);

}  // namespace

std::string Rect(const RECT& r) { return ce::testing::e2e::RectText(r); }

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
  g_reports.Offer(Describe(front));
}

}  // namespace

void Log(const std::string& line) { ce::AppendDeviceLog("dlgprobe", line); }

std::string Narrow(const std::u16string& text) { return ce::testing::e2e::AsciiText(text); }

void StartReports(ExtraAreas extra) {
  g_extra = std::move(extra);
  SetTimer(nullptr, 0, 100, Tick);
}

}  // namespace probe
