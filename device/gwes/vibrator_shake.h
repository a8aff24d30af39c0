// Shakes the screen while HKLM "System\State\Hardware" "Vibrator" is 1: the whole image moves a
// few pixels back and forth. A registry watch starts and stops it; while the vibrator is off no
// thread runs.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "ce/registry_broker.h"
#include "screen_effects.h"

namespace ce::gwes::device {

class VibratorShake {
 public:
  explicit VibratorShake(ScreenEffects& effects) : effects_(effects) {}
  ~VibratorShake();
  VibratorShake(const VibratorShake&) = delete;
  VibratorShake& operator=(const VibratorShake&) = delete;

  // Watches the value (and starts shaking when it is on already); false when it cannot.
  bool Watch();

 private:
  static void OnChanged(HREGNOTIFY, DWORD_PTR self, const PBYTE data, const UINT size);
  void Set(bool on);
  void Shake();

  ScreenEffects& effects_;
  HREGNOTIFY notify_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool on_ = false;
  std::thread shaker_;
};

}  // namespace ce::gwes::device
