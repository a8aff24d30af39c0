/*
 * Compares window class names without regard to ASCII case and empties the thread's message queue,
 * both for callers elsewhere in the program.
 */
#include "program/window/window_helpers.h"

#include <algorithm>
#include <string_view>

namespace {

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

}  // namespace

bool ClassNameIs(HWND window, const char16_t* name, int capacity) {
  WCHAR buffer[256] = {};
  // One more than capacity leaves room for the terminating null, and 256 is the buffer's limit.
  const int length = GetClassName(window, buffer, std::min(capacity + 1, 256));
  const std::u16string_view wanted(name);
  if (length < 0 || static_cast<std::size_t>(length) != wanted.size()) return false;
  for (std::size_t i = 0; i < wanted.size(); ++i)
    if (Lower(buffer[i]) != Lower(wanted[i])) return false;
  return true;
}

void FlushMessages() {
  MSG message{};
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}
