// The names the command editor offers for docks, grids, images, calendars and agendas. Those
// items live above the engine, so the program fills this in at start; a list it leaves empty
// offers nothing, and the user types the name.
#pragma once

#include <functional>

#include "engine/serial/serializer.h"

struct ScriptNameLists {
  // Each appends: the docks, grids and images of the current page; the calendars and agendas of
  // the theme.
  std::function<void(StringList&)> docks;
  std::function<void(StringList&)> grids;
  std::function<void(StringList&)> images;
  std::function<void(StringList&)> calendars;
  std::function<void(StringList&)> agendas;
};

void SetScriptNameLists(ScriptNameLists lists);
const ScriptNameLists& GetScriptNameLists();

// Appends what `source` gives; nothing when it is empty.
void AppendNames(const std::function<void(StringList&)>& source, StringList& out);
