// Script commands that reach the device, each run from a button's tap script on a headless
// device: the screen turning, the volume windows, reset, power, the task bar's requests, the
// radios, the vibrator, the phone, the New menu and an item's reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/script_buttons.h"
#include "testing/e2e/headless_device.h"
#include "testing/local_http_server.h"
#include "theme_files.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace script_buttons;

const std::string kPage = kTheme + "Page_Home\\";

std::vector<WindowInfo> WindowsOf(HeadlessDevice& device, const std::string& windowClass) {
  std::vector<WindowInfo> found;
  for (const WindowInfo& w : device.WindowList())
    if (w.class_name == windowClass) found.push_back(w);
  return found;
}

bool ShownWindow(HeadlessDevice& device, const std::string& windowClass) {
  for (const WindowInfo& w : WindowsOf(device, windowClass))
    if (w.visible) return true;
  return false;
}

TEST(DeviceCommandsEndToEnd, VolumeShowsTheVolumeServicesSkinnedWindow) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  // The volume service as setup registers it; the desktop starts it with its touch-friendly setting.
  const std::string service = "HKLM\\Services\\Murrelkin Volume";
  ASSERT_TRUE(device.RegSet(service, "Dll", "REG_SZ", "ZEPAudio.dll"));
  ASSERT_TRUE(device.RegSet(service, "Prefix", "REG_SZ", "KMX"));
  ASSERT_TRUE(device.RegSet(service, "Index", "REG_DWORD", "0"));
  ASSERT_TRUE(device.RegSet(service, "Context", "REG_DWORD", "0"));
  ASSERT_TRUE(device.RegSet(service, "Keep", "REG_DWORD", "1"));
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Use New Volume", "REG_DWORD", "1"));
  const ScriptButton volume{40, 100, "Volume"};
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {volume}));
  ASSERT_TRUE(WaitFor([&] { return !WindowsOf(device, "Murrelkin Volume Control").empty(); }));
  EXPECT_FALSE(ShownWindow(device, "Murrelkin Volume Control"));

  ASSERT_TRUE(device.Tap(Centre(volume)));
  // The skinned window covers the screen: its vibrate button's face where the page was dark.
  const POINT vibrateFace{(240 - 100) / 2 + 6, 320 - 2 * 30 + 6};
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(vibrateFace), RGB(48, 64, 96), 24); }));
  EXPECT_TRUE(ShownWindow(device, "Murrelkin Volume Control"));
  EXPECT_TRUE(WindowsOf(device, "VOLUMECONTROL").empty());
}

TEST(DeviceCommandsEndToEnd, VolumeWithoutTheServiceOpensTheSystemVolumeControl) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  const ScriptButton volume{40, 100, "Volume"};
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {volume}));
  ASSERT_TRUE(WindowsOf(device, "VOLUMECONTROL").empty());

  // No volume window of either kind: the task bar's volume icon is tapped, which opens it.
  ASSERT_TRUE(device.Tap(Centre(volume)));
  ASSERT_TRUE(WaitFor([&] { return ShownWindow(device, "VOLUMECONTROL"); }));
  // A tap on it outside its level closes it; the hidden window is then brought back to the front.
  const std::vector<WindowInfo> control = WindowsOf(device, "VOLUMECONTROL");
  ASSERT_EQ(control.size(), 1u);
  ASSERT_TRUE(device.Tap((control.front().rect.left + control.front().rect.right) / 2, control.front().rect.top + 2));
  ASSERT_TRUE(WaitFor([&] { return !ShownWindow(device, "VOLUMECONTROL"); }));
  ASSERT_TRUE(device.Tap(Centre(volume)));
  ASSERT_TRUE(WaitFor([&] { return ShownWindow(device, "VOLUMECONTROL"); }));
  EXPECT_TRUE(WaitFor([&] { return device.ForegroundWindow() == control.front().hwnd; }));
  EXPECT_EQ(WindowsOf(device, "VOLUMECONTROL").size(), 1u);
}

TEST(DeviceCommandsEndToEnd, RotationsTurnTheScreenAndBackToPortrait) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  const ScriptButton left{20, 60, "RotateLeft"};
  const ScriptButton right{80, 60, "RotateRight"};
  // The same buttons in the landscape theme, so they stay where they are.
  PutButtons({left, right}, kProgramFolder + "Themes\\Default Landscape\\");
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {left, right}));
  struct Step {
    const ScriptButton& button;
    const char* angle;
    int width;
  };
  const Step steps[] = {{left, "REG_DWORD 270", 320}, {left, "REG_DWORD 0", 240}, {right, "REG_DWORD 90", 320},
                        {left, "REG_DWORD 0", 240},   {right, "REG_DWORD 90", 320}, {right, "REG_DWORD 0", 240}};
  for (const Step& step : steps) {
    ASSERT_TRUE(device.Tap(Centre(step.button))) << step.button.script;
    EXPECT_TRUE(WaitFor([&] { return device.RegGet("HKLM\\System\\GDI\\Rotation", "Angle") == step.angle; }))
        << step.button.script << " to " << step.angle;
    EXPECT_TRUE(WaitFor([&] { return device.Screenshot().width == step.width; })) << step.angle;
    ASSERT_TRUE(ShowsButton(device, left));
    ASSERT_TRUE(ShowsButton(device, right));
  }
}

TEST(DeviceCommandsEndToEnd, SoftResetAsksAndYesBootsTheDeviceAgain) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  const std::string target = "\\Windows\\fexplore.exe";
  PutScript("\\Windows\\StartUp\\explorer.lnk", std::to_string(target.size()) + "#" + target);
  const ScriptButton reset{40, 100, "SoftReset"};
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {reset}));

  // No: the question goes and the desktop stays.
  ASSERT_TRUE(device.Tap(Centre(reset)));
  ASSERT_TRUE(WaitFor([&] { return ShownWindow(device, "Dialog"); }));
  std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Key("tab"));
  ASSERT_TRUE(device.Key("enter"));
  ASSERT_TRUE(WaitFor([&] { return !ShownWindow(device, "Dialog"); }));
  ASSERT_TRUE(ShowsButton(device, reset));
  EXPECT_EQ(DeviceLog().find("reset", mark), std::string::npos);
  EXPECT_TRUE(WindowsOf(device, "StandIn").empty());

  // Yes: every program ends and the start-up folder's program starts again.
  ASSERT_TRUE(device.Tap(Centre(reset)));
  ASSERT_TRUE(WaitFor([&] { return ShownWindow(device, "Dialog"); }));
  EXPECT_TRUE(device.LogHasAfter("caption \"Confirmation\" text \"Are you sure you want to reset your device?\"", mark));
  mark = device.LogMark();
  ASSERT_TRUE(device.Key("enter"));
  EXPECT_TRUE(device.LogHasAfter("power: reset: ended", mark));
  EXPECT_TRUE(device.LogHasAfter("fexplore.exe: started", mark));
  EXPECT_TRUE(WaitFor([&] { return ShownWindow(device, "StandIn"); }));
  EXPECT_TRUE(WaitFor([&] { return WindowsOf(device, "MorvixDesktopWindow").empty(); }));
}

TEST(DeviceCommandsEndToEnd, TaskBarPowerRadioVibratorAndPhoneCommandsReachTheDevice) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  const ScriptButton start{10, 20, "StartMenu"};
  const ScriptButton panel{60, 20, "ControlPanel"};
  const ScriptButton notification{110, 20, "Notification"};
  const ScriptButton bluetooth{10, 80, "Bluetooth"};
  const ScriptButton blueth2{60, 80, "Blueth2"};
  const ScriptButton wifi{110, 80, "WiFi"};
  const ScriptButton vibrate{10, 140, "Vibrate:400"};
  const ScriptButton call{60, 140, "Call:\"+1 555 0100\""};
  const ScriptButton shutdown{110, 140, "Shutdown"};
  ASSERT_NO_FATAL_FAILURE(
      StartDesktop(device, {start, panel, notification, bluetooth, blueth2, wifi, vibrate, call, shutdown}));

  std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(Centre(start)));
  EXPECT_TRUE(device.LogHasAfter("taskbar: start", mark));

  // Without an active notification there is no icon to tap and no bubble shows.
  ASSERT_TRUE(device.Tap(Centre(notification)));
  ASSERT_TRUE(device.Tap(Centre(bluetooth)));
  EXPECT_TRUE(device.LogHasAfter("bluetooth: mode discoverable", mark));
  EXPECT_TRUE(WindowsOf(device, "NotificationBubble").empty());

  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(Centre(bluetooth)));
  EXPECT_TRUE(device.LogHasAfter("bluetooth: mode off", mark));
  ASSERT_TRUE(device.Tap(Centre(blueth2)));
  EXPECT_TRUE(device.LogHasAfter("bluetooth: mode connectable", mark));

  // The adapter starts off: it goes to full power and back to its suspend state.
  const std::string adapter = "HKLM\\System\\CurrentControlSet\\Control\\Power\\State";
  const std::string name = "{98C5250D-C29A-4985-AE5F-AFE5367E5006}\\WLAN1";
  const std::string suspend = device.RegGet(adapter + "\\Suspend\\{98C5250D-C29A-4985-AE5F-AFE5367E5006}", "").value_or("");
  ASSERT_NE(device.RegGet(adapter, name), "REG_DWORD 0");
  ASSERT_NE(suspend, "REG_DWORD 0");
  ASSERT_TRUE(device.Tap(Centre(wifi)));
  EXPECT_TRUE(WaitFor([&] { return device.RegGet(adapter, name) == "REG_DWORD 0"; }));
  ASSERT_TRUE(device.Tap(Centre(wifi)));
  EXPECT_TRUE(WaitFor([&] { return device.RegGet(adapter, name) == suspend; }));

  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(Centre(vibrate)));
  EXPECT_TRUE(device.LogHasAfter("nled: vibrator on", mark));
  EXPECT_TRUE(device.LogHasAfter("nled: vibrator off", mark));

  ASSERT_TRUE(device.Tap(Centre(call)));
  EXPECT_TRUE(device.LogHasAfter("phone: calling +1 555 0100", mark));
  EXPECT_TRUE(WaitFor([&] { return ShownWindow(device, "MorvixCallScreen"); }));
  ASSERT_TRUE(device.Key("end"));
  ASSERT_TRUE(WaitFor([&] { return !ShownWindow(device, "MorvixCallScreen"); }));

  // Power off as the power button does; the power button wakes the device.
  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(Centre(shutdown)));
  EXPECT_TRUE(device.LogHasAfter("power: suspended", mark));
  ASSERT_TRUE(device.Key("power"));
  EXPECT_TRUE(device.LogHasAfter("power: resumed", mark));

  // The task bar starts the control panel, which comes in front of the desktop.
  ASSERT_TRUE(device.Tap(Centre(panel)));
  EXPECT_TRUE(device.LogHasAfter("ctlpnl.exe: started", mark));
  EXPECT_TRUE(WaitFor([&] { return ShownWindow(device, "StandIn"); }));
}

TEST(DeviceCommandsEndToEnd, NewMenuListsTheEnabledExtensionsByTextAndStartsTheChosenOne) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  const ScriptButton newMenu{40, 100, "NewMenu"};
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {newMenu}));
  ASSERT_TRUE(device.Tap(Centre(newMenu)));
  ASSERT_TRUE(WaitFor([&] { return ShownWindow(device, "Dialog"); }));
  // The device's extensions by text: "E-mail", "Note", "Word Document" ("Excel Workbook" is
  // disabled). In registry order the third would be "E-mail".
  const std::size_t mark = device.LogMark();
  for (const char* key : {"down", "down", "down", "enter"}) ASSERT_TRUE(device.Key(key));
  EXPECT_TRUE(device.LogHasAfter("newmenu: new document", mark));
  EXPECT_TRUE(device.LogHasAfter("pword.exe: started -new document", mark));
  EXPECT_TRUE(WaitFor([&] { return ShownWindow(device, "StandIn"); }));
  EXPECT_EQ(DeviceLog().find("tmail.exe", mark), std::string::npos);
}

TEST(DeviceCommandsEndToEnd, ReloadItemShowsTheButtonsChangedPicture) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  const COLORREF red = RGB(255, 0, 0);
  const COLORREF green = RGB(0, 255, 0);
  PutFile("\\face.bmp", SolidBitmap(red));
  const ScriptButton face{40, 100, "ReloadItem:" + kPage + "0.item", "\\face.bmp"};
  // Its second step marks in the log that the first has run.
  const ScriptButton unknown{150, 100, "ReloadItem:" + kPage + "7.item\r\nStartMenu"};
  PutButtons({face, unknown});
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  const POINT inside = Centre(face);
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(inside), red); }));
  ASSERT_TRUE(ShowsButton(device, unknown));

  PutFile("\\face.bmp", SolidBitmap(green));
  // A key that names no item changes nothing; the picture already loaded stays.
  const std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(Centre(unknown)));
  ASSERT_TRUE(device.LogHasAfter("taskbar: start", mark));
  EXPECT_TRUE(Near(device.Screenshot().At(inside), red));
  ASSERT_TRUE(device.Tap(inside));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(inside), green); }));
}

TEST(DeviceCommandsEndToEnd, UpdateWeatherFetchesTheCitiesAtOnceAndNothingWithoutOne) {
  ce::net::testing::LocalHttpServer server;
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Server", "REG_SZ", "127.0.0.1:" + std::to_string(server.port())));
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Automatically update weather", "REG_DWORD", "0"));
  // The second step marks in the log that the first has run.
  const ScriptButton update{40, 100, "UpdateWeather\r\nStartMenu"};
  PutButtons({update});
  CectlResult shell = device.Run(kShell);
  ASSERT_NO_FATAL_FAILURE(WaitForDesktop(device, {update}));
  const auto requested = [&] {
    for (const auto& request : server.Requests())
      if (request.target.find("location=SYD") != std::string::npos) return true;
    return false;
  };

  std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(Centre(update)));
  ASSERT_TRUE(device.LogHasAfter("taskbar: start", mark));
  EXPECT_TRUE(server.Requests().empty());

  // With a city, and automatic updates still off, the tap fetches its weather.
  device.Close(shell, "MorvixDesktopWindow");
  ASSERT_TRUE(WaitFor([&] { return WindowsOf(device, "MorvixDesktopWindow").empty(); }));
  ASSERT_TRUE(device.RegSet(kSettingsKey + "\\Cities", "0", "REG_SZ", "Sydney::SYD"));
  shell = device.Run(kShell);
  ASSERT_NO_FATAL_FAILURE(WaitForDesktop(device, {update}));
  EXPECT_FALSE(requested());
  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(Centre(update)));
  ASSERT_TRUE(device.LogHasAfter("taskbar: start", mark));
  EXPECT_TRUE(WaitFor(requested));
}

}  // namespace
