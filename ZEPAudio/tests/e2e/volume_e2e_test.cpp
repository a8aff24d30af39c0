// The volume service on a headless device, driven as a person would: the volume keys, the
// "Volume" message, taps on the window and on its tray icon; checked in the window list, the
// registry, the device log and the screen's pixels. Built once per screen (kWidth x kHeight at
// kDpi).
#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <ce/registry_broker.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ZEPAudio/volume_levels.h"
#include "device/services/tests/service_records.h"
#include "foundation/sound/sound_settings.h"
#include "foundation/sound/volume_window.h"
#include "service.h"
#include "shell/taskbar/task_bar_layout.h"
#include "testing/e2e/headless_device.h"
#include "testing/e2e/probe_log.h"
#include "testing/e2e/shared_device.h"

namespace {

namespace e2e = ce::testing::e2e;
namespace fs = std::filesystem;

// Set by the build, so the positions below are computed from them and never written as fixed
// pixels.
constexpr int kWidth = VOLUME_E2E_WIDTH;
constexpr int kHeight = VOLUME_E2E_HEIGHT;
constexpr int kDpi = VOLUME_E2E_DPI;
constexpr char kProbe[] = "\\Windows\\keystrayprobe.exe";
constexpr char16_t kService[] = u"Murrelkin Volume";
constexpr char kClass[] = "Murrelkin Volume Control";

// The colours of the system's own pictures.
constexpr COLORREF kButtonFace = RGB(48, 64, 96);
constexpr COLORREF kPressedFace = RGB(224, 120, 0);
constexpr COLORREF kSlideOn = RGB(0, 200, 80);
constexpr COLORREF kSlideOff = RGB(72, 72, 80);
constexpr COLORREF kTrayVolume = RGB(0, 176, 64);
constexpr COLORREF kTrayVibrate = RGB(255, 136, 0);
constexpr COLORREF kTrayMute = RGB(224, 32, 32);

const e2e::ProbeLog kProbeLog("keystrayprobe");

// Rounds to the nearest pixel: 26 at 128 DPI is 34.67 and gives (3328 + 48) / 96 = 35.
int Scaled(int length) { return (length * kDpi + 48) / 96; }
// The system pictures' sizes: scaled from their 96 DPI sizes by rounding.
int Picture(int length) { return (length * kDpi + 48) / 96; }

// Registered while the program's globals are set up, before any test runs. One device serves all
// tests, so its registry and files carry over from one to the next; SetUp puts back the sound
// settings, and a test that changes other things puts them back itself. No package is installed,
// so the files needed are copied one by one below.
e2e::SharedDevice& g_device = e2e::SharedDevice::Register(
    e2e::DeviceOptions{.width = kWidth, .height = kHeight, .dpi = kDpi, .install_package = false}, [] {
      for (const char* program : {"coredll.dll", "services.exe", "ZEPAudio.dll"})
        e2e::InstallFile(e2e::BuildFolder() / program, e2e::HostPath(std::string("\\Windows\\") + program));
      e2e::InstallFile(e2e::BuildFolder() / "keystrayprobe", e2e::HostPath(kProbe));
      for (const auto& entry : fs::directory_iterator(ZEPAUDIO_ART_DIR))
        if (entry.path().extension() == ".png")
          e2e::InstallFile(entry.path(), e2e::HostPath("\\Windows\\" + entry.path().filename().string()));
    });

struct Process {
  DWORD pid = 0;
  DWORD threads = 0;
};

// Finds the host by the end of its name, so a folder in front of it does not matter. The result is
// empty when no such process runs and also when the snapshot cannot be taken.
std::optional<Process> ServicesHost() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<Process> found;
  PROCESSENTRY32 entry{};
  // Process32First refuses an entry whose size is not filled in.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    if (std::u16string(entry.szExeFile).ends_with(u"services.exe")) found = Process{entry.th32ProcessID, entry.cntThreads};
  CloseToolhelp32Snapshot(snapshot);
  return found;
}

DWORD ReadDword(HKEY root, const WCHAR* key, const WCHAR* value) {
  // Starts from a number no test expects rather than from 0, which is the right volume while
  // vibrate is on.
  DWORD data = 0xDEADBEEF;
  RegistryGetDWORD(root, key, value, &data);
  return data;
}

// Creates the key if it is not there yet, so it works on a fresh device. The tests write 0 for no
// call.
void SetPhoneStatus(DWORD status) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", 0, nullptr, 0, 0, nullptr, &key, &disposition);
  services_test::SetDword(key, u"Status", status);
  RegCloseKey(key);
}

// True if one pixel in the square around the point is close to the colour: the default radius 2
// looks at 5 x 5 pixels, which suits an icon whose picture need not cover its very centre. Radius
// 0 looks at the point alone and is used where the layout is exactly known.
bool NearAround(const e2e::Image& image, POINT p, COLORREF colour, int radius = 2) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (e2e::Near(image.At(p.x + dx, p.y + dy), colour, 24)) return true;
  return false;
}

class VolumeE2eTest : public ::testing::Test {
 protected:
  // Everything is written before a test activates the service, so that the service starts from
  // known values: normal mode at level 5. The current and the saved volume are set alike, as
  // leaving vibrate or silent goes back to the saved one.
  void SetUp() override {
    ASSERT_TRUE(device().started()) << device().failure();
    ASSERT_TRUE(services_test::RegisterService(kService, u"ZEPAudio.dll", u"KMX", 0));
    SetPhoneStatus(0);
    SetSoundMode(kSoundModeNormal);
    SetSystemVolume(kSystemLevels[5]);
    SetSavedVolume(kSystemLevels[5]);
    // The values above are only in the registry; this makes the audio system take them up.
    AudioUpdateFromRegistry();
  }
  void TearDown() override {
    Deactivate();
    if (probe_.code == 0) device().Close(probe_, "KeysTrayWindow");
  }
  static e2e::HeadlessDevice& device() { return g_device.Get(); }

  // Returns once the window exists, still hidden, because the service makes it on a thread of its
  // own and ActivateService can return earlier. An ASSERT here ends only this helper, not the test
  // that called it.
  void Activate() {
    service_ = ActivateService(kService, 0);
    ASSERT_NE(service_, nullptr) << GetLastError();
    // The window is hidden until asked for.
    ASSERT_TRUE(e2e::WaitFor([] { return VolumeWindow().has_value(); }));
  }
  // Clears the handle, so that TearDown can call it again after a test has already stopped the
  // service.
  void Deactivate() {
    if (service_) DeregisterService(service_);
    service_ = nullptr;
  }
  // The probe's full-screen window in front, as a program the person uses.
  void StartFrontWindow() {
    // The mark is taken before the start, so the line "window up" cannot be missed. The log line
    // alone is not enough: the window must also be in front before keys are sent.
    const std::size_t mark = device().LogMark();
    probe_ = device().Run(kProbe, {"window"});
    ASSERT_EQ(probe_.code, 0) << probe_.output;
    ASSERT_TRUE(kProbeLog.Logged(mark, "window up"));
    ASSERT_TRUE(e2e::WaitFor([] { return FrontClass() == "KeysTrayWindow"; }));
  }
  // Looks the front window up in the device's list; a window that is gone by then, or no front
  // window, gives an empty name, which matches no class waited for.
  static std::string FrontClass() {
    const DWORD front = device().ForegroundWindow();
    for (const auto& w : device().WindowList())
      if (w.hwnd == front) return w.class_name;
    return "";
  }
  // Opened from its tray icon the window has no hide timer: a busy device cannot hide it between
  // a test's steps.
  void OpenFromTray() {
    // The icon must be drawn before it is tapped, as the service adds it in its own time.
    const POINT icon = e2e::Centre(TraySquare());
    ASSERT_TRUE(device().ScreenShows([&](const e2e::Image& s) { return NearAround(s, icon, kTrayVolume); }));
    ASSERT_TRUE(device().Tap(icon));
    ASSERT_TRUE(WaitShownInFront());
  }
  // Finds the window whether or not it is visible: its existence tells whether the service runs.
  static std::optional<e2e::WindowInfo> VolumeWindow() {
    for (const auto& w : device().WindowList())
      if (w.class_name == kClass) return w;
    return std::nullopt;
  }
  static bool Shown() {
    const auto window = VolumeWindow();
    return window && window->visible;
  }
  // Both conditions matter: keys go to the front window, so a window that is merely visible would
  // not get them.
  bool WaitShownInFront() {
    return e2e::WaitFor([] { return Shown() && FrontClass() == kClass; });
  }
  // Read from the registry, where the service writes it in its own process, so tests mostly wait
  // for a value instead of reading it once.
  static DWORD Volume() { return ReadDword(HKEY_CURRENT_USER, kVolumeKey, u"Volume"); }

  // Places on the window, from the system pictures' sizes.
  static SIZE Button() { return {Picture(100), Picture(30)}; }
  // A point just inside the button's upper left corner, to tell the face's colour; taps use the
  // centre. At 240 x 320 and 96 DPI the button is 100 x 30, so this is (76, 266) and SilentFace,
  // one button lower, is (76, 296).
  static POINT VibrateFace() { return {(kWidth - Button().cx) / 2 + Picture(6), kHeight - 2 * Button().cy + Picture(6)}; }
  static POINT SilentFace() { return {(kWidth - Button().cx) / 2 + Picture(6), kHeight - Button().cy + Picture(6)}; }
  static POINT VibrateCentre() { return {kWidth / 2, kHeight - 2 * Button().cy + Button().cy / 2}; }
  static POINT SilentCentre() { return {kWidth / 2, kHeight - Button().cy / 2}; }
  static int SliderTop() { return Picture(26); }
  // The slider fills the space between the title band and the two buttons, less a small gap. At
  // 320 high and 96 DPI it runs from 26 to 320 - 60 - 3 = 257.
  static int SliderBottom() { return kHeight - 2 * Button().cy - (3 * kDpi + 48) / 96; }
  static int RowHeight() { return Picture(10); }
  // The pixel in the middle of the slider row that holds `y`.
  static POINT RowAt(int y) {
    // The division drops the remainder and so snaps to the top of a row. At 96 DPI y = 247 gives
    // (247 - 26) / 10 = 22, a row top of 246, and the point lies 4 lower at 250.
    const int row = SliderTop() + (y - SliderTop()) / RowHeight() * RowHeight();
    return {kWidth / 2, row + Picture(8) / 2};
  }
  // The middle of a level's band, with the highest level at the top. For a slider from 26 to 257
  // with 10 steps a band is 23.1 high: level 9 gives 60 and level 3 gives 199. Levels run from 1
  // to steps; level 0 would fall below the slider.
  static POINT SliderPen(int level, int steps = 10) {
    const double band = static_cast<double>(SliderBottom() - SliderTop()) / steps;
    return {kWidth / 2, SliderTop() + static_cast<int>(band * (steps - level) + band / 2)};
  }
  // Asks the shell's own layout code for the place, so the tests follow the task bar if its layout
  // changes.
  static RECT TraySquare() {
    const int bar = Scaled(ce::shell::kTaskBarHeightAt96);
    return ce::shell::TrayIconSquare(ce::shell::LayOutTaskBar(kWidth, bar, 2, 1), 0, 1);
  }

  HANDLE service_ = nullptr;
  e2e::CectlResult probe_;
};

TEST_F(VolumeE2eTest, OneHiddenToolWindowInServicesWithNoDeviceToOpen) {
  Activate();
  const auto window = VolumeWindow();
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->visible);
  const auto host = ServicesHost();
  ASSERT_TRUE(host);
  EXPECT_EQ(window->pid, host->pid) << "the window lives in services.exe";
  // The handle is not kept: service_ must go on holding the first activation, which Deactivate
  // ends.
  EXPECT_EQ(ActivateService(kService, 0), nullptr) << "a second activation finds the window";
  int windows = 0;
  for (const auto& w : device().WindowList()) windows += w.class_name == kClass;
  EXPECT_EQ(windows, 1);
  // KMX_Open returns 0 for every caller, so opening the device name must fail.
  const HANDLE device_file = CreateFile(u"KMX0:", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(device_file, INVALID_HANDLE_VALUE);
  if (device_file != INVALID_HANDLE_VALUE) CloseHandle(device_file);

  const auto asked = std::chrono::steady_clock::now();
  Deactivate();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
  // Checked at once, without waiting: the window must be gone by the time DeregisterService
  // returns, since the library may be unloaded after that.
  EXPECT_FALSE(VolumeWindow()) << "the window outlived its service";
}

TEST_F(VolumeE2eTest, TwentyQuickActivationsLeaveNoWindowOrThread) {
  for (int pair = 0; pair < 20; ++pair) {
    // Calls the service directly and does not wait for the window as Activate does, so a stop can
    // come while the thread is still starting. The handle stays local, which leaves TearDown
    // nothing to stop.
    const HANDLE service = ActivateService(kService, 0);
    ASSERT_NE(service, nullptr) << "pair " << pair << " error " << GetLastError();
    ASSERT_TRUE(DeregisterService(service));
  }
  EXPECT_FALSE(VolumeWindow());
  // With no service left the host ends, and every thread with it.
  EXPECT_TRUE(e2e::WaitFor([] { return !ServicesHost(); }));
}

TEST_F(VolumeE2eTest, VolumeUpShowsTheWindowOneLevelUpWithABeepAndHidesAfterThreeSeconds) {
  StartFrontWindow();
  Activate();
  const std::size_t mark = device().LogMark();
  // Taken before the key is sent, so the measured time contains the window's whole three seconds;
  // the limit of 2900 ms leaves 100 ms for the timer's coarseness.
  const auto pressed = std::chrono::steady_clock::now();
  ASSERT_TRUE(device().Key("volup"));
  ASSERT_TRUE(WaitShownInFront());
  EXPECT_TRUE(e2e::WaitFor([] { return Volume() == kSystemLevels[6]; }));
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kShellOverridesKey, u"SavedVolume"), kSystemLevels[6]);
  EXPECT_TRUE(e2e::WaitFor([&] { return device().LogHasAfter("sound: play", mark); }));
  // 175 is VK_VOLUME_UP. The front window would log it if the service let the key through.
  EXPECT_TRUE(kProbeLog.NeverLogged(mark, "key 175")) << "the volume key went on to the front window";

  ASSERT_TRUE(e2e::WaitFor([] { return !Shown(); }));
  // Three seconds after the change the key made; seeing the window takes the device a moment.
  EXPECT_GE(std::chrono::steady_clock::now() - pressed, std::chrono::milliseconds(2900));
}

TEST_F(VolumeE2eTest, VolumeMessageShowsWithoutAStepAndKeysStepWhileShown) {
  StartFrontWindow();
  Activate();
  ASSERT_EQ(e2e::Cectl({"post", kClass, "QZTVol_Display", "0", "0"}).code, 0);
  ASSERT_TRUE(WaitShownInFront());
  EXPECT_EQ(Volume(), kSystemLevels[5]);
  // The window must be hidden again before the next part, as the tray tap is meant to open it
  // anew, without the timer.
  ASSERT_TRUE(e2e::WaitFor([] { return !Shown(); }));

  OpenFromTray();
  ASSERT_EQ(e2e::Cectl({"post", kClass, "QZTVol_Display", "1", "0"}).code, 0);
  ASSERT_TRUE(device().Key("voldown"));
  EXPECT_TRUE(e2e::WaitFor([] { return Volume() == kSystemLevels[4]; })) << "still System mode, one level down";
  // From level 4, Up and F6 each go one level higher, to 5 and 6, and F7 then goes back to 5.
  // There is no wait between the first two, so only their sum is checked.
  ASSERT_TRUE(device().Key("up"));
  ASSERT_TRUE(device().Key("f6"));
  EXPECT_TRUE(e2e::WaitFor([] { return Volume() == kSystemLevels[6]; }));
  ASSERT_TRUE(device().Key("f7"));
  EXPECT_TRUE(e2e::WaitFor([] { return Volume() == kSystemLevels[5]; }));
}

TEST_F(VolumeE2eTest, SliderTapAndDragThenVibrateAndSilentPressedAndRestored) {
  StartFrontWindow();
  Activate();
  OpenFromTray();
  ASSERT_TRUE(device().Tap(SliderPen(9)));
  EXPECT_TRUE(e2e::WaitFor([] { return Volume() == kSystemLevels[9]; }));
  const POINT from = SliderPen(8);
  const POINT to = SliderPen(3);
  // The pen passes over the levels between 8 and 3, and the one under it at the end must remain.
  ASSERT_TRUE(device().Drag(from.x, from.y, to.x, to.y));
  EXPECT_TRUE(e2e::WaitFor([] { return Volume() == kSystemLevels[3]; }));

  ASSERT_TRUE(device().Tap(VibrateCentre()));
  EXPECT_TRUE(e2e::WaitFor([] { return GetSoundMode() == kSoundModeVibrate; }));
  // Only the current volume goes to 0. The saved one stays at level 3, which is what the last tap
  // on Silent brings back.
  EXPECT_EQ(Volume(), 0u);
  EXPECT_TRUE(device().ScreenShows([](const e2e::Image& screen) {
    return NearAround(screen, VibrateFace(), kPressedFace, 0) && NearAround(screen, SilentFace(), kButtonFace, 0);
  }));
  // Silent is tapped while Vibrate is pressed: the mode changes over directly, and the first
  // button comes up as the second goes down. The second tap on the same button returns to normal.
  ASSERT_TRUE(device().Tap(SilentCentre()));
  EXPECT_TRUE(e2e::WaitFor([] { return GetSoundMode() == kSoundModeSilent; }));
  EXPECT_TRUE(device().ScreenShows([](const e2e::Image& screen) {
    return NearAround(screen, SilentFace(), kPressedFace, 0) && NearAround(screen, VibrateFace(), kButtonFace, 0);
  }));
  ASSERT_TRUE(device().Tap(SilentCentre()));
  EXPECT_TRUE(e2e::WaitFor([] { return GetSoundMode() == kSoundModeNormal; }));
  EXPECT_EQ(Volume(), kSystemLevels[3]) << "the saved volume is back";

  // Pressed on a button, released outside: nothing; a tap outside hides.
  const POINT outside{kWidth - 2, kHeight / 2};
  // The pen must go down outside as well for the window to hide. Here it goes down on the button,
  // so its release at the edge neither presses the button nor counts as a tap outside.
  ASSERT_TRUE(device().Drag(VibrateCentre().x, VibrateCentre().y, outside.x, outside.y));
  EXPECT_TRUE(Shown());
  EXPECT_EQ(GetSoundMode(), kSoundModeNormal);
  ASSERT_TRUE(device().Tap(outside));
  EXPECT_TRUE(e2e::WaitFor([] { return !Shown(); }));
}

TEST_F(VolumeE2eTest, TrayIconFollowsTheSoundModeAndACallTakesTheKeys) {
  StartFrontWindow();
  Activate();
  const POINT icon = e2e::Centre(TraySquare());
  EXPECT_TRUE(device().ScreenShows([&](const e2e::Image& s) { return NearAround(s, icon, kTrayVolume); }));
  // Changed from outside the service, with its window hidden: the icon must follow the setting
  // itself, not just the taps on the buttons.
  SetSoundMode(kSoundModeVibrate);
  EXPECT_TRUE(device().ScreenShows([&](const e2e::Image& s) { return NearAround(s, icon, kTrayVibrate); }));
  SetSoundMode(kSoundModeSilent);
  EXPECT_TRUE(device().ScreenShows([&](const e2e::Image& s) { return NearAround(s, icon, kTrayMute); }));
  SetSoundMode(kSoundModeNormal);
  EXPECT_TRUE(device().ScreenShows([&](const e2e::Image& s) { return NearAround(s, icon, kTrayVolume); }));

  SetPhoneStatus(0x20000000);
  // Waits until none of the three pictures is left, so the key is sent only after the service has
  // noticed the call.
  EXPECT_TRUE(device().ScreenShows([&](const e2e::Image& s) {
    return !NearAround(s, icon, kTrayVolume) && !NearAround(s, icon, kTrayVibrate) && !NearAround(s, icon, kTrayMute);
  }));
  const std::size_t mark = device().LogMark();
  ASSERT_TRUE(device().Key("volup"));
  // The reverse of the test with the volume key alone: the same key now has to pass by the
  // service, and its window stays hidden.
  EXPECT_TRUE(kProbeLog.Logged(mark, "key 175")) << "during a call the key reaches the front window";
  EXPECT_FALSE(Shown());

  SetPhoneStatus(0);
  EXPECT_TRUE(device().ScreenShows([&](const e2e::Image& s) { return NearAround(s, icon, kTrayVolume); }));
}

TEST_F(VolumeE2eTest, TrayTapShowsTheSystemVolumeWithoutTheHideTimer) {
  StartFrontWindow();
  Activate();
  const POINT icon = e2e::Centre(TraySquare());
  ASSERT_TRUE(device().ScreenShows([&](const e2e::Image& s) { return NearAround(s, icon, kTrayVolume); }));
  ASSERT_TRUE(device().Tap(icon));
  ASSERT_TRUE(WaitShownInFront());
  // Done by hand and not with OpenFromTray so that the start of the waiting time stands directly
  // after the window has come up.
  const auto shown = std::chrono::steady_clock::now();
  // Level 5 of 10: the bottom rows filled, the top ones empty; the buttons unpressed.
  EXPECT_TRUE(device().ScreenShows([](const e2e::Image& screen) {
    // At 240 x 320 and 96 DPI the points looked at are y = 250 near the bottom, filled at level 5,
    // and y = 30 in the top row, empty.
    return NearAround(screen, RowAt(SliderBottom() - RowHeight()), kSlideOn, 0) &&
           NearAround(screen, RowAt(SliderTop()), kSlideOff, 0) &&
           NearAround(screen, VibrateFace(), kButtonFace, 0) && NearAround(screen, SilentFace(), kButtonFace, 0);
  })) << "slider rows or buttons not where the window puts them";
  // Five seconds outlast the three after which a window opened by a key hides. It is looked at
  // every 250 ms, so the failure comes close to the moment it hides.
  while (std::chrono::steady_clock::now() - shown < std::chrono::seconds(5)) {
    ASSERT_TRUE(Shown()) << "the window hid by itself";
    Sleep(250);
  }
  EXPECT_EQ(Volume(), kSystemLevels[5]);
}

TEST_F(VolumeE2eTest, ArrowSwitchesToTheRingerWithAPhoneAndIsGoneWithoutOne) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  // Makes sure the key exists before the service runs; the ringer level is expected in its value
  // "InitVol" below.
  RegCreateKeyEx(HKEY_CURRENT_USER, kRingCategoryKey, 0, nullptr, 0, 0, nullptr, &key, &disposition);
  RegCloseKey(key);
  SetRingerVolume(kRingerLevels[1]);
  SetSavedRingerVolume(kRingerLevels[1]);
  StartFrontWindow();
  Activate();
  const POINT arrow{Picture(26) / 2, Picture(26) / 2};
  OpenFromTray();
  ASSERT_TRUE(device().ScreenShows([&](const e2e::Image& s) { return e2e::IsLight(s.At(arrow)); }));
  ASSERT_TRUE(device().Tap(arrow));
  // Ringer mode: its arrow at the right, and the slider sets the ringer in five steps.
  const POINT ringerArrow{kWidth - Picture(26) / 2, Picture(26) / 2};
  ASSERT_TRUE(device().ScreenShows([&](const e2e::Image& s) { return e2e::IsLight(s.At(ringerArrow)); }));
  // With 5 steps the bands are twice as high: on the slider from 26 to 257 one is 46.2, and level
  // 4 is tapped at y = 95.
  ASSERT_TRUE(device().Tap(SliderPen(4, 5)));
  EXPECT_TRUE(e2e::WaitFor([] { return ReadDword(HKEY_CURRENT_USER, kVolumeKey, u"Ringer") == kRingerLevels[4]; }));
  // The level's number is stored here, while "Ringer" holds the volume that belongs to it. The
  // system volume must not move with either.
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kRingCategoryKey, u"InitVol"), 4u);
  EXPECT_EQ(Volume(), kSystemLevels[5]);
  Deactivate();
  ASSERT_TRUE(e2e::WaitFor([] { return !VolumeWindow(); }));

  const fs::path radio = e2e::HostPath("\\Windows\\ril.dll");
  // Removed while the service is stopped, so that the next start finds no phone. The library's
  // presence is what decides it here.
  fs::remove(radio);
  Activate();
  OpenFromTray();
  // The absence of the arrow says something only once the window is drawn, so a button is waited
  // for first.
  ASSERT_TRUE(device().ScreenShows([&](const e2e::Image& s) { return NearAround(s, VibrateFace(), kButtonFace, 0); }));
  EXPECT_FALSE(e2e::IsLight(device().Screenshot().At(arrow))) << "no arrow without a phone";
  // In ringer mode this tap would change "Ringer" in five steps; that the system volume becomes
  // level 8 shows the window back in its first mode.
  ASSERT_TRUE(device().Tap(SliderPen(8)));
  EXPECT_TRUE(e2e::WaitFor([] { return Volume() == kSystemLevels[8]; })) << "the system volume";
  // Where the arrow would be is outside the window's controls: a tap there hides it.
  ASSERT_TRUE(device().Tap(arrow));
  EXPECT_TRUE(e2e::WaitFor([] { return !Shown(); }));
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kVolumeKey, u"Ringer"), kRingerLevels[4]);
  // An empty file is enough to have the phone back for the tests that follow on the same device.
  FILE* placeholder = fopen(radio.c_str(), "w");
  if (placeholder) fclose(placeholder);
}

}  // namespace

namespace {

void SetSkinSetting(const std::u16string& folder) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  RegCreateKeyEx(HKEY_CURRENT_USER, u"Software\\Murrelkin\\Morvix Desktop", 0, nullptr, 0, 0, nullptr, &key,
                 &disposition);
  services_test::SetString(key, u"Volume Skin", folder);
  RegCloseKey(key);
}

TEST_F(VolumeE2eTest, SkinFolderWithATrailingBackslashDrawsItsPicturesAndAChangeReloads) {
  // The skin's button is the system's pressed picture: its face tells which was loaded.
  const std::string button = "QZTVolbutton_" + std::to_string(kDpi) + ".png";
  const std::string pressed = "QZTVolpressed_" + std::to_string(kDpi) + ".png";
  fs::create_directories(e2e::HostPath("\\Skins\\Orange"));
  // Stored under the name of the unpressed button, for example QZTVolbutton_96.png at 96 DPI. With
  // nothing pressed, both faces then show the pressed colour only if this folder was used.
  e2e::InstallFile(fs::path(ZEPAUDIO_ART_DIR) / pressed, e2e::HostPath("\\Skins\\Orange\\" + button));
  SetSkinSetting(u"\\Skins\\Orange\\");
  StartFrontWindow();
  Activate();
  OpenFromTray();
  EXPECT_TRUE(device().ScreenShows([](const e2e::Image& s) {
    return NearAround(s, VibrateFace(), kPressedFace, 0) && NearAround(s, SilentFace(), kPressedFace, 0);
  })) << "the skin's button is not drawn";

  SetSkinSetting(u"\\Skins\\Missing");
  // The window shows the reloaded skin at its next change.
  ASSERT_TRUE(device().Tap(SliderPen(4)));
  EXPECT_TRUE(device().ScreenShows([](const e2e::Image& s) {
    return NearAround(s, VibrateFace(), kButtonFace, 0) && NearAround(s, SilentFace(), kButtonFace, 0);
  })) << "a missing skin folder falls back to the system's pictures";
  SetSkinSetting(u"");
}

TEST_F(VolumeE2eTest, TitleIsCentredInTheBandAtTheTop) {
  StartFrontWindow();
  Activate();
  OpenFromTray();
  // The light pixels of "System" between the arrow's place and the other edge, once the window is
  // on the screen: until then the program behind shows light pixels lower down.
  const int band = Picture(26);
  int left = kWidth;
  int right = -1;
  int lowest = -1;
  ASSERT_TRUE(device().ScreenShows([&](const e2e::Image& s) {
    // ScreenShows may call this for several pictures in turn. Without starting afresh, the extent
    // found in an earlier one, with the program behind still visible, would widen this one.
    left = kWidth;
    right = lowest = -1;
    // Searches the top third, well below the band, so that a title placed too low is found and
    // fails the check on its lowest row. The strips at both sides, one band wide, are left out
    // because of the arrow.
    for (int y = 0; y < kHeight / 3; ++y)
      for (int x = band; x < kWidth - band; ++x)
        if (e2e::IsLight(s.At(x, y))) {
          left = std::min(left, x);
          right = std::max(right, x);
          lowest = std::max(lowest, y);
        }
    // With no light pixel found, right is still -1 and left is kWidth, so the first half is false
    // and the wait goes on.
    return right >= left && lowest < band;
  })) << "the title lies in the band at the top (lowest light row " << lowest << ")";
  // The middle of the text may be off by 3 pixels at 96 DPI. On a screen 240 wide, a title from
  // 100 to 139 has its middle at 119, against 120.
  EXPECT_NEAR((left + right) / 2, kWidth / 2, Scaled(3)) << "from " << left << " to " << right;
}

// A skin that lacks pictures, with none of the system's to fall back on: each missing picture is
// told in its own message box over the program in front, the next one only once the person has
// answered it.
TEST_F(VolumeE2eTest, MissingPicturesAreToldInTheirOrderOneBoxAtATime) {
  const fs::path windows = e2e::HostPath("\\Windows");
  const fs::path aside = e2e::HostPath("\\PicturesAside");
  fs::create_directories(aside);
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(windows))
    if (entry.path().filename().string().starts_with("QZTVol") && entry.path().extension() == ".png") {
      fs::rename(entry.path(), aside / entry.path().filename());
      moved.push_back(entry.path().filename());
    }
  // Puts the pictures back in its destructor, so it also happens when an ASSERT leaves the test
  // early; the later tests on this device need them. It only refers to the paths and names, so it
  // must be declared after them, to be destroyed first.
  struct PutBack {
    const fs::path& from;
    const fs::path& to;
    const std::vector<fs::path>& names;
    ~PutBack() {
      for (const fs::path& name : names) fs::rename(from / name, to / name);
    }
  } putBack{aside, windows, moved};
  // With no picture moved, the boxes would have nothing to do with this test's preparation.
  ASSERT_FALSE(moved.empty());
  fs::create_directories(e2e::HostPath("\\Skins\\Empty"));
  SetSkinSetting(u"\\Skins\\Empty");
  StartFrontWindow();

  const e2e::ProbeLog boxes("messagebox");
  // Taken before the service starts, since the first box can come up during its start.
  const std::size_t mark = device().LogMark();
  Activate();
  const char* const told[] = {"No arrow", "No button", "No pressed", "No slide on", "No slide off"};
  for (std::size_t i = 0; i < std::size(told); ++i) {
    SCOPED_TRACE(told[i]);
    const std::string line = std::string("caption \"\" text \"") + told[i] + "\"";
    ASSERT_TRUE(boxes.Logged(mark, line));
    ASSERT_TRUE(e2e::WaitFor([] { return FrontClass() == "Dialog"; })) << "the box is not in front";
    if (i + 1 < std::size(told)) {
      // Gives a box that does not wait for the answer time to reach the log; looking at once would
      // miss it.
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      EXPECT_TRUE(boxes.NeverLogged(mark, std::string("caption \"\" text \"") + told[i + 1] + "\""))
          << "told before the box was answered";
    }
    // The next box has the same class, so the window handle and not the class name tells that this
    // one has gone.
    const DWORD box = device().ForegroundWindow();
    ASSERT_TRUE(device().Key("enter"));
    ASSERT_TRUE(e2e::WaitFor([box] { return device().ForegroundWindow() != box; })) << "the box stays";
  }
  EXPECT_TRUE(e2e::WaitFor([] { return FrontClass() == "KeysTrayWindow"; })) << "the program in front has the keys back";
  // Five lines for five boxes, although the folder has no background picture either: a sixth line
  // would mean that it had been told as missing.
  EXPECT_EQ(boxes.Lines(mark).size(), std::size(told)) << "no background is made, not missed";
  SetSkinSetting(u"");
}

}  // namespace
