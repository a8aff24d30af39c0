#include "gwes/screen/display_config.h"

#include <string>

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

bool WriteOrientation(DWORD orientation) { return SetDeviceSetting("screen.rotation", DegreesOf(orientation)); }

int ScaleForDpi(int pixels_at_96) { return pixels_at_96 * ReadDisplayConfig().dpi / 96; }

RECT WorkArea() {
  const SIZE screen = Server().ScreenSize();
  const int bar = ScaleForDpi(kBarHeightAt96);
  RECT work{0, bar, screen.cx, screen.cy - bar};
  if (work.bottom < work.top) work.bottom = work.top;
  return work;
}

}  // namespace ce::gwes
