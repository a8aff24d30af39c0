/*
 * Checks the orientation functions against the real display and registry. Each test starts at 0
 * degrees with the rotation key present, and the display is turned back afterwards. Tests turn the
 * display directly to imitate another program, and put marker values in the registry to tell
 * whether SetDisplayOrientation wrote there.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "foundation/registry/registry.h"
#include "foundation/system/display.h"

namespace {

constexpr const WCHAR* kRotationKey = u"System\\GDI\\Rotation";
// Neither an angle nor a landscape flag, so finding it again proves that nothing was written.
constexpr int kUntouched = 12345;

class DisplayTest : public ::testing::Test {
 protected:
  // The key exists on a device as it comes from its maker.
  void SetUp() override {
    Rotate(DMDO_0);
    CRegistry registry;
    registry.root = HKEY_LOCAL_MACHINE;
    // Creates the key when it is absent, as after the test that deletes it.
    ASSERT_TRUE(registry.Open(kRotationKey, true));
  }
  void TearDown() override { Rotate(DMDO_0); }

  // Turns the display without the registry, as another program might.
  static void Rotate(DWORD orientation) {
    DEVMODE mode{};
    mode.dmSize = sizeof(mode);
    mode.dmFields = DM_DISPLAYORIENTATION;
    mode.dmDisplayOrientation = orientation;
    // Stops the helper when the platform refuses the turn, so that a failed setup is reported
    // where it happens.
    ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_SUCCESSFUL);
  }

  static void MarkRegistry() {
    CRegistry registry;
    registry.root = HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(registry.Open(kRotationKey));
    registry.WriteDWORD(u"Angle", kUntouched);
    registry.WriteDWORD(u"LandscapeMode", kUntouched);
  }

  struct Stored {
    // -1 stands for a value that could not be read; it matches no expected angle or flag.
    int angle = -1;
    int landscape = -1;
  };
  static Stored ReadRegistry() {
    Stored stored;
    CRegistry registry;
    registry.root = HKEY_LOCAL_MACHINE;
    registry.Open(kRotationKey);
    registry.ReadDWORDDef(u"Angle", stored.angle, -1);
    registry.ReadDWORDDef(u"LandscapeMode", stored.landscape, -1);
    return stored;
  }
};

TEST_F(DisplayTest, EachOrientationRotatesAndStoresItsAngle) {
  struct Case {
    int index;
    int angle;
    int landscape;
  };
  // Starting from 0, each case differs from the one before. SetDisplayOrientation therefore never
  // takes its early return, and 0 is tested last as a real turn back.
  for (const Case c : {Case{1, 90, 1}, Case{3, 270, 1}, Case{2, 180, 0}, Case{0, 0, 0}}) {
    MarkRegistry();
    SetDisplayOrientation(c.index);
    EXPECT_EQ(GetDisplayOrientation(), c.index);
    const Stored stored = ReadRegistry();
    EXPECT_EQ(stored.angle, c.angle) << c.index;
    EXPECT_EQ(stored.landscape, c.landscape) << c.index;
  }
}

TEST_F(DisplayTest, ReadsTheOrientationThatThePlatformReports) {
  Rotate(DMDO_270);
  EXPECT_EQ(GetDisplayOrientation(), 3);
  Rotate(DMDO_180);
  EXPECT_EQ(GetDisplayOrientation(), 2);
}

TEST_F(DisplayTest, TheCurrentOrientationWritesNothing) {
  Rotate(DMDO_90);
  MarkRegistry();
  // The display was turned without the registry, so index 1 is already current and the markers
  // must survive.
  SetDisplayOrientation(1);
  const Stored stored = ReadRegistry();
  EXPECT_EQ(stored.angle, kUntouched);
  EXPECT_EQ(stored.landscape, kUntouched);
}

TEST_F(DisplayTest, AnUnknownIndexMeansTheNaturalOrientation) {
  Rotate(DMDO_90);
  MarkRegistry();
  // 7 is outside 0 to 3: the display goes from 90 back to 0 degrees, and angle 0 is stored.
  SetDisplayOrientation(7);
  EXPECT_EQ(GetDisplayOrientation(), 0);
  Stored stored = ReadRegistry();
  EXPECT_EQ(stored.angle, 0);
  EXPECT_EQ(stored.landscape, 0);
  // Not equal to the current index 0, so the values are written again.
  MarkRegistry();
  SetDisplayOrientation(-1);
  stored = ReadRegistry();
  EXPECT_EQ(stored.angle, 0);
  EXPECT_EQ(stored.landscape, 0);
}

TEST_F(DisplayTest, WithoutTheRotationKeyTheDisplayTurnsAndNoKeyIsMade) {
  // SetUp has just made the key, so the deletion must succeed; otherwise the test would not run
  // without it.
  ASSERT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, kRotationKey), ERROR_SUCCESS);
  SetDisplayOrientation(1);
  EXPECT_EQ(GetDisplayOrientation(), 1);
  CRegistry registry;
  registry.root = HKEY_LOCAL_MACHINE;
  EXPECT_FALSE(registry.KeyExists(kRotationKey));
}

TEST_F(DisplayTest, ScreenSidesSwapWithRotation) {
  const int width = GetScreenWidth();
  const int height = GetScreenHeight();
  ASSERT_GT(width, 0);
  ASSERT_GT(height, width);  // the device starts in portrait
  // A quarter turn swaps width and height; the half turn below puts them back as they were at 0
  // degrees.
  SetDisplayOrientation(1);
  EXPECT_EQ(GetScreenWidth(), height);
  EXPECT_EQ(GetScreenHeight(), width);
  SetDisplayOrientation(2);
  EXPECT_EQ(GetScreenWidth(), width);
  EXPECT_EQ(GetScreenHeight(), height);
}

}  // namespace
