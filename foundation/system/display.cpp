/*
 * Reads the screen's size and turns the display, keeping the registry in step with the turn.
 * Orientation indexes are positions in one table, which gives both the platform's value and the
 * angle to store. SetDisplayOrientation asks for the current index first, and changes the display
 * and then the registry only when the requested index differs.
 */
#include "foundation/system/display.h"

#include <array>

#include <windows.h>

#include "foundation/handles/unique_handle.h"

namespace {

// Index -> the platform's orientation and the angle that the registry keeps.
struct Orientation {
  DWORD platform;
  DWORD angle;
};
// The order is the index that callers use, and StoreOrientation counts on 1 and 3 being the
// sideways ones.
constexpr std::array<Orientation, 4> kOrientations = {{
    {DMDO_0, 0},
    {DMDO_90, 90},
    {DMDO_180, 180},
    {DMDO_270, 270},
}};

// The screen's device context for as long as the object lives.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() {
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  // Without a device context the answer is 0, so the screen's size reads as 0.
  int Caps(int index) const { return dc_ ? GetDeviceCaps(dc_, index) : 0; }

 private:
  HDC dc_;
};

DEVMODE OrientationMode(DWORD orientation) {
  DEVMODE mode{};
  mode.dmSize = sizeof(mode);
  // Marks the orientation as the one field in use; the size and colour depth are left alone.
  mode.dmFields = DM_DISPLAYORIENTATION;
  mode.dmDisplayOrientation = orientation;
  return mode;
}

void StoreOrientation(int orientation, DWORD angle) {
  const foundation::UniqueKey key = foundation::OpenKey(HKEY_LOCAL_MACHINE, u"System\\GDI\\Rotation");
  // A missing key is not created; the display has turned all the same.
  if (!key) return;
  const DWORD landscape = orientation == 1 || orientation == 3 ? 1 : 0;
  RegSetValueEx(key.get(), u"Angle", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&angle), sizeof(angle));
  RegSetValueEx(key.get(), u"LandscapeMode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&landscape),
                sizeof(landscape));
  RegFlushKey(key.get());
}

}  // namespace

int GetScreenWidth() { return ScreenDc().Caps(HORZRES); }

int GetScreenHeight() { return ScreenDc().Caps(VERTRES); }

int GetDisplayOrientation() {
  DEVMODE mode = OrientationMode(DMDO_0);
  // CDS_TEST changes nothing on the display. The platform writes the current orientation into the
  // structure, which replaces the DMDO_0 put there before.
  ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr);
  for (std::size_t index = 0; index < kOrientations.size(); ++index)
    if (kOrientations[index].platform == mode.dmDisplayOrientation) return static_cast<int>(index);
  return 0;
}

void SetDisplayOrientation(int orientation) {
  const int current = GetDisplayOrientation();
  const bool known = orientation >= 0 && orientation < static_cast<int>(kOrientations.size());
  const Orientation target = known ? kOrientations[static_cast<std::size_t>(orientation)] : kOrientations[0];
  // Compares the requested index, not the target. An unknown index such as 7 never equals the
  // current one, so it sets 0 degrees and writes angle 0 and landscape 0 even when the display is
  // already there.
  if (orientation == current) return;
  DEVMODE mode = OrientationMode(target.platform);
  ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr);
  StoreOrientation(orientation, target.angle);
}
