/*
 * Turns a parsed script back into text and lists its sounds on the side, in script order with
 * repeats kept, so that the caller can pack the files.
 */
#include "engine/export/script_rewrite.h"

#include <algorithm>

#include <windows.h>

#include "engine/scripts/script_command_table.h"
#include "engine/scripts/script_file.h"
#include "engine/serial/serializer.h"

namespace {

constexpr std::int32_t kPlaySoundCommand = 16;
constexpr std::u16string_view kSoundsFolder = u"_Sounds\\";

}  // namespace

std::string ExportScriptText(const Script& script, std::vector<std::u16string>& sounds) {
  std::u16string text;
  for (const ScriptEntry& entry : script) {
    if (entry.commandId == kScriptLabel) {
      text += kEventKeyword;
      text += entry.argument;
    } else if (entry.commandId >= 0 && entry.commandId < kScriptCommandCount) {
      text += ScriptCommandTable[static_cast<std::size_t>(entry.commandId)].keyword;
      if (entry.commandId == kPlaySoundCommand) {
        sounds.push_back(entry.argument);
        // An argument without a backslash is taken whole. One that already reads
        // "[Path2]\_Sounds\tick.wav" comes out the same.
        const std::size_t slash = entry.argument.rfind(u'\\');
        text += kPath2Marker;
        text += kSoundsFolder;
        text += slash == std::u16string::npos ? entry.argument : entry.argument.substr(slash + 1);
      } else {
        text += entry.argument;
      }
    } else {
      // Skips the line break too, so an unknown command leaves no blank line.
      continue;
    }
    text += u"\r\n";
  }
  return EncodeScriptText(text);
}
