/*
 * Binds each script command id to its handler in one table, filled at compile time and handed out
 * by reference. The id is the slot index, so a lookup needs no search, and a slot without a
 * handler stays empty. Several ids may share a handler, which then tells them apart by the id it
 * receives.
 */
#include "engine/scripts/commands/script_handlers.h"

namespace {

// Command ids, the rows of the command table.
enum : std::size_t {
  // These numbers are a contract with the handlers: program_commands.cpp repeats 8 and 18,
  // screen_commands.cpp 9 and radio_commands.cpp 33, so a changed id must be changed there too.
  kPage = 1, kPrev = 2, kNext = 3, kShowDock = 5, kHideDock = 6, kToggleDock = 7, kTaskList = 8,
  kHideDocks = 13, kLaunch = 15, kPlaySound = 16, kProcesses = 18, kProfiles = 19, kNoAnimate = 20,
  kYesAnimate = 21, kQuit = 24, kDelay = 25, kLaunchColor = 27, kPageBack = 29, kRefresh = 30, kWallpaper = 31,
  kAuthorOn = 51, kAuthorOff = 52,
};

// The device, radio, phone, item and weather commands.
enum : std::size_t {
  kNewMenu = 4, kRotateLeft = 9, kRotateRight = 10, kSoftReset = 11, kShutdown = 12, kStartMenu = 17,
  kNotification = 22, kCall = 23, kUpdateWeather = 26, kBluetooth = 33, kReloadItem = 34, kVolume = 36,
  kBlueth2 = 37, kControlPanel = 40, kWiFi = 41, kVibrate = 53,
};

// The commands of the calendar, agenda, PIM, phone, weather, grid and image widgets.
enum : std::size_t {
  // The three enums share one scope, so a repeated name fails to compile, but a repeated number
  // does not: the later assignment in MakeTable would silently replace the earlier one.
  kMissedCalls = 14, kGridRemove = 28, kExecGridItem = 32, kGridContactImage = 35, kWeatherNext = 38,
  kWeatherPrev = 39, kCalNext = 42, kCalPrev = 43, kCalOpen = 44, kAgendaOpen = 45, kAgendaRestore = 46,
  kAgendaToday = 47, kCalThisMonth = 48, kNewAppt = 49, kNewTask = 50,
};

constexpr ScriptHandlerTable MakeTable() {
  // Value-initialised, so slots not assigned below hold no handler. Ids 1 to 53 are each assigned
  // once, which leaves slot 0 empty.
  ScriptHandlerTable table{};
  table[kPage] = PageCommand;
  table[kPrev] = PrevCommand;
  table[kNext] = NextCommand;
  // Show, hide and toggle share one handler, which gets 5, 6 or 7 as its id.
  table[kShowDock] = DockCommand;
  table[kHideDock] = DockCommand;
  table[kToggleDock] = DockCommand;
  table[kTaskList] = CompanionProgramCommand;
  table[kHideDocks] = HideDocksCommand;
  table[kLaunch] = LaunchCommand;
  table[kPlaySound] = PlaySoundCommand;
  table[kProcesses] = CompanionProgramCommand;
  table[kProfiles] = CompanionProgramCommand;
  table[kNoAnimate] = NoAnimateCommand;
  table[kYesAnimate] = YesAnimateCommand;
  table[kQuit] = QuitCommand;
  table[kDelay] = DelayCommand;
  table[kLaunchColor] = LaunchColorCommand;
  table[kPageBack] = PageBackCommand;
  table[kRefresh] = RefreshCommand;
  table[kWallpaper] = WallpaperCommand;
  table[kAuthorOn] = AuthorOnCommand;
  table[kAuthorOff] = AuthorOffCommand;
  table[kNewMenu] = NewMenuCommand;
  table[kRotateLeft] = RotateCommand;
  table[kRotateRight] = RotateCommand;
  table[kSoftReset] = SoftResetCommand;
  table[kShutdown] = ShutdownCommand;
  table[kStartMenu] = StartMenuCommand;
  table[kNotification] = NotificationCommand;
  table[kCall] = CallCommand;
  table[kUpdateWeather] = UpdateWeatherCommand;
  table[kBluetooth] = BluetoothCommand;
  table[kReloadItem] = ReloadItemCommand;
  table[kVolume] = VolumeCommand;
  // The same handler as id 33: that id asks for discoverable mode, while 37 falls to the other
  // branch and asks for connectable.
  table[kBlueth2] = BluetoothCommand;
  table[kControlPanel] = ControlPanelCommand;
  table[kWiFi] = WiFiCommand;
  table[kVibrate] = VibrateCommand;
  table[kMissedCalls] = MissedCallsCommand;
  table[kWeatherNext] = WeatherNextCommand;
  table[kWeatherPrev] = WeatherPrevCommand;
  table[kCalNext] = CalNextCommand;
  table[kCalPrev] = CalPrevCommand;
  table[kCalThisMonth] = CalThisMonthCommand;
  table[kCalOpen] = CalOpenCommand;
  table[kAgendaOpen] = AgendaOpenCommand;
  table[kAgendaRestore] = AgendaRestoreCommand;
  table[kAgendaToday] = AgendaTodayCommand;
  table[kGridRemove] = GridRemoveCommand;
  table[kExecGridItem] = ExecGridItemCommand;
  table[kGridContactImage] = GridContactImageCommand;
  table[kNewAppt] = NewApptCommand;
  table[kNewTask] = NewTaskCommand;
  return table;
}

// Being constexpr, the table is complete before any code runs, and an id beyond its size stops the
// build instead of writing out of bounds.
constexpr ScriptHandlerTable kHandlers = MakeTable();

}  // namespace

const ScriptHandlerTable& GetScriptHandlers() { return kHandlers; }
