#include "dialogs/settings/settings_apply.h"

#include "engine/events/system_event_hub.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/tab_bar_record.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/shell_context.h"
#include "engine/tabbar/tab_bar.h"
#include "info/weather/weather_store.h"

namespace {

bool weatherRefreshRequested = false;

}  // namespace

void RequestWeatherRefresh() { weatherRefreshRequested = true; }

bool WeatherRefreshRequested() { return weatherRefreshRequested; }

void ApplySettings(PageManager* manager, const std::function<void()>& restartAudioService) {
  SaveSettings();
  CheckWeatherUpdate(weatherRefreshRequested);
  // The icons read the flag while they are told, so a new icon folder or type shows at once.
  SetWeatherForceIconReload(true);
  NotifyWeatherListeners();
  SetWeatherForceIconReload(false);
  if (manager) manager->SaveSettings();
  if (restartAudioService) restartAudioService();
  ClearTabBar();
  if (manager && manager->tabBarShown) {
    LayoutTabBar();
    FireRefreshEvent();
  }
  // The main window keeps what it drew under the dialogs: a bar turned on, off or moved shows only
  // once the window is painted again.
  if (const HWND window = GetMainWindow()) InvalidateRect(window, nullptr, FALSE);
  FireSystemEvent(kEventRefresh);
  weatherRefreshRequested = false;
}
