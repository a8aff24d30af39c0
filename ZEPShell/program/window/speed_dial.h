// Digits, "#" and "*" pressed on the desktop go to the phone program when "Speed Dial" is on.
#pragma once

#include <windows.h>

bool IsSpeedDialKey(WPARAM key);
// Starts the phone program when needed and hands it the key; nothing without the program.
void SpeedDial(WPARAM key, LPARAM lParam);
