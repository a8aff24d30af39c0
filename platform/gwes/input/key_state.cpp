/*
 * Holds one state byte for each virtual key code, with a down bit and a toggle bit, in a table
 * that the threads of the process share. SetKeyDown writes it; the key queries and CharForKey read
 * it, so the character a key types depends on the shift state at the time of the call.
 */
#include <array>
#include <atomic>

#include "gwes/input/key_chars.h"

namespace ce::gwes {
namespace {

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

std::array<std::atomic<BYTE>, 256> g_keys{};

}  // namespace

void SetKeyDown(BYTE vk, bool down) {
  BYTE state = g_keys[vk].load();
  // The toggle flips on the change from up to down, so a repeated down leaves it alone. From 0x00,
  // down gives 0x81, up 0x01, the next down 0x80 and up 0x00.
  if (down && !(state & kDown)) state ^= kToggled;
  state = down ? (state | kDown) : (state & ~kDown);
  g_keys[vk].store(state);
  // The left and right keys count as the generic one too.
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) SetKeyDown(VK_SHIFT, down);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) SetKeyDown(VK_CONTROL, down);
  if (vk == VK_LMENU || vk == VK_RMENU) SetKeyDown(VK_MENU, down);
}

bool IsKeyDown(BYTE vk) { return (g_keys[vk].load() & kDown) != 0; }

WCHAR CharForKey(BYTE vk) {
  const bool shift = IsKeyDown(VK_SHIFT);
  if (vk >= 'A' && vk <= 'Z') return shift ? vk : static_cast<WCHAR>(vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9') {
    static constexpr char16_t kShifted[] = u")!@#$%^&*(";
    // The digit is the index: '2' with shift gives '@'.
    return shift ? kShifted[vk - '0'] : vk;
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<WCHAR>(u'0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_RETURN: return u'\r';
    case VK_BACK: return 0x08;
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 0x1B;
    case VK_SPACE: return u' ';
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DECIMAL: return u'.';
    case VK_DIVIDE: return u'/';
    default: return 0;
  }
}

}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

SHORT GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  const BYTE state = g_keys[static_cast<BYTE>(vk)].load();
  return static_cast<SHORT>(((state & kDown) ? 0x8000 : 0) | (state & kToggled));
}

SHORT GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  return IsKeyDown(static_cast<BYTE>(vk)) ? static_cast<SHORT>(0x8000) : 0;
}

}  // extern "C"
