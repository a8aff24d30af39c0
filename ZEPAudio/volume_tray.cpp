/*
 * Keeps one shell notification whose icon follows the sound mode. Add and UpdateIcon both build
 * their data with Record, and added_ decides whether there is a notification to update or remove.
 * UpdateIcon is to run before Add, since Add shows whatever icon_ holds, which is null at first.
 */
#include "ZEPAudio/volume_tray.h"

#include <string>

namespace {

constexpr CLSID kTrayClass = {0xB3A81802, 0x9095, 0x4B4B, {0x87, 0x13, 0x7D, 0x65, 0xB6, 0xFB, 0x8B, 0xBC}};
// Ids this class's notifications have had; all are cleared before adding.
constexpr DWORD kOldTrayIds[] = {7936, 8001, kTrayId};
constexpr DWORD kStraightToTraySilent = SHNF_STRAIGHTTOTRAY | SHNF_SILENT;

// Sound mode 1 at 96 dpi gives "VIBRATE_96"; a value other than 1 or 2 takes the "VOLUME_" icon.
std::u16string IconName(int soundMode, int dpi) {
  const char* base = soundMode == 1 ? "VIBRATE_" : soundMode == 2 ? "MUTE_" : "VOLUME_";
  std::u16string name;
  for (const char* c = base; *c; ++c) name += static_cast<char16_t>(*c);
  for (const char c : std::to_string(dpi)) name += static_cast<char16_t>(c);
  return name;
}

SHNOTIFICATIONDATA Record(HWND sink, HICON icon) {
  SHNOTIFICATIONDATA data{};
  data.cbStruct = sizeof data;
  data.dwID = kTrayId;
  data.npPriority = SHNP_INFORM;  // 0x1B1: an icon in the tray
  data.csDuration = INFINITE;
  data.hicon = icon;
  data.grfFlags = kStraightToTraySilent;
  data.clsid = kTrayClass;
  data.hwndSink = sink;
  data.pszHTML = u"Set the volume";
  data.pszTitle = u"Murrelkin Volume Control";
  return data;
}

}  // namespace

VolumeTray::~VolumeTray() {
  // The notification goes first, because it still shows the icon destroyed next.
  Remove();
  if (icon_) DestroyIcon(icon_);
}

void VolumeTray::UpdateIcon(int soundMode) {
  const HICON old = icon_;
  icon_ = LoadIcon(module_, IconName(soundMode, dpi_).c_str());
  soundMode_ = soundMode;
  if (added_) {
    SHNOTIFICATIONDATA data = Record(sink_, icon_);
    SHNotificationUpdate(SHNUM_ICON, &data);
  }
  if (old) DestroyIcon(old);
}

void VolumeTray::Add(HWND sink) {
  for (const DWORD id : kOldTrayIds) SHNotificationRemove(&kTrayClass, id);
  sink_ = sink;
  SHNOTIFICATIONDATA data = Record(sink, icon_);
  // After a failed add, UpdateIcon only swaps the stored icon and Remove does nothing.
  added_ = SHNotificationAdd(&data) == ERROR_SUCCESS;
}

void VolumeTray::Remove() {
  if (!added_) return;
  SHNotificationRemove(&kTrayClass, kTrayId);
  added_ = false;
}
