// Builds one default theme with the engine's own saving code in a theme folder of the running
// device and packs it into its theme file with the exporter.
#pragma once

#include <string>

#include "themes/theme_sources.h"

// `folder` ends with "\"; it is made as the theme's folder and chosen as the current theme while
// the theme is written. False when a picture could not be written or the export failed.
bool BuildTheme(const ThemeScreen& size, const std::u16string& folder, const std::u16string& themeFile);
