// The device's Today items: one key per item under HKEY_LOCAL_MACHINE
// "Software\Microsoft\Today\Items", naming its library in "DLL".
#pragma once

#include <string>
#include <string_view>

#include "engine/serial/serializer.h"

inline constexpr std::u16string_view kTodayItemsKey = u"Software\\Microsoft\\Today\\Items";

std::u16string TodayItemKey(std::u16string_view name);
std::u16string LowerCase(std::u16string text);

// The names of the Today items a page can host, in key name order: their library is not the
// active-call item's or the shell's own ("manila"), and it exists; a bare file name is looked for
// in the Windows folder.
StringList ListHostableTodayItems();
