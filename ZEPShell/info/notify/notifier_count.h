// What a notifier counts, read from its source: the state broker's values (HKEY_LOCAL_MACHINE
// first), the volumes, the PIM layer's counts, a custom DWORD or one mail account's unread count.
#pragma once

#include <cstdint>
#include <string>

struct NotifierSource {
  int kind = 0;
  int rootIndex = 0;
  std::u16string key;
  std::u16string value;
};

// 0 for a kind outside the table, a custom root outside 0-2 and anything unreadable.
std::int32_t ReadNotifierCount(const NotifierSource& source);

// A volume setting (0 to 0xFFFFFFFF) as a truncated percent.
std::int32_t VolumePercent(std::uint32_t volume);
