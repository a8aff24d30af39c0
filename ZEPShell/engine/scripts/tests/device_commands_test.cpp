/*
 * Runs device commands from their script lines and checks the effect on display, radio, WiFi
 * power, vibrator and phone. RunLine parses a line and starts it through RunScript, which runs the
 * step at once because the fixture binds the UI thread first. Results are read back through system
 * calls, the device log or a replaced message box. Rotation alone needs its messages pumped before
 * the effect shows.
 */
#include <gtest/gtest.h>

#include <bthutil.h>
#include <nled.h>
#include <pm.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/events/ui_thread_work.h"
#include "engine/scripts/execution/script_runner.h"
#include "engine/scripts/script_file.h"
#include "engine/shell/shell_context.h"
#include "engine/shell/tests/program_stand_in.h"
#include "foundation/registry/registry.h"
#include "foundation/system/display.h"
#include "testing/temp_device.h"

namespace {

namespace fs = std::filesystem;

// The part in braces is the same as the end of kSuspendClassKey. The whole text serves as the
// value name under kPowerStateKey and as the device name for GetDevicePower.
constexpr const WCHAR* kWiFiPowerName = u"{98C5250D-C29A-4985-AE5F-AFE5367E5006}\\WLAN1";
constexpr const WCHAR* kPowerStateKey = u"System\\CurrentControlSet\\Control\\Power\\State";
constexpr const WCHAR* kSuspendClassKey =
    u"System\\CurrentControlSet\\Control\\Power\\State\\Suspend\\{98C5250D-C29A-4985-AE5F-AFE5367E5006}";

// Runs one script line's tap section, as a tapped item would.
void RunLine(const std::string& line) {
  const std::optional<ScriptEntry> step = ParseScriptLine(std::u16string(line.begin(), line.end()));
  // Keeps an empty result from being dereferenced below. A fatal assertion leaves only this
  // helper, so the calling test goes on after it.
  ASSERT_TRUE(step) << line;
  RunScript(0, 0, Script{*step}, nullptr, u"");
}

// Puts a library built for the tests into the test device's Windows folder, replacing an earlier
// copy. The tests call it before they run the command that needs the library.
void InstallDeviceLibrary(const char* built, const char* name) {
  const fs::path windows = ce::testing::TestDevicePath() / "fs" / "Windows";
  fs::create_directories(windows);
  fs::copy_file(built, windows / name, fs::copy_options::overwrite_existing);
}

// Reads the whole log afresh at each call; a missing file gives an empty text.
std::string DeviceLog() {
  std::ifstream in(ce::testing::TestDevicePath() / "run" / "device.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void SetMachineDword(const WCHAR* path, const WCHAR* name, DWORD value) {
  CRegistry key;
  key.root = HKEY_LOCAL_MACHINE;
  ASSERT_TRUE(key.Open(path, true));
  key.WriteDWORD(name, static_cast<int>(value));
}

class DeviceCommandsTest : public ::testing::Test {
 protected:
  // On an unbound thread RunScript would post the step and return, and the checks right after
  // RunLine would come too early.
  void SetUp() override { BindUiThread(); }
};

// The main window turns the display to the orientation the command posts.
LRESULT CALLBACK TurningWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The system gives the same number to everyone who registers the same text, which is how this
  // window recognises the command's message.
  static const UINT reorient = RegisterWindowMessage(u"ZEP_Reorient");
  if (message == reorient) {
    SetDisplayOrientation(static_cast<int>(wParam));
    return 1;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Returns as soon as the queue is empty, where a GetMessage loop would wait for more.
void PumpMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

// From portrait, 0, left gives 3 and right gives 1. From 1, 2 or 3 both commands lead back to 0,
// so the direction matters only when starting from portrait.
TEST_F(DeviceCommandsTest, RotationsTurnFromPortraitAndBackToPortraitFromAnyOtherOrientation) {
  WNDCLASS wc{};
  wc.lpfnWndProc = TurningWindowProc;
  wc.lpszClassName = u"TurningMain";
  RegisterClass(&wc);
  const HWND main = CreateWindowEx(0, u"TurningMain", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  // The command posts its request to the main window, so this window has to take that role before
  // the first line runs.
  SetMainWindow(main);
  struct Case {
    int from;
    const char* line;
    int to;
  };
  const Case cases[] = {
      {0, "RotateLeft", 3}, {3, "RotateLeft", 0},  {0, "RotateRight", 1}, {1, "RotateRight", 0},
      {3, "RotateRight", 0}, {1, "RotateLeft", 0}, {2, "RotateLeft", 0},  {2, "RotateRight", 0},
  };
  for (const Case& c : cases) {
    SetDisplayOrientation(c.from);
    ASSERT_EQ(GetDisplayOrientation(), c.from);
    RunLine(c.line);
    // The turn comes with the main window's messages, after the step.
    EXPECT_EQ(GetDisplayOrientation(), c.from) << c.line;
    PumpMessages();
    EXPECT_EQ(GetDisplayOrientation(), c.to) << c.line << " from " << c.from;
  }
  SetDisplayOrientation(0);
  // Withdrawn before the window is destroyed, so that no dead handle stays behind as the main
  // window.
  SetMainWindow(nullptr);
  DestroyWindow(main);
}

TEST_F(DeviceCommandsTest, SoftResetAsksFirstAndNoLeavesTheDeviceAlone) {
  InstalledProgram installed;
  std::u16string asked;
  UINT flags = 0;
  // Answers No in place of a user and keeps the text and flags for the checks below.
  installed.program.showMessageBox = [&](LPCWSTR text, LPCWSTR caption, UINT shown) {
    asked = std::u16string(caption) + u": " + text;
    flags = shown;
    return IDNO;
  };
  RunLine("SoftReset");
  EXPECT_EQ(asked, u"Confirmation: Are you sure you want to reset your device?");
  EXPECT_EQ(flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(DeviceLog().find("reset"), std::string::npos);
}

// Both commands switch the radio off from either active mode. They differ only when it is off:
// "Bluetooth" then makes it discoverable and "Blueth2" connectable.
TEST_F(DeviceCommandsTest, BluetoothCommandsToggleTheRadioBetweenOffAndTheirMode) {
  InstallDeviceLibrary(BTHUTIL_LIBRARY, "bthutil.dll");
  struct Case {
    DWORD from;
    const char* line;
    DWORD to;
  };
  const Case cases[] = {
      {BTH_POWER_OFF, "Bluetooth", BTH_DISCOVERABLE},   {BTH_DISCOVERABLE, "Bluetooth", BTH_POWER_OFF},
      {BTH_CONNECTABLE, "Bluetooth", BTH_POWER_OFF},    {BTH_POWER_OFF, "Blueth2", BTH_CONNECTABLE},
      {BTH_CONNECTABLE, "Blueth2", BTH_POWER_OFF},      {BTH_DISCOVERABLE, "Blueth2", BTH_POWER_OFF},
  };
  // The radio as any program sees it, through the library.
  const HMODULE library = LoadLibrary(u"bthutil.dll");
  ASSERT_NE(library, nullptr);
  const auto getMode = reinterpret_cast<int (*)(DWORD*)>(GetProcAddress(library, u"BthGetMode"));
  const auto setMode = reinterpret_cast<int (*)(DWORD)>(GetProcAddress(library, u"BthSetMode"));
  ASSERT_TRUE(getMode && setMode);
  for (const Case& c : cases) {
    ASSERT_EQ(setMode(c.from), ERROR_SUCCESS);
    RunLine(c.line);
    // Starts at a value that is none of the expected modes, so a call that fills nothing in cannot
    // pass for a result.
    DWORD mode = 99;
    ASSERT_EQ(getMode(&mode), ERROR_SUCCESS);
    EXPECT_EQ(mode, c.to) << c.line << " from " << c.from;
  }
  FreeLibrary(library);
}

// The adapter starts at D0, so three runs give D3, D0 and D3 again. The D3 is the state written
// under the suspend key here, before the first run.
TEST_F(DeviceCommandsTest, WiFiSwitchesTheAdapterBetweenFullPowerAndItsSuspendState) {
  SetMachineDword(kPowerStateKey, kWiFiPowerName, D0);
  SetMachineDword(kSuspendClassKey, u"", D3);
  const CEDEVICE_POWER_STATE expected[] = {D3, D0, D3};
  for (const CEDEVICE_POWER_STATE state : expected) {
    RunLine("WiFi");
    CEDEVICE_POWER_STATE now = PwrDeviceUnspecified;
    // The function takes a pointer that is not const, hence the cast.
    ASSERT_EQ(GetDevicePower(const_cast<WCHAR*>(kWiFiPowerName), POWER_NAME, &now), ERROR_SUCCESS);
    EXPECT_EQ(now, state);
  }
}

// LedNum is set before the call because the query takes it as input; it picks the entry whose
// state is returned.
INT VibratorSetting() {
  NLED_SETTINGS_INFO settings{};
  settings.LedNum = 1;
  NLedGetDeviceInfo(NLED_SETTINGS_INFO_ID, &settings);
  return settings.OffOnBlink;
}

// Watches the vibrator while the command runs; the times it was seen on, in milliseconds.
std::chrono::milliseconds VibrationOf(const std::string& line) {
  // Both flags are shared between the two threads, so they are atomic.
  std::atomic<bool> running = true;
  std::atomic<bool> seenOn = false;
  // RunLine returns only when the vibration is over, so a second thread has to look while it
  // lasts. It checks about every 5 ms.
  std::thread watch([&] {
    while (running) {
      if (VibratorSetting() == NLED_ON) seenOn = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const auto start = std::chrono::steady_clock::now();
  RunLine(line);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  // Has to come before the join, which would otherwise wait forever for the loop to end.
  running = false;
  watch.join();
  EXPECT_EQ(VibratorSetting(), NLED_OFF) << line;
  // If the vibrator was never seen on, -1 makes the caller's lower bound fail however long the
  // command took.
  return seenOn ? took : std::chrono::milliseconds(-1);
}

TEST_F(DeviceCommandsTest, VibrateRunsTheVibratorForTheTimeGivenAndAlwaysStopsIt) {
  const auto half = VibrationOf("Vibrate:500");
  EXPECT_GE(half.count(), 500);
  EXPECT_LT(half.count(), 5000);
  // A negative time is no time: a short buzz, not an endless one.
  const auto start = std::chrono::steady_clock::now();
  // Taken as an unsigned count of milliseconds, -20 would be 4294967276, about 49 days. The bound
  // of two seconds below rules that out.
  RunLine("Vibrate:-20");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(VibratorSetting(), NLED_OFF);
  EXPECT_NE(DeviceLog().find("vibrator"), std::string::npos);
}

TEST_F(DeviceCommandsTest, CallDialsTheNumberWithoutItsQuotes) {
  InstallDeviceLibrary(PHONE_LIBRARY, "phone.dll");
  // A lone quote dials an empty number, which the phone refuses; nothing is read past the text.
  RunLine("Call:\"");
  RunLine("Call:");
  // Checked before the real number is dialled, since that call puts "calling" into the log.
  EXPECT_EQ(DeviceLog().find("calling"), std::string::npos);
  RunLine("Call:\"+1 555 0100\"");
  // The line break right behind the number shows that the closing quote was dropped too.
  EXPECT_NE(DeviceLog().find("calling +1 555 0100\n"), std::string::npos) << DeviceLog();
}

}  // namespace
