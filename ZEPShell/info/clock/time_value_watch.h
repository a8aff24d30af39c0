// TimeValueWatch: a watch on the broker's minute value (HKEY_LOCAL_MACHINE
// "System\State\DateTime" "Time"), which the device rewrites at each minute's turn and whenever
// its clock is set. The listener runs on the registry's notification thread.
#pragma once

#include <windows.h>

#include "engine/events/functor.h"

inline constexpr char16_t kDateTimeStateKey[] = u"System\\State\\DateTime";
inline constexpr char16_t kDateTimeStateValue[] = u"Time";

class TimeValueWatch {
 public:
  TimeValueWatch() = default;
  ~TimeValueWatch() { Stop(); }
  TimeValueWatch(const TimeValueWatch&) = delete;
  TimeValueWatch& operator=(const TimeValueWatch&) = delete;

  // Replaces any earlier watch; `listener` is not owned and must outlive the watch.
  bool Start(IFunctor* listener);
  // After it returns the listener is not called again.
  void Stop();
  bool Active() const { return notify_ != nullptr; }

 private:
  HREGNOTIFY notify_ = nullptr;
};
