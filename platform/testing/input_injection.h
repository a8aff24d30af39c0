// What the window tests share for driving a window as a person would: the pen and keys injected at
// screen points the way the device delivers them, and the thread's queue pumped until a condition holds.
#pragma once

#include <chrono>
#include <functional>

#include "windows.h"

namespace ce::testing {

// Runs every message waiting on this thread's queue, translated as a program's loop does.
void Pump();
// Pumps, waking for each new message, until `done` holds; false once `limit` has passed.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));

// Injects without pumping (for a modal loop to read, or from another thread). `flags` are the
// button flags of mouse_event; the pen always moves to `screen` first.
void InjectPen(DWORD flags, POINT screen);
// The pen down and up at one point.
void InjectTap(POINT screen);
// A key pressed and released.
void InjectKey(BYTE vk);

// The same, each delivered and then pumped on this thread.
void PenDown(POINT screen);
void PenMove(POINT screen);
void PenUp(POINT screen);
void Tap(POINT screen);
void Key(BYTE vk);

}  // namespace ce::testing
