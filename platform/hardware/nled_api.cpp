// The notification LED driver: LED 0 is the notification light, LED 1 the vibrator. A switch is
// logged to the device log; the vibrator's state is kept in the broker's hardware state, where
// the device server finds it to shake the screen.
#include <array>
#include <string>

#include "ce/errors.h"
#include "ce/nled.h"
#include "hardware/hardware_state.h"
#include "kernel/device/device_log.h"

namespace {

struct Led {
  LONG cycle_adjust;  // -1 marks the vibrator
  bool blinks;
  std::u16string_view state_value;
  std::string_view log_name;
};

constexpr std::array kLeds = {
    Led{1000, true, u"NotificationLed", "led"},
    Led{-1, false, ce::kVibratorStateValue, "vibrator"},
};

const Led* FindLed(UINT number) { return number < kLeds.size() ? &kLeds[number] : nullptr; }

INT CurrentSetting(const Led& led) {
  return static_cast<INT>(ce::GetHardwareState(led.state_value).value_or(NLED_OFF));
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

extern "C" BOOL NLedGetDeviceInfo(UINT info_id, void* output) {
  if (!output) return Fail(ERROR_INVALID_PARAMETER);
  switch (info_id) {
    case NLED_COUNT_INFO_ID:
      static_cast<NLED_COUNT_INFO*>(output)->cLeds = static_cast<UINT>(kLeds.size());
      return TRUE;
    case NLED_SUPPORTS_INFO_ID: {
      auto& supports = *static_cast<NLED_SUPPORTS_INFO*>(output);
      const Led* led = FindLed(supports.LedNum);
      if (!led) return Fail(ERROR_INVALID_PARAMETER);
      supports.lCycleAdjust = led->cycle_adjust;
      supports.fAdjustTotalCycleTime = led->blinks;
      supports.fAdjustOnTime = led->blinks;
      supports.fAdjustOffTime = led->blinks;
      supports.fMetaCycleOn = FALSE;
      supports.fMetaCycleOff = FALSE;
      return TRUE;
    }
    case NLED_SETTINGS_INFO_ID: {
      auto& settings = *static_cast<NLED_SETTINGS_INFO*>(output);
      const Led* led = FindLed(settings.LedNum);
      if (!led) return Fail(ERROR_INVALID_PARAMETER);
      settings = NLED_SETTINGS_INFO{settings.LedNum, CurrentSetting(*led), 0, 0, 0, 0, 0};
      return TRUE;
    }
    default:
      return Fail(ERROR_INVALID_PARAMETER);
  }
}

extern "C" BOOL NLedSetDevice(UINT info_id, void* input) {
  if (info_id != NLED_SETTINGS_INFO_ID || !input) return Fail(ERROR_INVALID_PARAMETER);
  const auto& settings = *static_cast<const NLED_SETTINGS_INFO*>(input);
  const Led* led = FindLed(settings.LedNum);
  if (!led || settings.OffOnBlink < NLED_OFF || settings.OffOnBlink > NLED_BLINK)
    return Fail(ERROR_INVALID_PARAMETER);
  // The vibrator cannot blink: any setting but off runs it.
  const INT setting = !led->blinks && settings.OffOnBlink != NLED_OFF ? NLED_ON : settings.OffOnBlink;
  if (!ce::SetHardwareStateBits(led->state_value, 0xFFFFFFFF, static_cast<std::uint32_t>(setting)))
    return Fail(ERROR_REGISTRY_IO_FAILED);
  constexpr std::string_view kSettingNames[] = {"off", "on", "blink"};
  ce::AppendDeviceLog("nled", std::string(led->log_name) + " " + std::string(kSettingNames[setting]));
  return TRUE;
}
