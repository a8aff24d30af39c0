/*
 * Keeps the hidden program list as numbered string values of one registry key, where a save
 * replaces the whole list and a load takes back each value found.
 */
#include "hidden_programs.h"

#include "foundation/registry/registry.h"
#include "foundation/text/string_helpers.h"

namespace tasks {

std::vector<std::u16string> ReadHiddenPrograms() {
  std::vector<std::u16string> programs;
  CRegistry key;
  if (!key.Open(kHiddenProgramsKey)) return programs;
  std::vector<std::u16string> names;
  key.EnumValues(names);
  for (const std::u16string& name : names) {
    std::u16string program;
    key.ReadString(name.c_str(), program);
    programs.push_back(std::move(program));
  }
  return programs;
}

void WriteHiddenPrograms(const std::vector<std::u16string>& programs) {
  CRegistry key;
  // Without this, saving two programs over three would leave the old value "2" behind, and the
  // next read would bring it back.
  key.DeleteKey(kHiddenProgramsKey);
  if (!key.Open(kHiddenProgramsKey, true)) return;
  for (std::size_t i = 0; i < programs.size(); ++i) {
    std::u16string name;
    FormatText(name, u"%d", static_cast<int>(i));
    key.WriteString(name.c_str(), programs[i]);
  }
}

}  // namespace tasks
