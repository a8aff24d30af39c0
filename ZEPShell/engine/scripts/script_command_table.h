// The 54 script commands: id, file keyword, the name the editors show and the items the command
// editor offers it for. Keywords of commands that take a parameter end in a colon.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/items/item_type.h"

// One row of the table. A row's position and its id have to agree: the script reader finds a row
// by its keyword and stores the id, while the writer uses the id as an index. A row out of place
// would be saved under another command's keyword.
struct ScriptCommand {
  // Also the index into the runner's handler table, so valid ids run from 0 to 53.
  std::int32_t id;
  // Matched without regard to letter case and written back as spelled here. The colon belongs to
  // the keyword and keeps similar ones apart: if row 15 were "Launch", it would take the line
  // "LaunchColor:255" before row 27 is reached.
  std::u16string_view keyword;
  // Has to differ from every other row's name even when letter case is ignored, since the tests
  // turn each name back into its id. A name that matches no row gives 0, the id of " Do nothing".
  std::u16string_view displayName;
  std::int32_t itemTypeFilter;  // kAnyItem, or the one ItemType it is offered for
};

// As a filter it offers the row for any item. The tests also ask with item type -1, which finds
// rows 0 and 53 but not 44.
inline constexpr std::int32_t kAnyItem = -1;
// The filter of row 44, which the tests find for kCalendar but not for kCalendarText.
inline constexpr std::int32_t kCalendarItems = kCalendar;
// The filter of row 45; a kButton item gets no name for it.
inline constexpr std::int32_t kAgendaItems = kCalendarText;

// Sizes this table and the handler table, and bounds the ids that the runner and the script writer
// accept. A count raised without a new row would leave a last row with an empty keyword, which the
// reader would take as a match for any line.
inline constexpr int kScriptCommandCount = 54;

// Walked from id 0 upwards by the script reader: a keyword never begins with another one.
inline constexpr std::array<ScriptCommand, kScriptCommandCount> ScriptCommandTable = {{
    {0, u"None", u" Do nothing", kAnyItem},
    {1, u"Page:", u"ZEP - Switch to page", kAnyItem},
    {2, u"Prev:", u"ZEP - Move to previous page", kAnyItem},
    {3, u"Next:", u"ZEP - Move to next page", kAnyItem},
    {4, u"NewMenu", u"System - New menu", kAnyItem},
    {5, u"ShowDock:", u"Dock - Show", kAnyItem},
    {6, u"HideDock:", u"Dock - Hide", kAnyItem},
    {7, u"ToggleDock:", u"Dock - Toggle", kAnyItem},
    {8, u"TaskList", u"Display all running windows", kAnyItem},
    {9, u"RotateLeft", u"Rotate screen (left-handed)", kAnyItem},
    {10, u"RotateRight", u"Rotate screen (right-handed)", kAnyItem},
    {11, u"SoftReset", u"System - Soft reset", kAnyItem},
    {12, u"Shutdown", u"System - Power Off", kAnyItem},
    {13, u"HideDocks", u"Dock - Hide all on current page", kAnyItem},
    {14, u"MissedCalls", u"Phone - Missed call list", kAnyItem},
    {15, u"Launch:", u"Launch a program", kAnyItem},
    {16, u"PlaySound:", u"Play a sound file", kAnyItem},
    {17, u"StartMenu", u"System - Display the start menu", kAnyItem},
    {18, u"Processes", u"System - Display the process manager", kAnyItem},
    {19, u"Profiles", u"System - Volume Profiles", kAnyItem},
    {20, u"NoAnimate", u"ZEP - Disable launch animation", kAnyItem},
    {21, u"YesAnimate", u"ZEP - Enable launch animation", kAnyItem},
    {22, u"Notification", u"System - Display notification", kAnyItem},
    {23, u"Call:", u"Phone - Call a phone number", kAnyItem},
    {24, u"Quit", u"ZEP - Quit", kAnyItem},
    {25, u"Delay:", u"Timing - Delay", kAnyItem},
    {26, u"UpdateWeather", u"ZEP - Update Weather", kAnyItem},
    {27, u"LaunchColor:", u"ZEP - Launch Animation Color", kAnyItem},
    {28, u"GridRemove:", u"Grid - Toggle remove mode", kAnyItem},
    {29, u"PageBack:", u"ZEP - Return to last page", kAnyItem},
    {30, u"Refresh", u"ZEP - Refresh screen", kAnyItem},
    {31, u"Wallpaper", u"ZEP - Change wallpaper", kAnyItem},
    {32, u"ExecGridItem:", u"Grid - Execute tapped item", kAnyItem},
    {33, u"Bluetooth", u"System - Toggle Bluetooth on/off (discoverable)", kAnyItem},
    {34, u"ReloadItem:", u"ZEP - Reload item", kAnyItem},
    {35, u"GridContactImage:", u"Grid - Set image to selected", kAnyItem},
    {36, u"Volume", u"System - Volume Control", kAnyItem},
    {37, u"Blueth2", u"System - Toggle Bluetooth on/off (connectable)", kAnyItem},
    {38, u"WeatherNext", u"Weather - Next City", kAnyItem},
    {39, u"WeatherPrev", u"Weather - Previous City", kAnyItem},
    {40, u"ControlPanel", u"System - Control Panel", kAnyItem},
    {41, u"WiFi", u"System - Toggle WiFi on/off", kAnyItem},
    {42, u"CalNext:", u"Calendar - Move to next month", kAnyItem},
    {43, u"CalPrev:", u"Calendar - Move to previous month", kAnyItem},
    {44, u"CalOpen:", u"Calendar - Open tapped date in agenda", kCalendarItems},
    {45, u"AgendaOpen", u"Agenda - Open tapped item in calendar", kAgendaItems},
    {46, u"AgendaRestore:", u"Agenda - Return to original date(s)", kAnyItem},
    {47, u"AgendaToday:", u"Agenda - Go to Today", kAnyItem},
    {48, u"CalThisMonth:", u"Calendar - Go to this month", kAnyItem},
    {49, u"NewAppt", u"Agenda - Create new appointment", kAnyItem},
    {50, u"NewTask", u"Agenda - Create new task", kAnyItem},
    {51, u"AuthorOn", u"ZEP - Turn author mode on", kAnyItem},
    {52, u"AuthorOff", u"ZEP - Turn author mode off", kAnyItem},
    {53, u"Vibrate:", u"System - Vibrate", kAnyItem},
}};

// The label keyword of script files.
inline constexpr std::u16string_view kEventKeyword = u"Event:";

