// Window mode: the screen image in an SDL2 window, scaled to fit the host display (by a whole
// factor where one fits), redrawn only when a frame arrives; the mouse is the stylus and the keys
// map to the device's (arrows = d-pad, Enter = action, F1/F2 = soft keys, F3/F4 = talk/end,
// PageUp/PageDown = volume). Runs on the main thread; SDL waits for events, so idle costs nothing.
#pragma once

#include "device_server.h"

namespace ce::gwes::device {

// False when SDL cannot open a window (no display): the caller runs headless instead.
bool CanOpenDisplay();
// Shows the screen until the window closes or the server stops; then returns.
void RunDisplay(DeviceServer& server);
// Wakes RunDisplay to present a new frame (any thread).
void PostFrameEvent();
// Ends RunDisplay (any thread).
void PostQuitEvent();

}  // namespace ce::gwes::device
