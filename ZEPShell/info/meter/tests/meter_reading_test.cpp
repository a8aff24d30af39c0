/*
 * Checks how raw figures become what a meter shows: its lines of text, its percent and whether it
 * is charging. The figures are handed to ReadMeter in a struct, so those tests need no battery,
 * card or radio. The signal strength is the exception: it is written to the registry and read back
 * from there. The remaining tests cover the folder a storage device stands for and the description
 * and event of each kind.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/registry/registry.h"
#include "info/meter/meter_kinds.h"
#include "info/meter/meter_reading.h"

namespace {

// Memory figures are in bytes and a DWORD, so totals have to stay below 4096 of these; the 64 used
// here fit easily.
constexpr DWORD kMB = 1048576;

// One row of input and expected output. The display choice matters to the storage kind, and the
// other kinds carry 1 in that place.
struct Case {
  const char* name;
  std::int32_t kind;
  std::int32_t style;
  std::int32_t display;
  MeterFigures figures;
  const char16_t* line1;
  const char16_t* line2;
  std::int32_t percent;
  bool charging;
};

// Levels -1, -2 and -3 stand for charging, no battery and unknown, and are shown as words. The
// figures not named keep their defaults.
MeterFigures Battery(int level) { return MeterFigures{.batteryLevel = level}; }
MeterFigures Memory(DWORD available, DWORD total) {
  return MeterFigures{.availPhysBytes = available, .totalPhysBytes = total};
}
// Storage is given in megabytes with fractions, unlike memory, which is given in bytes.
MeterFigures Disk(double freeMB, double totalMB) { return MeterFigures{.freeMB = freeMB, .totalMB = totalMB}; }
// Mode 0 lets the volume through; in modes 1 and 2 the meter reads 0% however high the volume is.
MeterFigures Sound(int mode, DWORD volume) { return MeterFigures{.soundMode = mode, .volume = volume}; }

TEST(MeterReading, EachKindShowsItsFigureInEachStyle) {
  // Percents drop their fraction: 24.5 of 64 is 38.28 and gives 38, and 89.7 of 120 is 74.75 and
  // gives 74. Storage counts the used part only when the used display is chosen, otherwise the
  // free part. A total of zero gives 0% instead of a division by zero.
  const Case cases[] = {
      {"battery level", kMeterBattery, kMeterEnhanced, 1, Battery(57), u"57%", u"", 57, false},
      {"backup level", kMeterBackupBattery, kMeterZep1, 1, Battery(3), u"3%", u"", 3, false},
      {"charging", kMeterBattery, kMeterEnhanced, 1, Battery(-1), u"Charging", u"", 100, true},
      {"charging skin", kMeterBattery, kMeterPocketPlus, 1, Battery(-1), u"CHARG", u"", 100, true},
      {"no battery", kMeterBattery, kMeterZep1, 1, Battery(-2), u"None", u"", 0, false},
      {"unknown battery", kMeterBackupBattery, kMeterEnhanced, 1, Battery(-3), u"Unknown", u"", 0, false},
      {"memory zep1", kMeterMemory, kMeterZep1, 1, Memory(24 * kMB + kMB / 2, 64 * kMB), u"24.5M Free",
       u"64.0M Total", 38, false},
      {"memory skin", kMeterMemory, kMeterPocketPlus, 1, Memory(24 * kMB + kMB / 2, 64 * kMB), u"24.5M", u"", 38,
       false},
      {"memory enhanced", kMeterMemory, kMeterEnhanced, 1, Memory(24 * kMB + kMB / 2, 64 * kMB), u"", u"", 38, false},
      {"memory of nothing", kMeterMemory, kMeterZep1, 1, Memory(5 * kMB, 0), u"5.0M Free", u"0.0M Total", 0, false},
      {"storage used", kMeterStorage, kMeterZep1, 0, Disk(30.3, 120.0), u"89.7M Used", u"", 74, false},
      {"storage free", kMeterStorage, kMeterEnhanced, 1, Disk(30.3, 120.0), u"30.3M Free", u"", 25, false},
      {"storage total", kMeterStorage, kMeterEnhanced, 2, Disk(30.3, 120.0), u"120.0M Total", u"", 25, false},
      {"storage percent", kMeterStorage, kMeterZep1, 3, Disk(30.3, 120.0), u"25%", u"", 25, false},
      {"storage skin", kMeterStorage, kMeterPocketPlus, 0, Disk(30.3, 120.0), u"89.7M", u"", 74, false},
      {"storage other display", kMeterStorage, kMeterZep1, 9, Disk(30.3, 120.0), u"30.3M Free", u"", 25, false},
      {"card not inserted", kMeterStorage, kMeterZep1, 1, Disk(0, 0), u"0.0M Free", u"", 0, false},
      {"card not inserted, used", kMeterStorage, kMeterZep1, 0, Disk(0, 0), u"0.0M Used", u"", 0, false},
      {"signal", kMeterSignal, kMeterEnhanced, 1, MeterFigures{.signalStrength = 64}, u"64%", u"", 64, false},
      {"volume", kMeterVolume, kMeterZep1, 1, Sound(0, 0x80000000u), u"50%", u"", 50, false},
      {"full ringer", kMeterRinger, kMeterZep1, 1, Sound(0, 0xFFFFFFFFu), u"100%", u"", 100, false},
      {"volume on vibrate", kMeterVolume, kMeterZep1, 1, Sound(1, 0xFFFFFFFFu), u"0%", u"", 0, false},
      {"ringer on silent", kMeterRinger, kMeterEnhanced, 1, Sound(2, 0xFFFFFFFFu), u"0%", u"", 0, false},
      {"kind from nowhere", 7, kMeterZep1, 1, Battery(57), u"", u"", 0, false},
      {"negative kind", -1, kMeterZep1, 1, Battery(57), u"", u"", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the text and the percent come from this one call, so they can't stem from different
    // figures.
    const MeterReading reading = ReadMeter(c.kind, c.style, c.display, c.figures);
    EXPECT_EQ(reading.line1, c.line1);
    EXPECT_EQ(reading.line2, c.line2);
    EXPECT_EQ(reading.percent, c.percent);
    EXPECT_EQ(reading.charging, c.charging);
  }
}

// Only the percent, which sizes the bar, is held between 0 and 100; the text keeps the figure as
// it came. With 200 free of 100 the used space is -100.0M in the text and 0 in the percent.
TEST(MeterReading, PercentsOutsideTheRangeAreClamped) {
  const Case cases[] = {
      {"battery above", kMeterBattery, kMeterEnhanced, 1, Battery(140), u"140%", u"", 100, false},
      {"battery below", kMeterBattery, kMeterEnhanced, 1, Battery(-9), u"-9%", u"", 0, false},
      {"signal above", kMeterSignal, kMeterEnhanced, 1, MeterFigures{.signalStrength = 250}, u"250%", u"", 100, false},
      {"signal below", kMeterSignal, kMeterEnhanced, 1, MeterFigures{.signalStrength = -5}, u"-5%", u"", 0, false},
      {"more free than total", kMeterStorage, kMeterEnhanced, 3, Disk(200, 100), u"200%", u"", 100, false},
      {"more free than total, used", kMeterStorage, kMeterEnhanced, 0, Disk(200, 100), u"-100.0M Used", u"", 0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeterReading reading = ReadMeter(c.kind, c.style, c.display, c.figures);
    EXPECT_EQ(reading.line1, c.line1);
    EXPECT_EQ(reading.percent, c.percent);
  }
}

// A plain name gets a leading backslash and a name that has one stays as it is. An empty name
// stays empty, so it isn't taken for the root folder.
TEST(MeterReading, StorageDeviceNamesTheFolderMeasured) {
  EXPECT_EQ(StorageFolderOf(u"My Device"), u"\\");
  EXPECT_EQ(StorageFolderOf(u"\\"), u"\\");
  EXPECT_EQ(StorageFolderOf(u"Storage Card"), u"\\Storage Card");
  EXPECT_EQ(StorageFolderOf(u"\\SD"), u"\\SD");
  EXPECT_EQ(StorageFolderOf(u""), u"");
}

// Bit 0x10 of the status means that the radio is off: 0x11 has it and gives 0, while 0x2F has
// other bits set but not this one, so the stored strength comes through.
TEST(MeterReading, SignalIsZeroWhileTheRadioIsOff) {
  const struct {
    const char* name;
    bool write;
    int status;
    int strength;
    int expected;
  } cases[] = {
      {"radio on", true, 0x01, 72, 72},
      {"radio off", true, 0x11, 72, 0},
      {"other bits", true, 0x2F, 35, 35},
      {"nothing stored", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRegistry registry;
    registry.root = HKEY_LOCAL_MACHINE;
    // Each case starts without the key, so the one that stores nothing can't see the values of the
    // case before it.
    registry.DeleteKey(u"System\\State\\Phone");
    if (c.write) {
      // The key has just been deleted, so this open has to create it.
      ASSERT_TRUE(registry.Open(u"System\\State\\Phone", true));
      registry.WriteDWORD(u"Status", c.status);
      registry.WriteDWORD(u"Signal Strength", c.strength);
    }
    EXPECT_EQ(ReadSignalStrength(), c.expected);
  }
}

// Item files store the kind as a number, so the table uses plain numbers and a renumbered kind
// would show up here. Kinds 0 and 1 share an event, as do 2 and 3. A kind outside the range has an
// empty description and the event -1.
TEST(MeterKinds, DescriptionsAndEventsByKind) {
  const struct {
    std::int32_t kind;
    const char16_t* description;
    int event;
  } cases[] = {
      {0, u"Battery", 16},       {1, u"Backup Battery", 16},        {2, u"Memory", 19},
      {3, u"Storage Space", 19}, {4, u"Phone Signal Strength", 18}, {5, u"Volume Level", 29},
      {6, u"Phone Volume Level", 14}, {7, u"", -1},                 {-1, u"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(MeterKindDescription(c.kind), c.description);
    EXPECT_EQ(MeterKindEvent(c.kind), c.event);
  }
}

}  // namespace
