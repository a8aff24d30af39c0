// What confirming the settings dialog does: the pages have already changed the running program's
// values; this saves them, lets the weather and the volume service follow and lays the tab bar out
// again. The theme itself is not reloaded.
#pragma once

#include <functional>

class PageManager;

// The weather page asks for a download when its OK changed the temperature units; the next
// confirmation of the settings dialog starts one even when the stored weather is fresh, and clears
// the request.
void RequestWeatherRefresh();
bool WeatherRefreshRequested();

// Saves the options and the city list, checks the weather (forced by a pending request), makes the
// weather items reload their icons, writes the theme's "defaults.dat" and "weather.dat" through
// `manager` (when there is one), restarts the volume service through `restartAudioService`, lays
// the tab bar out again when the theme shows it (with a refresh event) and fires the refresh event.
// Nothing here fails: what cannot be written is skipped and the later steps still run.
void ApplySettings(PageManager* manager, const std::function<void()>& restartAudioService);
