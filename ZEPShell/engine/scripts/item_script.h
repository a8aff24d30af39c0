// An item's script file and how the script follows the item through loading, saving and export.
#pragma once

#include <string>

#include "engine/scripts/script_entry.h"

class ISerializer;
class Item;

// The folder of the item's owner and "<file number>.script", or for a pinned item the theme's
// "Pinned\" folder.
std::u16string ScriptFilePath(const Item& item);

// Run last by a scriptable widget's Serialize: a reader loads the script file, a theme exporter
// packs it, a writer writes it; sizers do nothing. The script never enters the ".item" payload.
void SerializeItemScript(Script& script, ISerializer* serializer, const Item& item);
