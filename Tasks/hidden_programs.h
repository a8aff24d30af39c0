// The programs the user hid from the list: HKEY_CURRENT_USER "Software\Murrelkin\Task Manager",
// one string value per program ("0", "1", ...), each a lower-case program path.
#pragma once

#include <string>
#include <vector>

namespace tasks {

inline constexpr char16_t kHiddenProgramsKey[] = u"Software\\Murrelkin\\Task Manager";

// Every value of the key in the order of the sorted value names; empty when the key is missing.
std::vector<std::u16string> ReadHiddenPrograms();
// The key made anew with the whole list; a registry failure leaves it unsaved without a word.
void WriteHiddenPrograms(const std::vector<std::u16string>& programs);

}  // namespace tasks
