/*
 * Runs the volume window on its UI thread: messages enter WindowProc, go through Dispatch to a
 * handler, and end in a level written, a sound mode switched or the window shown or hidden. Keys,
 * timer, tray taps and registry changes all arrive as messages, so the handlers share their
 * members without a lock. Show has to come before painting, since it captures the screen and sizes
 * the frame. While the pen is down, pendingLevel_ stands in for the stored level, and SetLevel
 * writes nothing until penDown_ is false again.
 */
#include "ZEPAudio/volume_control.h"

#include <ce/shell_dialogs.h>
#include <ce/sound.h>

#include "ZEPAudio/volume_key_hook.h"
#include "ZEPAudio/volume_levels.h"
#include "foundation/files/file_system.h"
#include "foundation/sound/sound_settings.h"
#include "foundation/sound/volume_window.h"
#include "foundation/system/display.h"

namespace {

constexpr UINT_PTR kHideTimerId = 1;
constexpr UINT kHideDelayMs = 3000;
constexpr DWORD kHideBars = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON;
// Registry changes arrive on the platform's notification thread; each is posted to the window.
constexpr UINT kSoundModeChanged = WM_APP + 1;
constexpr UINT kPhoneStatusChanged = WM_APP + 2;
constexpr UINT kSkinChanged = WM_APP + 3;
constexpr const WCHAR* kPhoneLibrary = u"\\windows\\ril.dll";
constexpr const WCHAR* kTaskBarClass = u"HHTaskbar";

// The platform hides the task bar for the whole device, not for the window that asked: whether it
// was up before the window showed, so that hiding the window can put it back.
bool TaskBarShown() {
  const HWND bar = FindWindow(kTaskBarClass, nullptr);
  return bar && IsWindowVisible(bar);
}

// One instance per watched value: the message number is part of the function, which leaves the
// callback's user value free for the window handle.
template <UINT kMessage>
void PostChange(HREGNOTIFY, DWORD_PTR window, const PBYTE, const UINT) {
  PostMessage(reinterpret_cast<HWND>(window), kMessage, 0, 0);
}

bool RaisesLevel(WPARAM key) { return key == VK_UP || key == VK_F6 || key == VK_VOLUME_UP; }
bool LowersLevel(WPARAM key) { return key == VK_DOWN || key == VK_F7 || key == VK_VOLUME_DOWN; }

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

}  // namespace

VolumeControl::VolumeControl(const VolumeLibrary& library, const std::atomic<bool>& quit)
    : library_(library), quit_(quit), tray_(library.module, library.dpiX) {
  titleFont_.textColor = RGB(255, 255, 255);
  titleFont_.Create(u"Tahoma", 16, 0, 1);
  buttonFont_.textColor = RGB(255, 255, 255);
  buttonFont_.Create(u"Tahoma", 9, kFontBold, 1);
  phone_ = FileExists(kPhoneLibrary);
  missing_ = skin_.Load(mode_, library_.dpiX, ScreenWidth(), ScreenHeight());

  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = library_.module;
  wc.lpszClassName = kVolumeWindowClass;
  classRegistered_ = RegisterClass(&wc) != 0;
  // The returned handle is not used: WM_CREATE stores it in window_ through the `this` passed
  // here, so a null window_ afterwards means failure. The hook and the watches follow because they
  // post to an existing window.
  CreateWindowEx(WS_EX_TOOLWINDOW, kVolumeWindowClass, u"", WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, ScreenWidth(),
                 ScreenHeight(), nullptr, nullptr, library_.module, this);
  if (!window_) return;

  InstallVolumeKeyHook(library_.module, library_.displayMessage);
  const auto user = reinterpret_cast<DWORD_PTR>(window_);
  RegistryNotifyCallback(HKEY_CURRENT_USER, kShellOverridesKey, u"Mode", PostChange<kSoundModeChanged>, user, nullptr,
                         &watches_[0]);
  RegistryNotifyCallback(HKEY_LOCAL_MACHINE, kPhoneStateKey, kPhoneStatusValue, PostChange<kPhoneStatusChanged>, user,
                         nullptr, &watches_[1]);
  RegistryNotifyCallback(HKEY_CURRENT_USER, kSkinSettingsKey, kSkinValue, PostChange<kSkinChanged>, user, nullptr,
                         &watches_[2]);
}

// The sources of messages stop before the window goes: first the watches, then the key hook. The
// surface is released while its window still exists, and the class is unregistered last, as that
// fails while a window of the class lives.
VolumeControl::~VolumeControl() {
  for (HREGNOTIFY& watch : watches_) {
    if (watch) RegistryCloseNotification(watch);
    watch = nullptr;
  }
  RemoveVolumeKeyHook();
  tray_.Remove();
  // Closed while shown: the task bar comes back as on any hide.
  if (window_ && shown_) Hide();
  display_.reset();
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
  window_ = nullptr;
  if (classRegistered_) UnregisterClass(kVolumeWindowClass, library_.module);
}

void VolumeControl::Run() {
  if (!window_) return;
  TellMissing(missing_);
  missing_.clear();
  tray_.UpdateIcon(GetSoundMode());
  if (!CallInProgress()) AddTray();
  MSG msg;
  // GetMessage gives 0 on WM_QUIT and -1 on an error, and both end the loop. The flag is read
  // between messages, so whoever sets it also has to post one to wake a waiting loop.
  while (!quit_ && GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  tray_.Remove();
}

void VolumeControl::TellMissing(const std::vector<const WCHAR*>& missing) const {
  for (const WCHAR* text : missing) {
    if (quit_) return;
    MessageBox(GetForegroundWindow(), text, u"", MB_OK);
  }
}

void VolumeControl::AddTray() { tray_.Add(window_); }

LRESULT CALLBACK VolumeControl::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CREATE) {
    auto* self = static_cast<VolumeControl*>(reinterpret_cast<CREATESTRUCT*>(lp)->lpCreateParams);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = hwnd;
    return 0;
  }
  auto* self = reinterpret_cast<VolumeControl*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  // Messages sent before WM_CREATE find no object yet, and those after WM_DESTROY find window_
  // cleared; both get the default handling.
  if (!self || self->window_ != hwnd) return DefWindowProc(hwnd, msg, wp, lp);
  if (msg == WM_DESTROY) {
    // The platform hides a window before destroying it: whether it was shown is the object's.
    if (self->shown_) self->Hide();
    self->window_ = nullptr;
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  return self->Dispatch(msg, wp, lp);
}

LRESULT VolumeControl::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  const HWND hwnd = window_;
  // The id is a run-time value and cannot be a case label; the zero test keeps an unset id from
  // catching WM_NULL.
  if (msg == library_.displayMessage && msg != 0) {
    OnDisplay(wp, lp);
    return 0;
  }
  const POINT pen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    case WM_ACTIVATE:
      OnActivate(wp, lp);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // This pair just validates the update region, without which WM_PAINT would keep coming;
      // Paint then draws the whole window through a DC of its own.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      Paint();
      return 0;
    }
    case WM_NOTIFY:
      return OnNotify(lp);
    case WM_KEYDOWN:
      OnKeyDown(wp);
      return 0;
    case WM_TIMER:
      if (wp == kHideTimerId) OnTimer();
      return 0;
    case WM_MOUSEMOVE:
      OnPenMove(pen);
      return 0;
    case WM_LBUTTONDOWN:
      OnPenDown(pen);
      return 0;
    case WM_LBUTTONUP:
      OnPenUp(pen);
      return 0;
    case kSoundModeChanged:
      OnSoundModeChange();
      return 0;
    case kPhoneStatusChanged:
      OnPhoneStatusChange();
      return 0;
    case kSkinChanged:
      OnSkinChange();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

void VolumeControl::OnDisplay(WPARAM mode, LPARAM key) {
  // The requested mode counts only while the window is hidden; a visible one keeps its mode. The
  // key is applied either way, so the first press of volume up opens the window and also asks for
  // one level more.
  if (!IsWindowVisible(window_)) Show(ModeOfRequest(mode), true);
  ApplyKey(key);
}

// The screen is copied and the task bar's state read while the window is still hidden; later, the
// copy would hold the window itself and the bar would already be gone. Without a timer hideTimer_
// stays 0 and no timeout closes the window.
void VolumeControl::Show(int mode, bool withTimer) {
  mode_ = mode;
  skin_.LoadArrow(mode_, library_.dpiX);
  const int width = ScreenWidth();
  const int height = ScreenHeight();
  capture_.Create(width, height);
  if (const HDC target = capture_.GetDC()) {
    const HDC screen = GetDC(nullptr);
    BitBlt(target, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    ReleaseDC(nullptr, screen);
    capture_.ReleaseDC(target);
  }
  if (frame_.Width() != width || frame_.Height() != height) frame_.Create(width, height);
  taskBarWasShown_ = TaskBarShown();
  SetWindowPos(window_, HWND_TOP, 0, 0, width, height, SWP_NOACTIVATE);
  shown_ = true;
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  if (withTimer) hideTimer_ = SetTimer(window_, kHideTimerId, kHideDelayMs, nullptr);
  Repaint();
}

// State is reset before ShowWindow, since hiding can send WM_ACTIVATE back into OnActivate. The
// surface goes too, and the next activation makes one that fits the orientation of that moment.
void VolumeControl::Hide() {
  capture_.Free();
  if (hideTimer_) KillTimer(window_, kHideTimerId);
  hideTimer_ = 0;
  display_.reset();
  penDown_ = false;
  shown_ = false;
  ShowWindow(window_, SW_HIDE);
  if (taskBarWasShown_) SHFullScreen(window_, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON);
  taskBarWasShown_ = false;
}

void VolumeControl::ApplyKey(LPARAM key) {
  if (RaisesLevel(static_cast<WPARAM>(key))) {
    SetLevel(GetLevel() + 1);
  } else if (LowersLevel(static_cast<WPARAM>(key))) {
    SetLevel(GetLevel() - 1);
  } else {
    return;
  }
  if (mode_ == kModeSystem) MessageBeep(0);
}

void VolumeControl::OnKeyDown(WPARAM key) { ApplyKey(static_cast<LPARAM>(key)); }

void VolumeControl::OnActivate(WPARAM wp, LPARAM lp) {
  if (LOWORD(wp) != WA_INACTIVE) {
    penDown_ = false;
    // A hidden window (one being closed) takes no screen.
    if (!IsWindowVisible(window_)) return;
    SHFullScreen(window_, kHideBars);
    if (!display_) {
      // The kit takes the quarter turns; a half turn is drawn as upright.
      const int turned = GetDisplayOrientation();
      const int orientation = turned == DISPLAY_ORIENTATION_90 || turned == DISPLAY_ORIENTATION_270 ? turned : 0;
      display_ = CreateDisplaySurface(window_, DisplayParams{0, 0, orientation, DISPLAY_SWAP_DISCARD});
    }
    Repaint();
    return;
  }
  if (reinterpret_cast<HWND>(lp) != window_ && IsWindowVisible(window_)) Hide();
}

void VolumeControl::OnTimer() { Hide(); }

LRESULT VolumeControl::OnNotify(LPARAM lp) {
  const auto* header = reinterpret_cast<const NMHDR*>(lp);
  if (header && header->idFrom == kTrayId && header->code == SHNN_SHOW && !IsWindowVisible(window_))
    Show(kModeSystem, false);
  return 1;
}

int VolumeControl::GetLevel() const {
  LevelInputs inputs;
  inputs.mode = mode_;
  inputs.soundMode = GetSoundMode();
  waveOutGetVolume(nullptr, &inputs.waveVolume);
  inputs.ringerVolume = GetRingerVolume();
  if (penDown_) inputs.pending = pendingLevel_;
  return CurrentLevel(inputs);
}

// With the pen down the level is just remembered and drawn. Otherwise normal mode is restored
// first, because that writes the saved volume and would undo the new level if it came later. A
// level outside the table, such as 11 after Up at 10, writes no value of its own, yet vibrate or
// silent mode still ends.
void VolumeControl::SetLevel(int level) {
  if (penDown_) {
    pendingLevel_ = level;
    Repaint();
    return;
  }
  RestoreNormalMode();
  const auto levels = LevelsOf(mode_);
  if (level >= 0 && level < static_cast<int>(levels.size())) {
    const DWORD value = levels[level];
    if (mode_ == kModeSystem) {
      SetSystemVolume(value);
      waveOutSetVolume(nullptr, value);
      SetSavedVolume(value);
    } else {
      SetRingerVolume(value);
      SetSavedRingerVolume(value);
    }
  }
  AudioUpdateFromRegistry();
  Repaint();
}

// Undoes ToggleSoundMode, which zeroes the live volume without calling SetSavedVolume. The ringer
// is restored only where the phone library was found.
void VolumeControl::RestoreNormalMode() {
  const DWORD saved = GetSavedVolume();
  SetSystemVolume(saved);
  waveOutSetVolume(nullptr, saved);
  SetSoundMode(kSoundModeNormal);
  if (phone_) SetRingerVolume(GetSavedRingerVolume());
  RestartHideTimer();
  AudioUpdateFromRegistry();
}

void VolumeControl::ToggleSoundMode(int soundMode) {
  RestartHideTimer();
  if (GetSoundMode() == soundMode) {
    RestoreNormalMode();
  } else {
    waveOutSetVolume(nullptr, 0);
    SetSystemVolume(0);
    SetSoundMode(soundMode);
  }
  AudioUpdateFromRegistry();
}

void VolumeControl::RestartHideTimer() {
  // Zero means the window was opened without a timeout, and a key or tap must not give it one.
  if (!hideTimer_) return;
  KillTimer(window_, kHideTimerId);
  hideTimer_ = SetTimer(window_, kHideTimerId, kHideDelayMs, nullptr);
}

void VolumeControl::SwitchArrow() {
  mode_ = mode_ == kModeSystem ? kModeRinger : kModeSystem;
  skin_.LoadArrow(mode_, library_.dpiX);
  // Cleared before the repaint: the pending level belongs to the old mode, and a 9 of 10 has no
  // place among the ringer's 5 steps.
  penDown_ = false;
  Repaint();
  RestartHideTimer();
}

// In Call mode the arrow rectangle is a leftover that fixes the slider's top, so the slider alone
// is tested.
VolumeControl::Part VolumeControl::HitTest(POINT p) const {
  if (mode_ == kModeSystem || mode_ == kModeRinger) {
    if (Hits(layout_.arrow, p)) return Part::Arrow;
    if (Hits(layout_.vibrate, p)) return Part::Vibrate;
    if (Hits(layout_.silent, p)) return Part::Silent;
  }
  if (Hits(layout_.slider, p)) return Part::Slider;
  return Part::None;
}

std::optional<int> VolumeControl::PenLevelAt(POINT p) const {
  return PenLevel(p.y, layout_.slider.top, layout_.slider.bottom, StepsOf(mode_));
}

void VolumeControl::OnPenDown(POINT p) {
  layout_ = LayOut();
  penPart_ = HitTest(p);
  if (penPart_ == Part::Slider) {
    penDown_ = false;
    if (const auto level = PenLevelAt(p)) SetLevel(*level);
  }
  // Read while penDown_ is still false, or GetLevel would return the pending level of the previous
  // press.
  pendingLevel_ = GetLevel();
  penDown_ = true;
}

// A drag counts only if it began on the slider; it may then leave it sideways, since the level
// depends on y alone.
void VolumeControl::OnPenMove(POINT p) {
  if (!penDown_ || penPart_ != Part::Slider) return;
  const auto level = PenLevelAt(p);
  if (!level || *level == pendingLevel_) return;
  pendingLevel_ = *level;
  Repaint();
}

// The arrow and the buttons act only when the pen goes down and up on the same one, while a slider
// drag takes effect wherever it ends.
void VolumeControl::OnPenUp(POINT p) {
  if (!penDown_) return;
  const Part part = HitTest(p);
  const auto applyPending = [this] {
    // Cleared first, or SetLevel would store the level as pending again instead of writing it.
    penDown_ = false;
    SetLevel(pendingLevel_);
    if (mode_ == kModeSystem) MessageBeep(0);
  };
  if (part != penPart_) {
    if (penPart_ == Part::Slider) applyPending();
    penDown_ = false;
    Repaint();
    return;
  }
  switch (part) {
    case Part::Arrow:
      SwitchArrow();
      break;
    case Part::Slider:
      applyPending();
      break;
    case Part::Vibrate:
      ToggleSoundMode(kSoundModeVibrate);
      break;
    case Part::Silent:
      ToggleSoundMode(kSoundModeSilent);
      break;
    case Part::None:
      penDown_ = false;
      Hide();
      return;
  }
  penDown_ = false;
  Repaint();
}

void VolumeControl::OnSoundModeChange() {
  const int before = tray_.SoundMode();
  const int now = GetSoundMode();
  tray_.UpdateIcon(now);
  if (now == before) return;
  if (tray_.Added()) {
    tray_.Remove();
    AddTray();
  }
  if (GetForegroundWindow() == window_) Repaint();
}

// Can run with the call state unchanged, as the status holds other bits too; Added() keeps the
// icon from being added twice.
void VolumeControl::OnPhoneStatusChange() {
  if (CallInProgress()) {
    tray_.Remove();
  } else if (!tray_.Added()) {
    AddTray();
  }
}

void VolumeControl::OnSkinChange() {
  TellMissing(skin_.Load(mode_, library_.dpiX, ScreenWidth(), ScreenHeight()));
  if (IsWindowVisible(window_)) Repaint();
}
