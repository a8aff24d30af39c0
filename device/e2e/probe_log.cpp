/*
 * Writes the probe's lines through one handle that stays open until the program ends, and turns
 * dialog items and windows into screen rectangles for it. ReportItem logs the expected place
 * first, then the real one under the same id, so a reader can compare them.
 */
#include "probe_log.h"

#include <cstdio>

namespace probe {
namespace {

// The log's handle, closed when the program ends.
class LogFile {
 public:
  LogFile()
      : handle_(CreateFile(u"\\Temp\\e2e.log", GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~LogFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  void Write(const std::string& text) {
    // Without an open file the lines are dropped and the probe carries on.
    if (handle_ == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(handle_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }

 private:
  HANDLE handle_;
};

std::string RectLine(const char* what, int id, const RECT& r) {
  char text[96];
  std::snprintf(text, sizeof text, "%s %d %ld %ld %ld %ld", what, id, static_cast<long>(r.left),
                static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom));
  return text;
}

}  // namespace

void Log(const std::string& line) {
  static LogFile file;
  file.Write(line + "\n");
}

void ReportItem(HWND dialog, int id, RECT units) {
  // Units must become pixels before the pixel origin is added: a left edge mapped to 8 in a client
  // area starting at 10 gives 18.
  MapDialogRect(dialog, &units);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  units = RECT{units.left + origin.x, units.top + origin.y, units.right + origin.x, units.bottom + origin.y};
  Log(RectLine("rect", id, units));
  ReportWindow(id, GetDlgItem(dialog, id));
}

void ReportWindow(int id, HWND control) {
  RECT placed{};
  GetWindowRect(control, &placed);
  Log(RectLine("window", id, placed));
}

}  // namespace probe
