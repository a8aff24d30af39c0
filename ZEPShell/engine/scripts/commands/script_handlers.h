// The handlers of the script commands, one group per file, and the table that RunScript walks:
// slot i holds the handler of command id i, or nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scripts/execution/script_runner.h"

const ScriptHandlerTable& GetScriptHandlers();

// The name of the page shown now; empty without one.
std::u16string GetCurrentPageName();

// Pages and the desktop: "Page:", "Prev:", "Next:", "PageBack:", "AuthorOn", "AuthorOff",
// "Refresh", "Wallpaper".
void PageCommand(int x, int y, std::u16string& argument, std::int32_t id);
void PrevCommand(int x, int y, std::u16string& argument, std::int32_t id);
void NextCommand(int x, int y, std::u16string& argument, std::int32_t id);
void PageBackCommand(int x, int y, std::u16string& argument, std::int32_t id);
void AuthorOnCommand(int x, int y, std::u16string& argument, std::int32_t id);
void AuthorOffCommand(int x, int y, std::u16string& argument, std::int32_t id);
void RefreshCommand(int x, int y, std::u16string& argument, std::int32_t id);
void WallpaperCommand(int x, int y, std::u16string& argument, std::int32_t id);

// Docks: "ShowDock:", "HideDock:", "ToggleDock:" (told apart by the id) and "HideDocks".
void DockCommand(int x, int y, std::u16string& argument, std::int32_t id);
void HideDocksCommand(int x, int y, std::u16string& argument, std::int32_t id);

// Programs and sounds: "Launch:", "TaskList", "Processes", "Profiles" (by the id), "NoAnimate",
// "YesAnimate", "LaunchColor:", "PlaySound:".
void LaunchCommand(int x, int y, std::u16string& argument, std::int32_t id);
void CompanionProgramCommand(int x, int y, std::u16string& argument, std::int32_t id);
void NoAnimateCommand(int x, int y, std::u16string& argument, std::int32_t id);
void YesAnimateCommand(int x, int y, std::u16string& argument, std::int32_t id);
void LaunchColorCommand(int x, int y, std::u16string& argument, std::int32_t id);
void PlaySoundCommand(int x, int y, std::u16string& argument, std::int32_t id);

// The program itself: "Delay:" and "Quit".
void DelayCommand(int x, int y, std::u16string& argument, std::int32_t id);
void QuitCommand(int x, int y, std::u16string& argument, std::int32_t id);

// The device: "RotateLeft" and "RotateRight" (by the id), "SoftReset", "Shutdown", "StartMenu",
// "ControlPanel", "Notification", "Volume", "NewMenu".
void RotateCommand(int x, int y, std::u16string& argument, std::int32_t id);
void SoftResetCommand(int x, int y, std::u16string& argument, std::int32_t id);
void ShutdownCommand(int x, int y, std::u16string& argument, std::int32_t id);
void StartMenuCommand(int x, int y, std::u16string& argument, std::int32_t id);
void ControlPanelCommand(int x, int y, std::u16string& argument, std::int32_t id);
void NotificationCommand(int x, int y, std::u16string& argument, std::int32_t id);
void VolumeCommand(int x, int y, std::u16string& argument, std::int32_t id);
void NewMenuCommand(int x, int y, std::u16string& argument, std::int32_t id);

// Radios, vibrator and phone: "Bluetooth" and "Blueth2" (by the id), "WiFi", "Vibrate:", "Call:".
void BluetoothCommand(int x, int y, std::u16string& argument, std::int32_t id);
void WiFiCommand(int x, int y, std::u16string& argument, std::int32_t id);
void VibrateCommand(int x, int y, std::u16string& argument, std::int32_t id);
void CallCommand(int x, int y, std::u16string& argument, std::int32_t id);

// Items and the weather: "ReloadItem:", "UpdateWeather".
void ReloadItemCommand(int x, int y, std::u16string& argument, std::int32_t id);
void UpdateWeatherCommand(int x, int y, std::u16string& argument, std::int32_t id);

// The widgets' commands, through the services the program hands in (widget_services.h): month
// calendars by name "CalNext:", "CalPrev:", "CalThisMonth:"; the tapped calendar's date in an
// agenda "CalOpen:"; the tapped agenda's entry "AgendaOpen"; agendas by name "AgendaRestore:",
// "AgendaToday:"; the PIM program of "PIM Type" "NewAppt", "NewTask"; the phone's "MissedCalls";
// the weather city shown "WeatherNext", "WeatherPrev".
void CalNextCommand(int x, int y, std::u16string& argument, std::int32_t id);
void CalPrevCommand(int x, int y, std::u16string& argument, std::int32_t id);
void CalThisMonthCommand(int x, int y, std::u16string& argument, std::int32_t id);
void CalOpenCommand(int x, int y, std::u16string& argument, std::int32_t id);
void AgendaOpenCommand(int x, int y, std::u16string& argument, std::int32_t id);
void AgendaRestoreCommand(int x, int y, std::u16string& argument, std::int32_t id);
void AgendaTodayCommand(int x, int y, std::u16string& argument, std::int32_t id);
void NewApptCommand(int x, int y, std::u16string& argument, std::int32_t id);
void NewTaskCommand(int x, int y, std::u16string& argument, std::int32_t id);
void MissedCallsCommand(int x, int y, std::u16string& argument, std::int32_t id);
void WeatherNextCommand(int x, int y, std::u16string& argument, std::int32_t id);
void WeatherPrevCommand(int x, int y, std::u16string& argument, std::int32_t id);

// Grids and image widgets of the current page by name: "GridRemove:", "ExecGridItem:",
// "GridContactImage:".
void GridRemoveCommand(int x, int y, std::u16string& argument, std::int32_t id);
void ExecGridItemCommand(int x, int y, std::u16string& argument, std::int32_t id);
void GridContactImageCommand(int x, int y, std::u16string& argument, std::int32_t id);
