// Turning device input into window messages: keys to the focus window of the foreground thread
// (after the low-level key hooks), pen events to the capture or the window under the pen.
#pragma once

#include <functional>

#include "ce/window.h"

namespace ce::gwes {

// `hooked`: the key was offered to the low-level key hooks already (gwes offers them every key of
// the device).
void DeliverKey(BYTE vk, BYTE scan, DWORD flags, bool hooked = false);
void DeliverPointer(DWORD flags, POINT screen_point);
// A pen message taken from the queue gets its point (lParam) in the client coordinates of its
// window as the window lies now, as the thread sees the window when it handles the message: a
// window that moved while its thread was busy (the desktop making room for the task bar) still
// hears of the place the stylus touched, and the press and the moves and lift after it agree.
void PlaceStylusMessage(MSG& msg);

// Runs this process's low-level key hooks; true when one of them ate the key.
bool RunKeyHooks(WPARAM msg, const KBDLLHOOKSTRUCT& info);
// A key gwes offers to this process's hook: runs it on the thread that installed it, then
// `answer`s with its result (`ran` false when the hook is gone or its thread is).
void RunKeyHookFor(HHOOK hook, WPARAM msg, const KBDLLHOOKSTRUCT& info,
                   std::function<void(bool ran, LRESULT result)> answer);

}  // namespace ce::gwes
