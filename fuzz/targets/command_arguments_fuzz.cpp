// The argument texts of script commands, as a script file's step carries them to the handlers.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/scripts/commands/command_arguments.h"
#include "fuzz_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string argument(size / sizeof(char16_t), u'\0');
  if (!argument.empty()) std::memcpy(argument.data(), data, argument.size() * sizeof(char16_t));
  ParsePageArgument(argument);
  NeighbourInPageList(argument, u"Home", true);
  NeighbourInPageList(argument, u"Home", false);
  ParseDockArgument(argument, 192);
  ParseGridImageArgument(argument);
  ExpandSoundPath(argument, u"\\Themes\\Fuzz\\");
  DelayMilliseconds(argument);
  return 0;
}
