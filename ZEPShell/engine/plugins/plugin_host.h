// The desktop's hosted Today plugins: one list for the whole program, in load order, shown and
// hidden as pages change. Their places are kept in numbered placement files in the theme's
// "Plugins" folder. A plugin lives until the program ends; its library is never unloaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/plugins/today_plugin.h"
#include "engine/serial/serializer.h"

class Surface;

using PluginList = std::vector<std::unique_ptr<TodayPlugin>>;

// The hosted plugins in load order.
PluginList& HostedPlugins();
// The hosted plugin of that name, ignoring case; null when none.
TodayPlugin* FindTodayPlugin(const std::u16string& name);

// Makes theme folder + "Plugins\" the placement folder, hides every hosted plugin and hosts the
// plugins the placement files name. A file naming a plugin already hosted, a damaged file and a
// plugin without a window are skipped.
void LoadPlugins(const std::u16string& themeFolder);
// Shows the hosted plugins the page names; the d-pad selection starts afresh.
void ShowPlugins(const StringList& names);
void HideAllPlugins();
// Shows the plugins named, hosting the ones not hosted yet, each with its colour.
void ApplyPluginList(const StringList& names, const std::vector<std::int32_t>& colours);
// The page's list again, each plugin keeping its text colour.
void ReapplyPluginList(const StringList& names);
// The text colour of each name: the hosted plugin's, -1 for a name not hosted.
std::vector<std::int32_t> PluginColours(const StringList& names);
// Writes one placement file per hosted plugin, numbered in list order, each replaced whole;
// files numbered past the list go afterwards.
void SavePlugins();
// Plugin move mode: hides (shows again) the host windows of the visible plugins.
void SetPluginsHidden(bool hidden);
// The first visible plugin whose rectangle holds the point; null when none.
TodayPlugin* FindPluginAt(int x, int y);
// White boxes with a black border and the plugin's name, one per visible plugin meeting the surface.
void DrawPluginOutlines(Surface* surface);
// WM_SETTINGCHANGE 0xF2 to every plugin's window, in list order.
void NotifyPluginsSettingChange();

// The plugin the d-pad selected; null when none (or when it is no longer hosted).
TodayPlugin* SelectedPlugin();
void SetSelectedPlugin(TodayPlugin* plugin);

// At program end: the Today items the host switched off that were on before are switched on
// again and the desktop is told; the plugins go.
void ReleasePlugins();
