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
