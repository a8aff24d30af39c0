/*
 * Fills the shared screen metrics from the display and the work area; a value whose query fails
 * stays as it was.
 */
#include <atomic>

#include "engine/shell/shell_context.h"
#include "program/kernel/startup.h"

void InitScreenMetrics() {
  static std::atomic<bool> read{false};
  // exchange returns the old value, so just one caller gets past.
  if (read.exchange(true)) return;
  ScreenMetrics& metrics = GetScreenMetrics();
  if (HDC screen = GetDC(nullptr)) {
    metrics.dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    metrics.dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  RECT workArea{};
  if (SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0)) metrics.workAreaTop = workArea.top;
}
