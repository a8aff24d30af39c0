/*
 * Hosts Today plugins in one program-wide state. LoadPlugins comes first, because it sets the
 * folder that placement paths are built from; it then adds a plugin for each usable placement
 * file. ApplyPluginList shows what a page names, adds what is not hosted yet and saves the
 * placements when it added something. Changing pages shows and hides plugins without removing them
 * from the list. The names of items that were on before hosting are gathered along the way, and
 * ReleasePlugins uses them to switch those items on again.
 */
#include "engine/plugins/plugin_host.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <set>

#include <windows.h>

#include "engine/plugins/plugin_placement.h"
#include "engine/plugins/today_items.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/files/replacing_file.h"
#include "foundation/fonts/font.h"
#include "foundation/handles/unique_handle.h"
#include "foundation/registry/registry.h"
#include "foundation/surfaces/surface.h"
#include "foundation/text/string_helpers.h"

namespace {

constexpr WPARAM kTodaySettingChange = 0xF2;
// The system Today screen: told when the items it shows changed.
constexpr char16_t kSystemDesktopClass[] = u"DesktopExplorerWindow";

struct HostState {
  PluginList plugins;
  std::u16string folder;
  bool hidden = false;
  // Not owned, and it may be left pointing at a plugin that is gone: read it through
  // SelectedPlugin, which checks it against the list.
  TodayPlugin* selected = nullptr;
  // The Today items this program switched off that were on before.
  std::set<std::u16string> switchedOff;
  // The names in move mode's outlines: made at the first outline drawn, kept until the release.
  std::unique_ptr<Font> outlineFont;
};

HostState& State() {
  static HostState state;
  return state;
}

std::u16string PlacementFolder() { return State().folder + u"Plugins\\"; }

void TellSystemTodayScreen() {
  if (const HWND desktop = FindWindow(kSystemDesktopClass, nullptr)) PostMessage(desktop, WM_SETTINGCHANGE, kTodaySettingChange, 0);
}

// Takes the plugin into the list. The flag is raised but never cleared here, so a caller can add
// several plugins and tell the system screen once.
void Append(std::unique_ptr<TodayPlugin> plugin, bool& anyWasEnabled) {
  if (plugin->wasEnabled) {
    anyWasEnabled = true;
    State().switchedOff.insert(plugin->Name());
  }
  State().plugins.push_back(std::move(plugin));
}

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// The head of a placement file: the record and one byte more, never the rest of a large file.
std::vector<std::byte> ReadPlacementBytes(const std::u16string& path) {
  // 100 bytes of name, 4 of length and 64 for the block make 168, more than a placement record
  // needs.
  constexpr std::size_t kEnough = kPlacementNameBytes + 4 + 64;
  std::unique_ptr<FILE, FileCloser> file(_wfopen(path.c_str(), u"rb"));
  std::vector<std::byte> bytes(kEnough);
  if (!file) return {};
  // Shortened to what was read, so a file cut short reaches the parser with its true size and is
  // refused there.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  return bytes;
}

std::u16string PlacementPath(std::size_t number) {
  std::u16string path;
  FormatText(path, u"%s%d.plugin", PlacementFolder().c_str(), static_cast<int>(number));
  return path;
}

}  // namespace

PluginList& HostedPlugins() { return State().plugins; }

TodayPlugin* FindTodayPlugin(const std::u16string& name) {
  for (const auto& plugin : State().plugins) {
    if (_wcsicmp(plugin->Name().c_str(), name.c_str()) == 0) return plugin.get();
  }
  return nullptr;
}

void LoadPlugins(const std::u16string& themeFolder) {
  HostState& state = State();
  state.folder = AddBackslash(themeFolder);
  // Plugins hosted for an earlier theme stay in the list; they are hidden, not removed.
  HideAllPlugins();
  bool anyWasEnabled = false;
  WIN32_FIND_DATA found{};
  foundation::UniqueFind find(FindFirstFile((PlacementFolder() + u"*.plugin").c_str(), &found));
  if (find) {
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      const std::u16string path = PlacementFolder() + found.cFileName;
      const std::optional<PlacementFile> file = ParsePlacementFile(ReadPlacementBytes(path));
      if (!file) {
        OutputDebugString((u"skipped damaged plugin placement: " + path).c_str());
        continue;
      }
      // The hosted plugin keeps the placement it has, also when it came from an earlier theme. Of
      // two files with the same name the first one found counts.
      if (FindTodayPlugin(file->name)) continue;
      auto plugin = std::make_unique<TodayPlugin>(file->name);
      if (!plugin->HasWindow()) {
        // Dropped, but its item was switched off all the same: it goes back on at the end.
        if (plugin->wasEnabled) state.switchedOff.insert(plugin->Name());
        continue;
      }
      plugin->Place(file->placement);
      Append(std::move(plugin), anyWasEnabled);
    } while (FindNextFile(find.get(), &found));
  }
  if (anyWasEnabled) TellSystemTodayScreen();
}

void ShowPlugins(const StringList& names) {
  State().selected = nullptr;
  for (const std::u16string& name : names) {
    if (TodayPlugin* plugin = FindTodayPlugin(name)) plugin->Show(true);
  }
}

void HideAllPlugins() {
  for (const auto& plugin : State().plugins) plugin->Show(false);
}

// Everything is hidden first, so plugins missing from the list end up hidden without being looked
// for.
void ApplyPluginList(const StringList& names, const std::vector<std::int32_t>& colours) {
  HideAllPlugins();
  bool anyWasEnabled = false;
  bool anyCreated = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A short colour list is allowed: with three names and one colour, the second and third plugin
    // get kThemeTextColor.
    const std::int32_t colour = i < colours.size() ? colours[i] : kThemeTextColor;
    if (TodayPlugin* plugin = FindTodayPlugin(names[i])) {
      plugin->Show(true);
      plugin->placement.textColor = colour;
      continue;
    }
    auto plugin = std::make_unique<TodayPlugin>(names[i]);
    // Shown before it joins the list, so during Show the list holds only the plugins that came
    // before it.
    plugin->Show(true);
    plugin->placement.textColor = colour;
    Append(std::move(plugin), anyWasEnabled);
    anyCreated = true;
  }
  if (anyWasEnabled) TellSystemTodayScreen();
  // Placement files are written only when a plugin was added; a page whose plugins are all hosted
  // already causes no write.
  if (anyCreated) SavePlugins();
}

std::vector<std::int32_t> PluginColours(const StringList& names) {
  std::vector<std::int32_t> colours;
  for (const std::u16string& name : names) {
    const TodayPlugin* plugin = FindTodayPlugin(name);
    colours.push_back(plugin ? plugin->placement.textColor : kThemeTextColor);
  }
  return colours;
}

// The colours are read before ApplyPluginList runs, so it sets the same ones again instead of the
// default.
void ReapplyPluginList(const StringList& names) { ApplyPluginList(names, PluginColours(names)); }

void SavePlugins() {
  const std::u16string folder = PlacementFolder();
  CreateFolderPath(folder);
  std::set<std::u16string> written;
  bool whole = true;
  for (std::size_t n = 0; n < State().plugins.size(); ++n) {
    const TodayPlugin& plugin = *State().plugins[n];
    const std::u16string path = PlacementPath(n);
    // The call stands left of the &&, so the remaining files are still written after one has
    // failed.
    whole = foundation::ReplaceFileContents(path, PlacementFileBytes(plugin.Name(), plugin.placement)) && whole;
    // Lower case on both sides of the comparison, since a file found in the folder may be spelled
    // in another case.
    written.insert(LowerCase(GetFileName(path)));
  }
  // A save that failed part way keeps the old files, so that the theme keeps its places.
  if (!whole) return;
  WIN32_FIND_DATA found{};
  foundation::UniqueFind find(FindFirstFile((folder + u"*.plugin").c_str(), &found));
  if (!find) return;
  // Gathered first and deleted after the loop, so the folder does not change while it is being
  // searched. With two plugins hosted, 0.plugin and 1.plugin stay and 7.plugin goes.
  StringList stale;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !written.contains(LowerCase(found.cFileName)))
      stale.push_back(folder + found.cFileName);
  } while (FindNextFile(find.get(), &found));
  for (const std::u16string& path : stale) DeleteFile(path.c_str());
}

void SetPluginsHidden(bool hidden) {
  HostState& state = State();
  // A repeated call with the same value changes no window.
  if (state.hidden == hidden) return;
  state.hidden = hidden;
  for (const auto& plugin : state.plugins) {
    // Plugins hidden because their page is not shown are passed over, so leaving move mode does
    // not bring them up.
    if (plugin->visible) plugin->ShowHostWindow(!hidden);
  }
}

TodayPlugin* FindPluginAt(int x, int y) {
  for (const auto& plugin : State().plugins) {
    if (!plugin->visible) continue;
    const RECT r = plugin->Rect();
    // The right and bottom edges do not belong to the plugin: of two stacked ones, 20 high from y
    // 0, a point at y 20 hits the second.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return plugin.get();
  }
  return nullptr;
}

void DrawPluginOutlines(Surface* surface) {
  if (!surface) return;
  HostState& state = State();
  for (const auto& plugin : state.plugins) {
    if (!plugin->visible) continue;
    RECT r = plugin->Rect();
    const RECT& clip = surface->rect;
    // A plugin that merely touches the surface's edge is left out, as its rectangle shares no
    // pixel with it.
    if (r.right <= clip.left || r.left >= clip.right || r.bottom <= clip.top || r.top >= clip.bottom) continue;
    if (!state.outlineFont) {
      state.outlineFont = std::make_unique<Font>();
      state.outlineFont->Create(u"Tahoma", 8, 0, 1, surface->dc);
      state.outlineFont->textColor = 0x000000;
    }
    surface->DrawRectangle(r, 0x000000, 0xFFFFFF);
    const std::u16string name = plugin->Name();
    state.outlineFont->DrawText(surface->dc, name.c_str(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
  }
}

void NotifyPluginsSettingChange() {
  for (const auto& plugin : State().plugins) plugin->NotifySettingChange();
}

TodayPlugin* SelectedPlugin() {
  HostState& state = State();
  // Compares addresses without touching the selected plugin, which may already be destroyed.
  const bool hosted = std::any_of(state.plugins.begin(), state.plugins.end(),
                                  [&](const auto& plugin) { return plugin.get() == state.selected; });
  return hosted ? state.selected : nullptr;
}

void SetSelectedPlugin(TodayPlugin* plugin) { State().selected = plugin; }

void ReleasePlugins() {
  HostState& state = State();
  // The plugins go before their items are switched on again, so none is still hosted here when the
  // system screen hears of the change.
  state.selected = nullptr;
  state.plugins.clear();
  state.outlineFont.reset();
  if (state.switchedOff.empty()) return;
  for (const std::u16string& name : state.switchedOff) {
    CRegistry key;
    key.root = HKEY_LOCAL_MACHINE;
    // An item whose key does not open is passed over; the others are still restored.
    if (key.Open(TodayItemKey(name).c_str())) key.WriteDWORD(u"Enabled", 1);
  }
  // Emptied so that a second release neither writes the registry nor tells the desktop again.
  state.switchedOff.clear();
  TellSystemTodayScreen();
}
