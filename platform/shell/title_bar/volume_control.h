// The system's volume control ("VOLUMECONTROL"): a small window under the task bar's right end
// with the wave-out volume as a level; a tap on the level sets it, a tap elsewhere closes it.
#pragma once

#include "ce/window.h"

namespace ce::shell {

inline constexpr char16_t kVolumeControlClass[] = u"VOLUMECONTROL";

// Makes the window on first use and shows it in front; null when it cannot be made.
HWND ShowVolumeControl();

}  // namespace ce::shell
