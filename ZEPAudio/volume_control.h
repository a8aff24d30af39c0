// VolumeControl: the volume service's full-screen skinned window for the system and ringer volume
// with Vibrate and Silent buttons. It lives hidden on the service's UI thread and shows on
// "QZTVol_Display" or a tap on its tray icon; it writes every value through the sound settings.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include <ce/registry_broker.h>

#include "ZEPAudio/volume_layout.h"
#include "ZEPAudio/volume_skin.h"
#include "ZEPAudio/volume_tray.h"
#include "foundation/fonts/font.h"
#include "foundation/images/alpha_image.h"
#include "foundation/surfaces/display_surface.h"

// What the library holds for the window: its module, the message id and the screen's density.
struct VolumeLibrary {
  HMODULE module = nullptr;
  UINT displayMessage = 0;
  int dpiX = 96;
  int dpiY = 96;
};

class VolumeControl {
 public:
  // Fonts, skin, window class, window, key hook and registry watches; Window() is null when the
  // window could not be made. `quit` ends Run's loop.
  VolumeControl(const VolumeLibrary& library, const std::atomic<bool>& quit);
  ~VolumeControl();
  VolumeControl(const VolumeControl&) = delete;
  VolumeControl& operator=(const VolumeControl&) = delete;

  HWND Window() const { return window_; }
  // The pictures found missing at construction, told; the tray icon; then the messages until the
  // quit flag is set or the loop ends; the tray icon removed.
  void Run();

  // The hit parts under the pen.
  enum class Part { Arrow, Slider, Vibrate, Silent, None };

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);

  void OnDisplay(WPARAM mode, LPARAM key);
  void OnActivate(WPARAM wp, LPARAM lp);
  void OnKeyDown(WPARAM key);
  void OnTimer();
  void OnPenDown(POINT p);
  void OnPenMove(POINT p);
  void OnPenUp(POINT p);
  LRESULT OnNotify(LPARAM lp);
  void OnSoundModeChange();
  void OnPhoneStatusChange();
  void OnSkinChange();

  void Show(int mode, bool withTimer);
  void Hide();
  void ApplyKey(LPARAM key);
  int GetLevel() const;
  void SetLevel(int level);
  void RestoreNormalMode();
  void ToggleSoundMode(int soundMode);
  void RestartHideTimer();
  void SwitchArrow();
  Part HitTest(POINT p) const;
  std::optional<int> PenLevelAt(POINT p) const;
  void TellMissing(const std::vector<const WCHAR*>& missing) const;
  void AddTray();

  void Repaint();
  void Paint();
  void PaintFrame(HDC dc);
  VolumeLayout LayOut() const;

  static void OnRegistryChange(HREGNOTIFY, DWORD_PTR user, const PBYTE, const UINT);

  VolumeLibrary library_;
  const std::atomic<bool>& quit_;
  HWND window_ = nullptr;
  bool classRegistered_ = false;
  bool phone_ = false;
  HREGNOTIFY watches_[3] = {};
  VolumeTray tray_;
  Font titleFont_;
  Font buttonFont_;
  int mode_ = 0;
  VolumeLayout layout_{};
  Part penPart_ = Part::None;
  UINT_PTR hideTimer_ = 0;
  bool penDown_ = false;
  bool shown_ = false;
  bool taskBarWasShown_ = false;
  int pendingLevel_ = 0;
  VolumeSkin skin_;
  std::vector<const WCHAR*> missing_;
  AlphaImage capture_;
  AlphaImage frame_;  // the window's picture, composed once per change
  std::unique_ptr<DisplaySurface> display_;
};
