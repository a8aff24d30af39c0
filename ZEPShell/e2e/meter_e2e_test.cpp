#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "own_theme.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;

const std::string kDesktop = kTheme + "Page_Desktop\\";
const std::string kPhoneKey = "HKLM\\System\\State\\Phone";
const std::string kVolumeKey = "HKCU\\ControlPanel\\Volume";
const std::string kOverridesKey = "HKCU\\ControlPanel\\Notifications\\ShellOverrides";

constexpr COLORREF kWallpaper = RGB(96, 96, 96);
constexpr COLORREF kBack = RGB(40, 40, 40);
constexpr COLORREF kBar = RGB(0, 200, 0);
constexpr COLORREF kCharge = RGB(0, 200, 200);
constexpr int kWidth = 100;
constexpr int kHeight = 14;
constexpr int kTaskBar = 26;

// An Enhanced meter's ".item" file: the background, bar and charging pictures of the theme, its
// text, when it has a rectangle, in white bold Tahoma 8.
struct MeterRecord {
  int left = 0, top = 0;
  std::uint32_t kind = 0;
  RECT text{0, 0, 0, 0};
  std::string device = "\\";
  std::uint32_t display = 1;
  std::uint32_t direction = 0;
  bool opposite = false;
};

Bytes MeterItem(const MeterRecord& m) {
  const auto at = [](int v) { return Int32(static_cast<std::uint32_t>(v)); };
  const Bytes payload = Concat({
      at(m.left), at(m.top), at(m.left), at(m.top), Int32(0),
      Int32(1), Int32(m.kind), WireString("[Path]\\back.bmp"), WireString("[Path]\\bar.bmp"), WireString(m.device),
      Int32(2), Int32(8), Int32(1), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"),
      at(m.text.left), at(m.text.top), at(m.text.right), at(m.text.bottom),
      Int32(m.direction), WireString("[Path]\\charge.bmp"), Int32(m.display), Byte(m.opposite ? 1 : 0),
  });
  return Concat({Int32(5), Framed(payload)});
}

Bytes Picture(COLORREF colour) { return SolidBitmapFile(kWidth, kHeight, colour); }

enum Slot {
  kBattery, kBackup, kSignal, kRinger, kCard, kBatteryText, kSignalText, kVolume, kOpposite, kVertical,
  kVerticalOpposite, kSlots
};
const MeterRecord kMeters[kSlots] = {
    {.left = 10, .top = 10, .kind = 0},
    {.left = 10, .top = 40, .kind = 1},
    {.left = 10, .top = 70, .kind = 4},
    {.left = 10, .top = 100, .kind = 6},
    {.left = 10, .top = 130, .kind = 3, .device = "SD", .display = 0},
    {.left = 200, .top = 10, .kind = 0, .text = {0, 0, kWidth, kHeight}},
    {.left = 200, .top = 40, .kind = 4, .text = {0, 0, kWidth, kHeight}},
    {.left = 200, .top = 70, .kind = 5},
    {.left = 200, .top = 100, .kind = 0, .opposite = true},
    {.left = 200, .top = 130, .kind = 0, .direction = 1},
    {.left = 330, .top = 130, .kind = 0, .direction = 1, .opposite = true},
};

class MeterEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    RemoveDefaultThemeFiles();
    PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
    PutFile(kDesktop + "page.dat", PageFile({.wallpaperColour = kWallpaper}));
    PutFile(kTheme + "back.bmp", Picture(kBack));
    PutFile(kTheme + "bar.bmp", Picture(kBar));
    PutFile(kTheme + "charge.bmp", Picture(kCharge));
    for (int slot = 0; slot < kSlots; ++slot) PutFile(kDesktop + std::to_string(slot) + ".item", MeterItem(kMeters[slot]));
  }
  void TearDown() override {
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }

  // Starts the desktop and finds where the page's top left lands on screen: below the task bar,
  // the first meter's top left pixel is the first of a meter's colours.
  void Start() {
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
    ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
      for (int y = kTaskBar; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
          if (Near(shot.At(x, y), kBack) || Near(shot.At(x, y), kBar)) {
            origin = POINT{x - kMeters[kBattery].left, y - kMeters[kBattery].top};
            return true;
          }
      return false;
    }));
  }

  POINT TopLeft(Slot slot) const { return POINT{origin.x + kMeters[slot].left, origin.y + kMeters[slot].top}; }

  // The columns of `colour` from the meter's left edge on its middle row.
  int Filled(const Image& shot, Slot slot, COLORREF colour) const {
    const POINT at = TopLeft(slot);
    int x = 0;
    while (x < kWidth && Near(shot.At(at.x + x, at.y + kHeight / 2), colour)) ++x;
    return x;
  }

  // Waits until the meter's bar is `columns` long in `colour`, the rest its background.
  ::testing::AssertionResult BarIs(Slot slot, int columns, COLORREF colour = kBar) {
    int seen = -1;
    int rest = -1;
    const bool ok = device.ScreenShows([&](const Image& shot) {
      seen = Filled(shot, slot, colour);
      const POINT at = TopLeft(slot);
      rest = 0;
      for (int x = seen; x < kWidth; ++x) rest += Near(shot.At(at.x + x, at.y + kHeight / 2), kBack) ? 1 : 0;
      return seen == columns && rest == kWidth - columns;
    }, std::chrono::seconds(15));
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "meter " << slot << ": " << seen << " columns filled, " << rest
                                         << " of the rest background; expected " << columns;
  }

  // The pixels of a meter's rectangle.
  std::vector<COLORREF> Pixels(const Image& shot, Slot slot) const {
    std::vector<COLORREF> out;
    const POINT at = TopLeft(slot);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) out.push_back(shot.At(at.x + x, at.y + y));
    return out;
  }

  HeadlessDevice device{{.width = 480, .height = 640, .dpi = 96}};
  CectlResult shell;
  POINT origin{0, 0};
};

TEST_F(MeterEndToEnd, MetersFollowTheDevicesBatteriesSignalAndVolumes) {
  ASSERT_EQ(Cectl({"battery", "40"}).code, 0);
  ASSERT_EQ(Cectl({"battery", "backup", "70"}).code, 0);
  ASSERT_TRUE(device.RegSet(kPhoneKey, "Status", "REG_DWORD", "1"));
  ASSERT_TRUE(device.RegSet(kPhoneKey, "Signal Strength", "REG_DWORD", "40"));
  ASSERT_TRUE(device.RegSet(kOverridesKey, "Mode", "REG_DWORD", "0"));
  ASSERT_TRUE(device.RegSet(kVolumeKey, "Ringer", "REG_DWORD", "2147483648"));
  ASSERT_TRUE(device.RegSet(kVolumeKey, "Volume", "REG_DWORD", "1073741824"));
  ASSERT_EQ(Cectl({"card", "insert", "SD", "8M"}).code, 0);
  ASSERT_NO_FATAL_FAILURE(Start());

  EXPECT_TRUE(BarIs(kBattery, 40));
  EXPECT_TRUE(BarIs(kBackup, 70));
  EXPECT_TRUE(BarIs(kSignal, 40));
  EXPECT_TRUE(BarIs(kRinger, 50));
  EXPECT_TRUE(BarIs(kVolume, 25));
  // 40% of the battery from the right, from the bottom (5 of 14 rows) and from the top.
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    const POINT right = TopLeft(kOpposite);
    int columns = 0;
    while (columns < kWidth && Near(shot.At(right.x + kWidth - 1 - columns, right.y + kHeight / 2), kBar)) ++columns;
    const auto rows = [&](Slot slot, bool fromTop) {
      const POINT at = TopLeft(slot);
      int n = 0;
      while (n < kHeight && Near(shot.At(at.x + kWidth / 2, fromTop ? at.y + n : at.y + kHeight - 1 - n), kBar)) ++n;
      return n;
    };
    return columns == 40 && Near(shot.At(right.x + kWidth - 41, right.y + kHeight / 2), kBack) &&
           rows(kVertical, false) == 5 && rows(kVerticalOpposite, true) == 5 &&
           Near(shot.At(TopLeft(kVertical).x + kWidth / 2, TopLeft(kVertical).y), kBack);
  }));
  // The empty card: nothing of it used.
  EXPECT_TRUE(BarIs(kCard, 0));

  // "40%" over the battery's bar and over the signal's: the same text on the same bar.
  Image shot = device.Screenshot();
  const auto battery40 = Pixels(shot, kBatteryText);
  EXPECT_TRUE(battery40 == Pixels(shot, kSignalText));
  EXPECT_GT(std::count_if(battery40.begin(), battery40.end(), [](COLORREF c) { return Near(c, RGB(255, 255, 255)); }), 10);

  // On the charger: a full bar from the charging picture (its first column never shows) and another
  // text than the signal's.
  ASSERT_EQ(Cectl({"battery", "charging"}).code, 0);
  EXPECT_TRUE(BarIs(kBattery, kWidth - 1, kCharge));
  shot = device.Screenshot();
  EXPECT_TRUE(Pixels(shot, kBatteryText) != Pixels(shot, kSignalText));

  // No battery, and an unknown one: no bar.
  ASSERT_EQ(Cectl({"battery", "none"}).code, 0);
  EXPECT_TRUE(BarIs(kBattery, 0));
  ASSERT_EQ(Cectl({"battery", "63"}).code, 0);
  EXPECT_TRUE(BarIs(kBattery, 63));
  ASSERT_EQ(Cectl({"battery", "unknown"}).code, 0);
  EXPECT_TRUE(BarIs(kBattery, 0));
  ASSERT_EQ(Cectl({"battery", "backup", "15"}).code, 0);
  EXPECT_TRUE(BarIs(kBackup, 15));

  // The signal: a new strength, then the radio off.
  ASSERT_TRUE(device.RegSet(kPhoneKey, "Signal Strength", "REG_DWORD", "85"));
  EXPECT_TRUE(BarIs(kSignal, 85));
  ASSERT_TRUE(device.RegSet(kPhoneKey, "Status", "REG_DWORD", "17"));
  EXPECT_TRUE(BarIs(kSignal, 0));

  // The ringer: a new volume, then on vibrate (the mode set first, the volume change tells).
  ASSERT_TRUE(device.RegSet(kVolumeKey, "Ringer", "REG_DWORD", "3221225472"));
  EXPECT_TRUE(BarIs(kRinger, 75));
  ASSERT_TRUE(device.RegSet(kOverridesKey, "Mode", "REG_DWORD", "1"));
  ASSERT_TRUE(device.RegSet(kVolumeKey, "Ringer", "REG_DWORD", "4294967295"));
  EXPECT_TRUE(BarIs(kRinger, 0));
  ASSERT_TRUE(device.RegSet(kOverridesKey, "Mode", "REG_DWORD", "0"));
  ASSERT_TRUE(device.RegSet(kVolumeKey, "Ringer", "REG_DWORD", "2147483648"));
  EXPECT_TRUE(BarIs(kRinger, 50));

  // The system volume: silent, then back to normal; each time the volume change tells.
  ASSERT_TRUE(device.RegSet(kOverridesKey, "Mode", "REG_DWORD", "2"));
  ASSERT_TRUE(device.RegSet(kVolumeKey, "Volume", "REG_DWORD", "3221225472"));
  EXPECT_TRUE(BarIs(kVolume, 0));
  ASSERT_TRUE(device.RegSet(kOverridesKey, "Mode", "REG_DWORD", "0"));
  ASSERT_TRUE(device.RegSet(kVolumeKey, "Volume", "REG_DWORD", "2147483648"));
  EXPECT_TRUE(BarIs(kVolume, 50));
}

class StorageMeterEndToEnd : public MeterEndToEnd {};

enum StorageSlot { kUsed, kFree, kTotal, kPercentFree, kMemory, kSignalAt75, kStorageSlots };
const MeterRecord kStorageMeters[kStorageSlots] = {
    {.left = 10, .top = 10, .kind = 3, .device = "SD", .display = 0},
    {.left = 10, .top = 40, .kind = 3, .device = "SD", .display = 1},
    {.left = 10, .top = 70, .kind = 3, .device = "SD", .display = 2},
    {.left = 10, .top = 100, .kind = 3, .text = {0, 0, kWidth, kHeight}, .device = "\\SD", .display = 3},
    {.left = 10, .top = 130, .kind = 2},
    {.left = 200, .top = 10, .kind = 4, .text = {0, 0, kWidth, kHeight}},
};

TEST_F(StorageMeterEndToEnd, CardAndMemoryMetersFollowTheMainTimersTick) {
  // These meters take the places of the battery test's first six, with other kinds.
  for (int slot = 0; slot < kSlots; ++slot) std::filesystem::remove(HostPath(kDesktop + std::to_string(slot) + ".item"));
  for (int slot = 0; slot < kStorageSlots; ++slot)
    PutFile(kDesktop + std::to_string(slot) + ".item", MeterItem(kStorageMeters[slot]));
  // An 8 MB card with 2 MB on it; a quarter of the memory free.
  ASSERT_EQ(Cectl({"card", "insert", "SD", "8M"}).code, 0);
  PutFile("\\SD\\fill.bin", Bytes(2 * 1024 * 1024, 0x5A));
  ASSERT_EQ(Cectl({"memory", "32M"}).code, 0);
  ASSERT_TRUE(device.RegSet(kPhoneKey, "Status", "REG_DWORD", "1"));
  ASSERT_TRUE(device.RegSet(kPhoneKey, "Signal Strength", "REG_DWORD", "75"));
  ASSERT_NO_FATAL_FAILURE(Start());

  EXPECT_TRUE(BarIs(static_cast<Slot>(kUsed), 25));
  EXPECT_TRUE(BarIs(static_cast<Slot>(kFree), 75));
  EXPECT_TRUE(BarIs(static_cast<Slot>(kTotal), 75));
  EXPECT_TRUE(BarIs(static_cast<Slot>(kMemory), 25));
  // "75%" of the free space reads as the signal's "75%" over the same bar.
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Pixels(shot, static_cast<Slot>(kPercentFree)) == Pixels(shot, static_cast<Slot>(kSignalAt75));
  }));

  // Three quarters of the memory free and the card out: both show at the main window's next tick.
  ASSERT_EQ(Cectl({"memory", "96M"}).code, 0);
  ASSERT_EQ(Cectl({"card", "remove", "SD"}).code, 0);
  int seen = -1;
  const auto memoryShows = [&](const Image& shot) {
    return (seen = Filled(shot, static_cast<Slot>(kMemory), kBar)) == 75;
  };
  EXPECT_TRUE(device.ScreenShows(memoryShows, std::chrono::seconds(45))) << seen;
  EXPECT_TRUE(BarIs(static_cast<Slot>(kUsed), 0));
  EXPECT_TRUE(BarIs(static_cast<Slot>(kFree), 0));
  // Its "0%" stands over an empty bar.
  EXPECT_EQ(Filled(device.Screenshot(), static_cast<Slot>(kPercentFree), kBar), 0);
}

}  // namespace
