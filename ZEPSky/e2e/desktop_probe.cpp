// A stand-in of ZEPShell's desktop window for the weather end-to-end tests: a window of the class
// "MorvixDesktopWindow" that loads the settings and the weather store, checks for stale weather at
// start and reloads on "ZEP_Weather_Finish", as the desktop does. After each reload it writes what
// the weather texts and figures show under HKCU "Software\WeatherProbe", "Finished" last.
#include <windows.h>

#include <string>

#include "ce/winmain.h"
#include "engine/settings/program_settings.h"
#include "foundation/registry/registry.h"
#include "foundation/text/string_helpers.h"
#include "info/weather/weather_store.h"

namespace {

constexpr const char16_t* kReportKey = u"Software\\WeatherProbe";

UINT finishMessage = 0;
int finishes = 0;

std::u16string Decimal(int value) {
  std::u16string text;
  FormatText(text, u"%d", value);
  return text;
}

void Report() {
  CRegistry key;
  if (!key.Open(kReportKey, true)) return;
  key.WriteString(u"Updated", GetWeatherUpdatedText());
  for (int city = 0; city < GetWeatherCityCount(); ++city) {
    key.WriteString((u"Name" + Decimal(city)).c_str(), GetWeatherCityName(city));
    key.WriteString((u"Temp" + Decimal(city)).c_str(), Decimal(GetCurrentTemperature(city)));
    key.WriteString((u"High" + Decimal(city)).c_str(), Decimal(GetForecastHigh(0, city)));
    key.WriteString((u"Condition" + Decimal(city)).c_str(), GetConditionText(city));
  }
  key.WriteDWORD(u"Finished", finishes);
}

// Notes when a listener call finds the store showing "Updating".
class UpdatingWatch {
 public:
  void Changed() {
    if (GetWeatherUpdatedText() != u"Updating") return;
    CRegistry key;
    if (key.Open(kReportKey, true)) key.WriteDWORD(u"SawUpdating", 1);
  }
};

LRESULT DesktopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == finishMessage && finishMessage != 0) {
    ReloadWeather();
    ++finishes;
    Report();
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

int ProbeMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  LoadSettings(LoadWeatherCity);
  InitWeather();
  finishMessage = RegisterWindowMessage(kWeatherFinishMessage);

  WNDCLASS wc{};
  wc.lpfnWndProc = DesktopProc;
  wc.hInstance = instance;
  wc.lpszClassName = kDesktopWindowClass;
  if (!RegisterClass(&wc)) return 1;
  HWND window = CreateWindowEx(0, kDesktopWindowClass, u"Desktop", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, instance,
                               nullptr);
  if (!window) return 1;

  UpdatingWatch watch;
  Functor<UpdatingWatch> listener(&watch, &UpdatingWatch::Changed);
  const int id = AddWeatherListener(&listener);
  if (Settings().automaticallyUpdateWeather) CheckWeatherUpdate(false);

  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  RemoveWeatherListener(id);
  DeleteWeatherLock();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
