/*
 * Builds an item's script path and lets the kind of serializer decide whether the script is read,
 * exported or written there.
 */
#include "engine/scripts/item_script.h"

#include "engine/items/container.h"
#include "engine/items/item.h"
#include "engine/scripts/script_file.h"
#include "engine/serial/script_exporter.h"
#include "engine/serial/serializer.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/path_text.h"
#include "foundation/text/string_helpers.h"

std::u16string ScriptFilePath(const Item& item) {
  std::u16string folder;
  if (item.pinned) {
    folder = GetThemeFolder() + u"Pinned\\";
  } else if (item.owner) {
    // An item neither pinned nor owned keeps an empty folder, so file number 7 gives just
    // "7.script".
    folder = AddBackslash(item.owner->GetFolder());
  }
  std::u16string path;
  FormatText(path, u"%s%d.script", folder.c_str(), item.fileNumber);
  return path;
}

void SerializeItemScript(Script& script, ISerializer* serializer, const Item& item) {
  if (serializer->Reading()) {
    ReadScriptFile(ScriptFilePath(item), script);
  } else if (IScriptExporter* exporter = serializer->ScriptExporter()) {
    // Asked before the mode, so a serializer with an exporter does not write the file here as
    // well.
    exporter->ExportScriptFile(ScriptFilePath(item));
  } else if (serializer->Mode() == SerialMode::kWrite) {
    WriteScriptFile(ScriptFilePath(item), script);
  }
}
