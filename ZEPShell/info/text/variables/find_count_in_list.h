// The unread count of one mail account in the shell's per-account text: one line per account,
// "<name> (<count>)", lines apart by line feeds.
#pragma once

#include <cstdint>
#include <string>

// The count of the first line whose name equals `name` ignoring case and whose count is not 0;
// 0 when there is none.
std::int32_t FindCountInList(std::u16string name, std::u16string text);
