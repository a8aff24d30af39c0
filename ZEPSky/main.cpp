// ZEPSky: the weather downloader that ZEPShell starts when its weather is stale.
#include <windows.h>

#include "ce/winmain.h"
#include "weather_run.h"

namespace {

int WeatherWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) { return ZEPSkyMain(); }

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, WeatherWinMain); }
