// Turning device input into window messages: keys to the focus window of the foreground thread
// (after the low-level key hooks), pen events to the capture or the window under the pen.
#pragma once

#include "ce/window.h"

namespace ce::gwes {

void DeliverKey(BYTE vk, BYTE scan, DWORD flags);
void DeliverPointer(DWORD flags, POINT screen_point);

// Runs the low-level key hooks; true when one of them ate the key.
bool RunKeyHooks(WPARAM msg, const KBDLLHOOKSTRUCT& info);

}  // namespace ce::gwes
