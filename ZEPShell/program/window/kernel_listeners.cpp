/*
 * Connects the Kernel to system events and decides when its window may come to the front. Each
 * subscription wraps a Kernel method in a UiThreadFunctor, and the handles are kept in listeners_
 * so that they can be given back. The phone handler hides and shows the window around a call, the
 * active application handler brings it back once the shell's desktop is in front, and the
 * notification handler updates the soft keys and runs theme scripts.
 */
#include "engine/events/state_queries.h"
#include "engine/events/system_event_hub.h"
#include "engine/events/ui_thread_work.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "program/kernel/kernel.h"

namespace {

inline constexpr const char16_t* kShellDesktopClass = u"DesktopExplorerWindow";
// The shell brings its desktop to the front within moments of a call's end; after this many
// half-second looks the window is shown wherever the desktop is.
inline constexpr int kDesktopFrontTries = 10;
// Ten looks of 500 ms put the longest wait at 5 seconds.
inline constexpr DWORD kDesktopFrontRetryMs = 500;

std::unique_ptr<IFunctor> OnUiThread(Kernel* kernel, void (Kernel::*method)()) {
  return std::make_unique<UiThreadFunctor>(std::make_unique<Functor<Kernel>>(kernel, method));
}

void ShowInFront(HWND window) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
}

}  // namespace

void Kernel::SubscribeListeners() {
  // Old handles are released first, so subscribing again neither loses them nor delivers an event
  // twice.
  UnsubscribeListeners();
  listeners_[0] = SubscribeSystemEvent(kEventOperatorName, OnUiThread(this, &Kernel::OnOperatorName));
  listeners_[1] = SubscribeSystemEvent(kEventPhoneStatus, OnUiThread(this, &Kernel::OnPhoneStatus));
  listeners_[2] = SubscribeSystemEvent(kEventActiveNotification, OnUiThread(this, &Kernel::OnNotification));
  // Reminders share the notification handler, which therefore asks for both states itself.
  listeners_[3] = SubscribeSystemEvent(kEventActiveReminder, OnUiThread(this, &Kernel::OnNotification));
}

void Kernel::UnsubscribeListeners() {
  for (SystemEventHandle& handle : listeners_) {
    if (handle) UnsubscribeSystemEvent(handle);
    // Zero marks a free slot, so a second call finds nothing to release.
    handle = 0;
  }
}

void Kernel::OnOperatorName() { UpdateTitle(); }

void Kernel::OnPhoneStatus() {
  if (!Settings().hideDuringPhoneCall || !mainWindow) return;
  HWND desktop = FindWindow(kShellDesktopClass, nullptr);
  if (IsPhoneCallActive()) {
    ShowWindow(mainWindow, SW_HIDE);
    // Hiding alone would leave the choice of the next foreground window to the system.
    if (desktop) SetForegroundWindow(desktop);
    return;
  }
  // Ends early once the desktop is in front, and is skipped when the shell has no desktop window.
  for (int look = 0; desktop && look < kDesktopFrontTries && GetForegroundWindow() != desktop; ++look) {
    SetForegroundWindow(desktop);
    Sleep(kDesktopFrontRetryMs);
  }
  ShowInFront(mainWindow);
}

void Kernel::OnActiveApplication() {
  if (!mainWindow) return;
  HWND desktop = FindWindow(kShellDesktopClass, nullptr);
  // The window comes up only over the shell's desktop, so it does not cover another program in
  // use.
  if (!desktop || GetForegroundWindow() != desktop) return;
  if (Settings().hideDuringPhoneCall && IsPhoneCallActive()) return;
  ShowInFront(mainWindow);
}

void Kernel::OnNotification() {
  const bool active = HasActiveNotification() || HasActiveReminder();
  // The first call only records the state, so a notification that was already there changes the
  // label but runs no script.
  if (!notificationStateKnown_) {
    notificationStateKnown_ = true;
    notificationActive_ = active;
  }
  std::u16string left = leftLabel;
  // A reminder wins over a notification when both are active.
  if (HasActiveReminder()) {
    left = u"Reminder";
  } else if (HasActiveNotification()) {
    left = u"Notification";
  }
  SetSoftKeys(softKeysShown, left, std::u16string(rightLabel));
  // Scripts run only when the combined state flips. A reminder joining a notification changes the
  // label, but active stays true and NotifyOn.script is not run again.
  if (active == notificationActive_) return;
  notificationActive_ = active;
  RunScriptFile(GetThemeFolder() + (active ? u"NotifyOn.script" : u"NotifyOff.script"));
}
