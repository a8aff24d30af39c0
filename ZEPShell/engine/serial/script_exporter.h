// IScriptExporter: a writer that packs an item's script file into a theme file instead of
// writing it anew. The theme exporter's writer implements it beside SerialWriter; an item's
// script transfer asks for it before it asks for a plain writer.
#pragma once

#include <string>

class IScriptExporter {
 public:
  // Stores the text of the script file at `path`, as last saved, as an entry of its own.
  virtual void ExportScriptFile(const std::u16string& path) = 0;

 protected:
  ~IScriptExporter() = default;
};
