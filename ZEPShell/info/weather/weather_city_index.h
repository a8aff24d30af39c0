// The weather city that the multi-city texts and the weather icons show: one index for the whole
// program, 0 at start, not saved. It counts in the store's city list.
#pragma once

#include <cstdint>

extern std::int32_t WeatherCityIndex;

// The index while it names a city; otherwise it goes back to 0.
std::int32_t ClampWeatherCityIndex();
// One city on, after the last back to the first; one back, before the first to the last (-1
// without cities). When the index changed, the weather listeners hear of it.
void NextWeatherCity();
void PrevWeatherCity();
