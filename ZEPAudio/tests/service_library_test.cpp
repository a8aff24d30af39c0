// The library as the services manager loads it, here into the test program: its entry points by
// name and ordinal, one window for two Inits, a prompt and complete stop, and the window's
// behaviour driven by the messages a person's keys and taps become.
#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include <ce/registry_broker.h>

#include "ZEPAudio/volume_levels.h"
#include "foundation/sound/sound_settings.h"
#include "foundation/sound/volume_window.h"
#include "kernel/device/device_root.h"
#include "kernel/registry/registry_seed.h"
#include "testing/device_programs.h"
#include "windows.h"

// The window beeps from its own thread; SDL keeps a small per-thread record for a thread it did
// not start and never frees it when that thread ends. Not this library's to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }

namespace {

namespace fs = std::filesystem;

using InitFn = DWORD_PTR (*)(DWORD_PTR);
using DeinitFn = BOOL (*)(DWORD_PTR);
using OpenFn = DWORD_PTR (*)(DWORD_PTR, DWORD, DWORD);
using CloseFn = BOOL (*)(DWORD_PTR);
using IoControlFn = BOOL (*)(DWORD_PTR, DWORD, PBYTE, DWORD, PBYTE, DWORD, PDWORD);

constexpr int kPictureDensity = 96;

// The copying sits in the initialiser of a static, so it runs once per process however many tests
// call this. Existing files are overwritten because the device's Windows folder may still hold a
// library or pictures from an earlier run. The library must be in place before SetUp loads it by
// its device path.
void InstallLibrary() {
  static const bool installed = [] {
    const fs::path windows = ce::DeviceFsRoot() / "Windows";
    fs::create_directories(windows);
    fs::copy_file(ce::testing::BuildFolder() / "ZEPAudio.dll", windows / "ZEPAudio.dll",
                  fs::copy_options::overwrite_existing);
    for (const auto& entry : fs::directory_iterator(ZEPAUDIO_ART_DIR))
      if (entry.path().extension() == ".png")
        fs::copy_file(entry.path(), windows / entry.path().filename(), fs::copy_options::overwrite_existing);
    return true;
  }();
  ASSERT_TRUE(installed);
}

// Polls every 5 ms. The condition is tested before the clock, so one that already holds returns
// true at once, and one that comes true during the last sleep still counts even if the limit has
// just passed.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Linux keeps one folder per live thread under /proc/self/task, named by the thread's id. The
// names starting with a dot are the folder itself and its parent, which std::stoi could not read
// as numbers. An empty set comes back if the folder cannot be opened.
std::set<int> Threads() {
  std::set<int> ids;
  if (DIR* dir = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') ids.insert(std::stoi(entry->d_name));
    closedir(dir);
  }
  return ids;
}

// Counts hidden windows too, since EnumWindows does not ask for visibility. The counter travels
// through the LPARAM because a lambda used as a plain callback cannot capture.
int VolumeWindowCount() {
  int count = 0;
  EnumWindows(
      [](HWND hwnd, LPARAM counter) {
        // Zeroed, so that a failed GetClassName leaves an empty name rather than stray characters.
        WCHAR name[64] = {};
        GetClassName(hwnd, name, 64);
        if (std::u16string(name) == kVolumeWindowClass) ++*reinterpret_cast<int*>(counter);
        // TRUE keeps the enumeration going, so a second window of the class would be counted as
        // well.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

DWORD ReadDword(HKEY root, const WCHAR* key, const WCHAR* value) {
  // The start value differs from 0, which some tests expect as a real volume, so a read that
  // leaves it untouched is not taken for silence.
  DWORD data = 0xDEADBEEF;
  RegistryGetDWORD(root, key, value, &data);
  return data;
}

// Loads the library afresh for each test and reaches Init and Deinit by ordinal alone. A test that
// unloads the library itself must set library_ to null, which tells TearDown to leave it alone.
class ServiceLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallLibrary();
    library_ = LoadLibrary(u"\\Windows\\ZEPAudio.dll");
    ASSERT_NE(library_, nullptr);
    init_ = reinterpret_cast<InitFn>(GetProcAddress(library_, MAKEINTRESOURCE(4)));
    deinit_ = reinterpret_cast<DeinitFn>(GetProcAddress(library_, MAKEINTRESOURCE(2)));
    ASSERT_NE(init_, nullptr);
    ASSERT_NE(deinit_, nullptr);
  }
  void TearDown() override {
    if (library_) {
      // Deinit runs before the library is let go and may follow a Deinit the test has already
      // made, since it answers true without a window as well.
      deinit_(0);
      FreeLibrary(library_);
    }
    EXPECT_EQ(VolumeWindowCount(), 0);
  }

  // Starts the window and waits until it runs its loop.
  HWND Start() {
    // ASSERT_EQ cannot stand in a function that returns a value, so a failed Init is only recorded
    // here and callers check the handle for null.
    EXPECT_EQ(init_(0), 1u);
    return FindWindow(kVolumeWindowClass, nullptr);
  }

  HMODULE library_ = nullptr;
  InitFn init_ = nullptr;
  DeinitFn deinit_ = nullptr;
};

TEST_F(ServiceLibraryTest, OrdinalsOneToFiveAreTheStreamEntryPoints) {
  // In ordinal order, so ordinal 4 finds KMX_Init at index 3. SetUp relies on the same numbers for
  // Init (4) and Deinit (2).
  const char16_t* names[] = {u"KMX_Close", u"KMX_Deinit", u"KMX_IOControl", u"KMX_Init", u"KMX_Open"};
  for (WORD ordinal = 1; ordinal <= 5; ++ordinal) {
    const FARPROC byName = GetProcAddress(library_, names[ordinal - 1]);
    ASSERT_NE(byName, nullptr) << ordinal;
    EXPECT_EQ(GetProcAddress(library_, MAKEINTRESOURCE(ordinal)), byName) << ordinal;
  }
  const auto open = reinterpret_cast<OpenFn>(GetProcAddress(library_, MAKEINTRESOURCE(5)));
  const auto close = reinterpret_cast<CloseFn>(GetProcAddress(library_, MAKEINTRESOURCE(1)));
  const auto control = reinterpret_cast<IoControlFn>(GetProcAddress(library_, MAKEINTRESOURCE(3)));
  EXPECT_EQ(open(1, GENERIC_READ, 0), 0u);
  EXPECT_EQ(close(1), 0);
  BYTE in[4] = {1, 2, 3, 4};
  BYTE out[4] = {};
  // A start value other than 0 or 4, so that writing either "no bytes" or the buffer's size would
  // show.
  DWORD returned = 77;
  EXPECT_TRUE(control(1, 0x1234, in, 4, out, 4, &returned));
  EXPECT_EQ(returned, 77u) << "nothing is written";
  EXPECT_TRUE(deinit_(0)) << "without a window Deinit still answers true";
  EXPECT_EQ(VolumeWindowCount(), 0);
}

TEST_F(ServiceLibraryTest, SecondInitAnswersZeroAndLeavesOneHiddenToolWindow) {
  const HWND window = Start();
  ASSERT_NE(window, nullptr) << "Init answered before its window existed";
  // The second Init reports 0 while the first window lives, and the count below shows that it made
  // no window of its own.
  EXPECT_EQ(init_(0), 0u);
  EXPECT_EQ(VolumeWindowCount(), 1);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  // Starts with a letter, so the empty title below must have been written by GetWindowText and was
  // not there from the start.
  WCHAR title[8] = {u'x'};
  GetWindowText(window, title, 8);
  EXPECT_EQ(title[0], u'\0');
}

TEST_F(ServiceLibraryTest, DeinitRemovesTheWindowWithinASecond) {
  ASSERT_NE(Start(), nullptr);
  // Taken before Deinit, so time spent inside the call counts towards the second. WaitFor starts
  // its own clock only after Deinit has returned.
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_TRUE(deinit_(0));
  EXPECT_TRUE(WaitFor([] { return !FindWindow(kVolumeWindowClass, nullptr); }, std::chrono::seconds(1)));
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
  EXPECT_EQ(init_(0), 1u) << "a stopped service starts again";
}

TEST_F(ServiceLibraryTest, TwentyQuickPairsLeaveNoWindowOrThread) {
  // One pair first, so that the platform's own lasting threads (notifications, sound) exist.
  ASSERT_NE(Start(), nullptr);
  deinit_(0);
  // The comparison below looks only for ids that are not in this set. A platform thread that ends
  // meanwhile does no harm, while a new one must be gone within WaitFor's ten seconds.
  const std::set<int> before = Threads();
  for (int pair = 0; pair < 20; ++pair) {
    // A window left over from the pair before would make this Init answer 0.
    ASSERT_EQ(init_(0), 1u) << "pair " << pair;
    deinit_(0);
  }
  EXPECT_EQ(VolumeWindowCount(), 0);
  EXPECT_TRUE(WaitFor([&] {
    for (const int id : Threads())
      if (!before.contains(id)) return false;
    return true;
  })) << "a thread of the service outlived its stop";
}

TEST_F(ServiceLibraryTest, UnloadingRightAfterInitEndsTheThreadFirst) {
  ASSERT_EQ(init_(0), 1u);
  FreeLibrary(library_);
  // Keeps TearDown from calling deinit_, which points into the unloaded library, and from freeing
  // the library a second time.
  library_ = nullptr;
  EXPECT_EQ(VolumeWindowCount(), 0);
}

// The window's own behaviour, as keys and taps reach it.
class VolumeWindowTest : public ServiceLibraryTest {
 protected:
  // All volumes start at level 5, in the middle of the ten steps, so a test can go up or down
  // without meeting an end. They are set before Start, so the window comes up with them in place.
  void SetUp() override {
    ServiceLibraryTest::SetUp();
    ASSERT_TRUE(ce::SeedRegistryIfNew());
    SetSoundMode(kSoundModeNormal);
    SetSystemVolume(kSystemLevels[5]);
    SetSavedVolume(kSystemLevels[5]);
    // The registry value and the wave device's volume are separate states, and tests check both.
    waveOutSetVolume(nullptr, kSystemLevels[5]);
    window_ = Start();
    ASSERT_NE(window_, nullptr);
    // Registering the same text gives the same number throughout the system, so the test and the
    // library agree on the message without sharing a constant for it.
    display_ = RegisterWindowMessage(kVolumeDisplayMessage);
  }
  // Has the window's thread handle the message, and waits until it did.
  void Post(UINT msg, WPARAM wp, LPARAM lp) { SendMessage(window_, msg, wp, lp); }
  HWND window_ = nullptr;
  UINT display_ = 0;
};

TEST_F(VolumeWindowTest, VolumeUpShowsTheWindowOneLevelUpAndHidesAfterThreeSeconds) {
  // Timed from before the key: the window's three seconds start while the message is handled, and
  // the checks below can take a while on a loaded machine.
  const auto pressed = std::chrono::steady_clock::now();
  Post(display_, 0, VK_VOLUME_UP);
  EXPECT_TRUE(IsWindowVisible(window_));
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kVolumeKey, u"Volume"), kSystemLevels[6]);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kShellOverridesKey, u"SavedVolume"), kSystemLevels[6]);
  DWORD wave = 0;
  waveOutGetVolume(nullptr, &wave);
  EXPECT_EQ(wave, kSystemLevels[6]);
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(window_); }));
  // The 100 ms below three seconds allow for timer and clock granularity. The upper bound is the
  // ten seconds of WaitFor above.
  EXPECT_GE(std::chrono::steady_clock::now() - pressed, std::chrono::milliseconds(2900));
}

TEST_F(VolumeWindowTest, DisplayWithoutKeyChangesNothingAndASecondKeepsTheMode) {
  Post(display_, 0, 0);
  EXPECT_TRUE(IsWindowVisible(window_));
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kVolumeKey, u"Volume"), kSystemLevels[5]);
  Post(display_, 1, VK_F7);  // the mode is ignored while shown
  // Request 1 means the ringer. Had the window switched to it, the key would have stepped the
  // ringer and left this value at level 5.
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kVolumeKey, u"Volume"), kSystemLevels[4]);
  // From level 4 the up arrow goes to 5 and VK_F6 to 6, so both must have worked for the value
  // checked below.
  Post(WM_KEYDOWN, VK_UP, 0);
  Post(WM_KEYDOWN, VK_F6, 0);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kVolumeKey, u"Volume"), kSystemLevels[6]);
}

TEST_F(VolumeWindowTest, VolumeKeyInVibrateRestoresNormalModeAndTheSavedVolumeFirst) {
  // Only the current volume goes to 0; the saved one keeps level 5 from SetUp, and that is what
  // has to come back.
  SetSystemVolume(0);
  waveOutSetVolume(nullptr, 0);
  SetSoundMode(kSoundModeVibrate);
  Post(display_, 0, VK_VOLUME_DOWN);
  EXPECT_EQ(GetSoundMode(), kSoundModeNormal);
  // The level shown in vibrate mode is 0: down from there changes no volume, the saved one is back.
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kVolumeKey, u"Volume"), kSystemLevels[5]);
}

TEST_F(VolumeWindowTest, CallModeStepsTheRingerInFiveSteps) {
  // Level 2 of the ringer's five steps, so one step up is level 3. The system volume must stay at
  // 5.
  SetRingerVolume(kRingerLevels[2]);
  SetSavedRingerVolume(kRingerLevels[2]);
  Post(display_, kModeCall, VK_VOLUME_UP);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kVolumeKey, u"Ringer"), kRingerLevels[3]);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kVolumeKey, u"Volume"), kSystemLevels[5]);
}

}  // namespace

namespace {

// A failed read gives a marker text, so that a missing value is not confused with an empty one.
std::u16string ReadText(const WCHAR* key, const WCHAR* value) {
  WCHAR text[MAX_PATH] = {};
  if (FAILED(RegistryGetString(HKEY_CURRENT_USER, key, value, text, MAX_PATH))) return u"(missing)";
  return text;
}

// The places of the system pictures on this screen, as a person finds them.
class VolumeWindowPenTest : public VolumeWindowTest {
 protected:
  void SetUp() override {
    VolumeWindowTest::SetUp();
    const HDC screen = GetDC(nullptr);
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    width_ = GetSystemMetrics(SM_CXSCREEN);
    height_ = GetSystemMetrics(SM_CYSCREEN);
    button_ = {Scaled(100), Scaled(30)};
    sliderTop_ = Scaled(26);
    // The slider ends a scaled 3 pixels above the two stacked buttons. At 96 dpi on a screen 320
    // high that is 320 - 60 - 3 = 257.
    sliderBottom_ = height_ - 2 * button_.cy - (3 * dpi_ + 48) / 96;
    HKEY key = nullptr;
    DWORD disposition = 0;
    RegCreateKeyEx(HKEY_CURRENT_USER, kRingToneKey, 0, nullptr, 0, 0, nullptr, &key, &disposition);
    const std::u16string tone = u"\\Windows\\ring.wav";
    // The size is in bytes and includes the closing null: 17 characters plus one, two bytes each,
    // make 36.
    RegSetValueEx(key, u"Sound", 0, REG_SZ, reinterpret_cast<const BYTE*>(tone.c_str()),
                  static_cast<DWORD>((tone.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
    // Shows the window in system mode without changing a volume, so the pen tests begin with ten
    // steps on the slider.
    Post(display_, 0, 0);
    ASSERT_TRUE(IsWindowVisible(window_));
  }
  // Adding 48, half of 96, rounds to the nearest pixel: 26 at 128 dpi gives 35, where plain
  // division would give 34.
  int Scaled(int length) const { return (length * dpi_ + 48) / 96; }
  POINT Vibrate() const { return {width_ / 2, height_ - 2 * button_.cy + button_.cy / 2}; }
  POINT Silent() const { return {width_ / 2, height_ - button_.cy / 2}; }
  // Near the right edge at half height, clear of the slider and buttons, which are centred.
  POINT Outside() const { return {width_ - 2, height_ / 2}; }
  // The pen's place on the slider for `level`, in the middle of its band.
  POINT SliderAt(int level, int steps = 10) const {
    // With the slider from 26 to 257 and ten steps a band is 23.1 pixels. Level 8 lies two bands
    // down, at 26 + 57 = 83, which the window turns back into 10 - 2 = 8.
    const double band = static_cast<double>(sliderBottom_ - sliderTop_) / steps;
    return {width_ / 2, sliderTop_ + static_cast<int>(band * (steps - level) + band / 2)};
  }
  void Down(POINT p) { Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y)); }
  void Move(POINT p) { Post(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y)); }
  // The button flag is gone here, as the pen has already left the screen when the message arrives.
  void Up(POINT p) { Post(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y)); }
  void Tap(POINT p) {
    Down(p);
    Up(p);
  }
  DWORD Volume() const { return ReadDword(HKEY_CURRENT_USER, kVolumeKey, u"Volume"); }

  int dpi_ = 96;
  int width_ = 0;
  int height_ = 0;
  SIZE button_{};
  int sliderTop_ = 0;
  int sliderBottom_ = 0;
};

TEST_F(VolumeWindowPenTest, VibrateAndSilentSwapModeToneAndVolumeAndASecondTapRestores) {
  Tap(Vibrate());
  EXPECT_EQ(GetSoundMode(), kSoundModeVibrate);
  EXPECT_EQ(ReadText(kRingToneKey, u"Sound"), u"*vibrate*");
  EXPECT_EQ(ReadText(kRingToneKey, u"SavedSound"), u"\\Windows\\ring.wav");
  EXPECT_EQ(Volume(), 0u);

  Tap(Silent());
  EXPECT_EQ(GetSoundMode(), kSoundModeSilent);
  EXPECT_EQ(ReadText(kRingToneKey, u"Sound"), u"*none*");
  // Going straight from vibrate to silent must not save "*vibrate*" as the tone, or the next tap
  // would restore that instead of the file.
  EXPECT_EQ(ReadText(kRingToneKey, u"SavedSound"), u"\\Windows\\ring.wav");

  Tap(Silent());
  EXPECT_EQ(GetSoundMode(), kSoundModeNormal);
  EXPECT_EQ(ReadText(kRingToneKey, u"Sound"), u"\\Windows\\ring.wav");
  EXPECT_EQ(Volume(), kSystemLevels[5]);
  DWORD wave = 0;
  waveOutGetVolume(nullptr, &wave);
  EXPECT_EQ(wave, kSystemLevels[5]);
  EXPECT_TRUE(IsWindowVisible(window_));
}

TEST_F(VolumeWindowPenTest, SliderTapSetsAtOnceAndADragAppliesOnRelease) {
  Down(SliderAt(8));
  EXPECT_EQ(Volume(), kSystemLevels[8]) << "the level under the pen is set as it goes down";
  Move(SliderAt(2));
  EXPECT_EQ(Volume(), kSystemLevels[8]) << "while dragging only the pending level changes";
  Up(SliderAt(2));
  EXPECT_EQ(Volume(), kSystemLevels[2]);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kShellOverridesKey, u"SavedVolume"), kSystemLevels[2]);
  Tap(SliderAt(10));
  EXPECT_EQ(Volume(), kSystemLevels[10]);
  Tap(SliderAt(0));
  EXPECT_EQ(Volume(), kSystemLevels[0]);
}

TEST_F(VolumeWindowPenTest, DragFromTheSliderEndingOffItStillApplies) {
  Down(SliderAt(3));
  Move(SliderAt(7));
  Up(Outside());
  // The level comes from the last move, not from the place of release. On a 240 by 320 screen at
  // 96 dpi the height of Outside would mean level 5.
  EXPECT_EQ(Volume(), kSystemLevels[7]);
  EXPECT_TRUE(IsWindowVisible(window_));
}

TEST_F(VolumeWindowPenTest, PressOnAButtonAndReleaseOutsideDoesNothingATapOutsideHides) {
  Down(Vibrate());
  Up(Outside());
  EXPECT_EQ(GetSoundMode(), kSoundModeNormal);
  EXPECT_EQ(Volume(), kSystemLevels[5]);
  // The release outside does not hide the window, because the press began on a button. Only the
  // full tap below does.
  EXPECT_TRUE(IsWindowVisible(window_));
  Tap(Outside());
  EXPECT_FALSE(IsWindowVisible(window_));
}

TEST_F(VolumeWindowPenTest, ArrowSwitchesToTheRingerWhenThePhoneIsThere) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  RegCreateKeyEx(HKEY_CURRENT_USER, kRingCategoryKey, 0, nullptr, 0, 0, nullptr, &key, &disposition);
  RegCloseKey(key);
  SetRingerVolume(kRingerLevels[1]);
  SetSavedRingerVolume(kRingerLevels[1]);
  // The middle of the arrow, which sits in the top left corner in system mode.
  Tap({Scaled(26) / 2, Scaled(26) / 2});
  // The ringer has five steps, so the bands are twice as high as in system mode.
  Tap(SliderAt(4, 5));
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kVolumeKey, u"Ringer"), kRingerLevels[4]);
  // InitVol holds the level's number, while Ringer above holds the volume that belongs to it.
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, kRingCategoryKey, u"InitVol"), 4u);
  EXPECT_EQ(Volume(), kSystemLevels[5]);
}

}  // namespace
