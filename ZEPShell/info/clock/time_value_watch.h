// The broker's minute value (HKEY_LOCAL_MACHINE "System\State\DateTime" "Time"), which the device
// rewrites at each minute's turn and whenever its clock is set; the clock watches it.
#pragma once

inline constexpr char16_t kDateTimeStateKey[] = u"System\\State\\DateTime";
inline constexpr char16_t kDateTimeStateValue[] = u"Time";
