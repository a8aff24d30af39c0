// Virtual-key codes of the device. The phone keys are function keys: the soft keys are F1/F2,
// talk and end F3/F4; the volume keys have codes of their own.
#pragma once

#include "ce/types.h"

inline constexpr BYTE VK_LBUTTON = 0x01;
inline constexpr BYTE VK_BACK = 0x08;
inline constexpr BYTE VK_TAB = 0x09;
inline constexpr BYTE VK_CLEAR = 0x0C;
inline constexpr BYTE VK_RETURN = 0x0D;
// WM_KEYDOWN carries this code for either Shift key; the left and right codes from VK_LSHIFT on
// serve key-state queries. Control and Menu work the same way.
inline constexpr BYTE VK_SHIFT = 0x10;
inline constexpr BYTE VK_CONTROL = 0x11;
inline constexpr BYTE VK_MENU = 0x12;
inline constexpr BYTE VK_PAUSE = 0x13;
inline constexpr BYTE VK_CAPITAL = 0x14;
inline constexpr BYTE VK_ESCAPE = 0x1B;
inline constexpr BYTE VK_SPACE = 0x20;
inline constexpr BYTE VK_PRIOR = 0x21;
inline constexpr BYTE VK_NEXT = 0x22;
inline constexpr BYTE VK_END = 0x23;
inline constexpr BYTE VK_HOME = 0x24;
inline constexpr BYTE VK_LEFT = 0x25;
inline constexpr BYTE VK_UP = 0x26;
inline constexpr BYTE VK_RIGHT = 0x27;
inline constexpr BYTE VK_DOWN = 0x28;
inline constexpr BYTE VK_SELECT = 0x29;
inline constexpr BYTE VK_SNAPSHOT = 0x2C;
inline constexpr BYTE VK_INSERT = 0x2D;
// Equals the character code of a full stop. Key codes belong with WM_KEYDOWN and must not be
// compared with WM_CHAR characters.
inline constexpr BYTE VK_DELETE = 0x2E;
inline constexpr BYTE VK_HELP = 0x2F;
inline constexpr BYTE VK_LWIN = 0x5B;
inline constexpr BYTE VK_RWIN = 0x5C;
inline constexpr BYTE VK_APPS = 0x5D;
inline constexpr BYTE VK_SLEEP = 0x5F;
// The ten digits are consecutive: VK_NUMPAD0 + 7 is 0x67, and 9 is 0x69, just before VK_MULTIPLY.
inline constexpr BYTE VK_NUMPAD0 = 0x60;
inline constexpr BYTE VK_MULTIPLY = 0x6A;
inline constexpr BYTE VK_ADD = 0x6B;
inline constexpr BYTE VK_SUBTRACT = 0x6D;
inline constexpr BYTE VK_DECIMAL = 0x6E;
inline constexpr BYTE VK_DIVIDE = 0x6F;
inline constexpr BYTE VK_F1 = 0x70;
inline constexpr BYTE VK_F2 = 0x71;
inline constexpr BYTE VK_F3 = 0x72;
inline constexpr BYTE VK_F4 = 0x73;
inline constexpr BYTE VK_F5 = 0x74;
inline constexpr BYTE VK_F6 = 0x75;
inline constexpr BYTE VK_F7 = 0x76;
inline constexpr BYTE VK_F8 = 0x77;
inline constexpr BYTE VK_F9 = 0x78;
inline constexpr BYTE VK_F10 = 0x79;
inline constexpr BYTE VK_F11 = 0x7A;
inline constexpr BYTE VK_F12 = 0x7B;
// Follows the same run as F1 to F12: 0x70 + 23 is 0x87.
inline constexpr BYTE VK_F24 = 0x87;
inline constexpr BYTE VK_NUMLOCK = 0x90;
inline constexpr BYTE VK_LSHIFT = 0xA0;
inline constexpr BYTE VK_RSHIFT = 0xA1;
inline constexpr BYTE VK_LCONTROL = 0xA2;
inline constexpr BYTE VK_RCONTROL = 0xA3;
inline constexpr BYTE VK_LMENU = 0xA4;
inline constexpr BYTE VK_RMENU = 0xA5;
// The device's volume rocker.
inline constexpr BYTE VK_VOLUME_DOWN = 0xAE;
inline constexpr BYTE VK_VOLUME_UP = 0xAF;
inline constexpr BYTE VK_OFF = 0xDF;

// Phone keys.
inline constexpr BYTE VK_TSOFT1 = VK_F1;
// The phone names share values with the ordinary keys, so a switch cannot have cases for both
// VK_TSOFT2 and VK_F2.
inline constexpr BYTE VK_TSOFT2 = VK_F2;
inline constexpr BYTE VK_TTALK = VK_F3;
inline constexpr BYTE VK_TEND = VK_F4;
// The Home key of the phone is 0x5B, not VK_HOME, which moves the caret.
inline constexpr BYTE VK_THOME = VK_LWIN;
// Back arrives as Escape, 0x1B, and not as VK_BACK, the backspace key 0x08.
inline constexpr BYTE VK_TBACK = VK_ESCAPE;
inline constexpr BYTE VK_TACTION = VK_RETURN;
inline constexpr BYTE VK_TUP = VK_UP;
inline constexpr BYTE VK_TDOWN = VK_DOWN;
inline constexpr BYTE VK_TLEFT = VK_LEFT;
inline constexpr BYTE VK_TRIGHT = VK_RIGHT;
// Not the same code as VK_VOLUME_UP: this is 0x75 and that is 0xAF, so a test for one does not
// match the other.
inline constexpr BYTE VK_TVOLUMEUP = VK_F6;
inline constexpr BYTE VK_TVOLUMEDOWN = VK_F7;
// Star and pound are keys F8 and F9 here, not the character codes of * and #.
inline constexpr BYTE VK_TSTAR = VK_F8;
inline constexpr BYTE VK_TPOUND = VK_F9;
inline constexpr BYTE VK_TRECORD = VK_F10;
