// Single values of the sound settings, each through its own open of an existing key.
#pragma once

#include <string>

#include <windows.h>

namespace foundation {

// 0 when the key or the value is missing or not a number.
DWORD ReadSettingNumber(LPCWSTR path, LPCWSTR name);
// Nothing when the key is missing; `flush` flushes the key after the write.
void WriteSettingNumber(LPCWSTR path, LPCWSTR name, DWORD value, bool flush);

// The text up to its first NUL; empty when missing or longer than `max_units` with its terminator.
std::u16string ReadSettingText(HKEY key, LPCWSTR name, DWORD max_units);
// REG_SZ with its terminator.
void WriteSettingText(HKEY key, LPCWSTR name, const std::u16string& text);

}  // namespace foundation
