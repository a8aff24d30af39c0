// The first-run installation of the default themes: while the portrait or landscape default theme
// folder is missing, ZEPSkins imports the theme file of the screen's size into it. The theme files
// of the program folder are deleted afterwards, at every start.
#pragma once

#include <chrono>
#include <optional>
#include <string>

struct ThemeSize {
  int width;
  int height;
};

// The size the theme files are named after: a width of 800 or more counts as 640 and one of 400
// as 320; otherwise a height of 800 or more counts as 640 and one of 400 as 320.
ThemeSize ThemeFileSize(int screenWidth, int screenHeight);

struct DefaultThemeJob {
  std::u16string themeFile;    // "<program folder>Default<a>x<b>.zepskin"
  std::u16string folder;       // "<program folder>Themes\Default Portrait" (or Landscape)
  const char16_t* settingName;  // "Portrait Theme" or "Landscape Theme"
};

// The portrait job (smaller side first), then the landscape one (larger side first, only on a
// screen that is not square), each only when its folder is missing.
std::optional<DefaultThemeJob> PortraitJob(const std::u16string& programFolder, ThemeSize size);
std::optional<DefaultThemeJob> LandscapeJob(const std::u16string& programFolder, ThemeSize size);

// How long one import may take before start-up goes on without it.
inline constexpr std::chrono::milliseconds kThemeImportBound{120000};

// Runs on every start, in the program folder of the running program.
void InstallDefaultThemes();
// The same in the given folder (ending in "\") for a screen of that size; a missing ZEPSkins or
// theme file installs nothing. Theme files are deleted only once no import still runs.
void InstallDefaultThemesIn(const std::u16string& programFolder, int screenWidth, int screenHeight,
                            std::chrono::milliseconds importBound = kThemeImportBound);
