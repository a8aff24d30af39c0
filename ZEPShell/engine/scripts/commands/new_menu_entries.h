// The New menu's entries: the enabled extensions the shell registers, sorted by their text.
#pragma once

#include <string>
#include <vector>

struct NewMenuEntry {
  std::u16string text;
  std::u16string classId;
};

// Only the first 25 subkeys are looked at. An extension is left out when its "Enabled" reads 0,
// when its text cannot be read into 50 characters with the terminator, or when its class id is
// longer than 256 characters. Texts sort by UTF-16 code unit; equal texts keep registry order.
std::vector<NewMenuEntry> ReadNewMenuEntries();
