// The dialogs the page menus open that live in other parts of the program: the settings, the
// page properties, the wallpaper and plugin dialogs and the event-script editor. Each part
// installs its entry at start; an entry not installed leaves its menu command without effect.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/serial/serializer.h"

class Page;

struct WallpaperValues {
  std::u16string path;
  std::int32_t kind = 0;
  std::int32_t color1 = 0;
  std::int32_t color2 = 0;
  std::int32_t interval = 0;
  bool allPages = false;  // out: give every page the same wallpaper
};

struct PageDialogs {
  // Modal over the main window.
  std::function<void()> settings;
  std::function<void(Page& page)> pageProperties;
  // Edits the values in place; true on OK.
  std::function<bool(WallpaperValues& values)> wallpaper;
  // Shows the wallpaper of the values on the screen.
  std::function<void(const WallpaperValues& values)> applyWallpaper;
  // True when the plugin list changed.
  std::function<bool(StringList& pluginNames)> managePlugins;
  std::function<void(bool hidden)> setPluginsHidden;
  // After a wallpaper change, so that hosted plugins redraw over it.
  std::function<void(const StringList& pluginNames)> reapplyPlugins;
  // Edits the script file at the path.
  std::function<void(const std::u16string& scriptPath)> editEventScript;
};

PageDialogs& GetPageDialogs();
