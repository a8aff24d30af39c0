// The volume window's tray notification: an icon in the task bar that shows the sound mode and
// opens the window when tapped (the window gets WM_NOTIFY with SHNN_SHOW for kTrayId).
#pragma once

#include <windows.h>

#include <ce/shell_notify.h>

inline constexpr DWORD kTrayId = 8002;

class VolumeTray {
 public:
  VolumeTray(HMODULE module, int dpi) : module_(module), dpi_(dpi) {}
  VolumeTray(const VolumeTray&) = delete;
  VolumeTray& operator=(const VolumeTray&) = delete;
  ~VolumeTray();

  // Loads the icon of `soundMode` (0 normal, 1 vibrate, 2 silent); an active notification shows
  // it before the old icon goes.
  void UpdateIcon(int soundMode);
  // Adds the notification for `sink`, first removing this class's earlier ones.
  void Add(HWND sink);
  void Remove();

  bool Added() const { return added_; }
  int SoundMode() const { return soundMode_; }

 private:
  HMODULE module_;
  int dpi_;
  HICON icon_ = nullptr;
  int soundMode_ = -1;
  bool added_ = false;
  HWND sink_ = nullptr;
};
