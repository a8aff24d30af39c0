/*
 * Turns stored device settings into a usable display configuration and derives lengths from it.
 * Numbers outside their range are replaced by defaults, so the sides are positive and the DPI lies
 * between 48 and 480. Nothing is kept here between calls: ScaleForDpi and WorkArea read the
 * settings anew each time.
 */
#include "gwes/screen/display_config.h"

#include <string>

#include "ce/registry.h"
#include "gwes/server/window_server.h"
#include "kernel/device/device_settings.h"

namespace ce::gwes {
namespace {

constexpr int kBarHeightAt96 = 26;
constexpr long long kMaxSide = 4096;
constexpr long long kMinDpi = 48;
constexpr long long kMaxDpi = 480;

DWORD OrientationFromDegrees(long long degrees) {
  switch (degrees) {
    case 90: return DMDO_90;
    case 180: return DMDO_180;
    case 270: return DMDO_270;
    default: return DMDO_0;
  }
}

const char* DegreesOf(DWORD orientation) {
  switch (orientation) {
    case DMDO_90: return "90";
    case DMDO_180: return "180";
    case DMDO_270: return "270";
    default: return "0";
  }
}

// An outlier gets the fallback, not the nearest limit: a DPI of 1000 becomes 192, not 480. The
// check is made on the wide type, before the callers narrow to int.
long long Checked(long long value, long long low, long long high, long long fallback) {
  return value >= low && value <= high ? value : fallback;
}

}  // namespace

DisplayConfig ReadDisplayConfig() {
  DisplayConfig config;
  config.panel_width = static_cast<int>(Checked(GetDeviceSettingNumber("screen.width", 480), 1, kMaxSide, 480));
  config.panel_height = static_cast<int>(Checked(GetDeviceSettingNumber("screen.height", 640), 1, kMaxSide, 640));
  config.dpi = static_cast<int>(Checked(GetDeviceSettingNumber("screen.dpi", 192), kMinDpi, kMaxDpi, 192));
  config.orientation = OrientationFromDegrees(GetDeviceSettingNumber("screen.rotation", 0));
  return config;
}

// The result tells only whether the setting was stored; a missing registry key does not make it
// false.
bool WriteOrientation(DWORD orientation) {
  if (!SetDeviceSetting("screen.rotation", DegreesOf(orientation))) return false;
  // The display driver keeps its angle in the registry too, where programs read it; it updates
  // the key a device comes with and makes none.
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"System\\GDI\\Rotation", 0, 0, &key) == ERROR_SUCCESS) {
    const DWORD angle = static_cast<DWORD>(std::stoi(DegreesOf(orientation)));
    RegSetValueEx(key, u"Angle", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&angle), sizeof angle);
    RegCloseKey(key);
  }
  return true;
}

// Integer division drops the fraction: 13 pixels at 120 DPI give 16, not 16.25.
int ScaleForDpi(int pixels_at_96) { return pixels_at_96 * ReadDisplayConfig().dpi / 96; }

RECT WorkArea() {
  const SIZE screen = Server().ScreenSize();
  const int bar = ScaleForDpi(kBarHeightAt96);
  RECT work{0, bar, screen.cx, screen.cy - bar};
  // A screen too low for both bars gets an empty area, not an inverted one: with height 80 at 192
  // DPI each bar is 52, so bottom 28 is raised to 52.
  if (work.bottom < work.top) work.bottom = work.top;
  return work;
}

}  // namespace ce::gwes
