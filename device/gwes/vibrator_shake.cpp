/*
 * Turns a registry value into screen movement. Watch and the registry callback both end in Set,
 * which starts or stops one thread running Shake; that thread steps through the offsets until on_
 * turns false. The mutex guards on_, and the condition variable cuts a step short when shaking
 * stops.
 */
#include "vibrator_shake.h"

#include <array>
#include <chrono>
#include <cstring>

#include "hardware/hardware_state.h"
#include "kernel/device/device_log.h"

namespace ce::gwes::device {
namespace {

// One round of the shake, a step every kStep.
constexpr std::array<POINT, 4> kShakeSteps = {POINT{4, 0}, POINT{-4, 2}, POINT{3, -3}, POINT{-3, 0}};
constexpr auto kStep = std::chrono::milliseconds(40);

}  // namespace

VibratorShake::~VibratorShake() {
  if (notify_) RegistryCloseNotification(notify_);
  Set(false);
}

bool VibratorShake::Watch() {
  if (RegistryNotifyCallback(HKEY_LOCAL_MACHINE, kHardwareStateKey, kVibratorStateValue, &VibratorShake::OnChanged,
                             reinterpret_cast<DWORD_PTR>(this), nullptr, &notify_) != S_OK)
    return false;
  // Read after the watch is registered, so a change between the two steps is not missed.
  if (GetHardwareState(kVibratorStateValue).value_or(0) == 1) Set(true);
  return true;
}

void VibratorShake::OnChanged(HREGNOTIFY, DWORD_PTR self, const PBYTE data, const UINT size) {
  DWORD value = 0;
  // Missing data or another size leaves 0, which stops the shaking.
  if (data && size == sizeof value) std::memcpy(&value, data, sizeof value);
  reinterpret_cast<VibratorShake*>(self)->Set(value == 1);
}

void VibratorShake::Set(bool on) {
  std::thread ended;
  {
    std::lock_guard lock(mutex_);
    if (on == on_) return;
    on_ = on;
    if (on) {
      shaker_ = std::thread([this] { Shake(); });
    } else {
      ended = std::move(shaker_);
    }
  }
  changed_.notify_all();
  // Joined outside the lock, since Shake needs the mutex to see on_ and return; only then is the
  // offset reset, so no late step overwrites it.
  if (ended.joinable()) ended.join();
  if (!on) effects_.SetOffset(POINT{0, 0});
  AppendDeviceLog("vibrator", on ? "on: the screen shakes" : "off");
}

void VibratorShake::Shake() {
  std::unique_lock lock(mutex_);
  for (std::size_t step = 0; on_; step = (step + 1) % kShakeSteps.size()) {
    effects_.SetOffset(kShakeSteps[step]);
    changed_.wait_for(lock, kStep, [this] { return !on_; });
  }
}

}  // namespace ce::gwes::device
