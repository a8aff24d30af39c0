// Where the current theme lives: one folder per screen orientation, named in the settings or
// else the program's default theme of that orientation.
#pragma once

#include <functional>
#include <string>

// The theme folder of the display's orientation now, ending in "\": the value "Portrait Theme"
// or "Landscape Theme" of the settings key when it exists, else the program folder +
// "Themes\Default Portrait" or "Themes\Default Landscape".
std::u16string ResolveThemeFolderPath();

// The first level of the folder: "\Storage Card" for "\Storage Card\Themes\Blue\".
std::u16string ThemeStorageRoot(const std::u16string& folder);

inline constexpr int kStorageWaitTries = 10;
inline constexpr unsigned kStorageWaitMs = 1000;

// Waits for a storage card that the system mounts after start: while the folder's root is not
// there, sleeps one second and looks again, at most ten times. `sleep` defaults to Sleep.
void WaitForThemeStorage(const std::u16string& folder, const std::function<void(unsigned ms)>& sleep = {});
