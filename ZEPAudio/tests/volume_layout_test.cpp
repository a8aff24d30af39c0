/*
 * Computes the volume window's rectangles for several screens without opening a window. Screen
 * builds the input from a size, a density and a mode, LayOutVolume turns it into rectangles, and
 * RectIs compares these with fixed pixel values. The cases cover two densities, the arrow's place
 * in each mode, and a picture taller than the title band.
 */
#include "ZEPAudio/volume_layout.h"

#include <gtest/gtest.h>

#include "ZEPAudio/volume_levels.h"

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult RectIs(const RECT& actual, const RECT& expected) {
  // On a mismatch the message names both rectangles, since a bare comparison would only report
  // false.
  if (Same(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.left << "," << actual.top << "," << actual.right << ","
                                       << actual.bottom << ") instead of (" << expected.left << "," << expected.top
                                       << "," << expected.right << "," << expected.bottom << ")";
}

// Button and slider sizes are scaled here from their 96 dpi values, so 192 dpi gives a button of
// 200 by 60. The arrow is passed in pixels already scaled.
VolumeLayoutInput Screen(int width, int height, int dpi, int mode, bool phone, SIZE arrow) {
  VolumeLayoutInput in;
  in.width = width;
  in.height = height;
  in.dpiX = in.dpiY = dpi;
  in.mode = mode;
  in.phone = phone;
  in.arrow = arrow;
  in.button = {100 * dpi / 96, 30 * dpi / 96};
  in.slideWidth = 60 * dpi / 96;
  return in;
}

TEST(VolumeLayoutTest, SystemModeWithAPhoneAtBothDensities) {
  // Buttons are centred, (240 - 100) / 2 = 70, and stacked from the bottom. The slider fills the
  // height between title and buttons, less a gap of 3.
  const auto small = LayOutVolume(Screen(240, 320, 96, kModeSystem, true, {26, 26}));
  EXPECT_TRUE(RectIs(small.title, {0, 0, 240, 26}));
  EXPECT_TRUE(RectIs(small.arrow, {0, 0, 26, 26}));
  EXPECT_TRUE(RectIs(small.vibrate, {70, 260, 170, 290}));
  EXPECT_TRUE(RectIs(small.silent, {70, 290, 170, 320}));
  EXPECT_TRUE(RectIs(small.slider, {90, 26, 150, 320 - 60 - 3}));

  const auto large = LayOutVolume(Screen(480, 640, 192, kModeSystem, true, {52, 52}));
  EXPECT_TRUE(RectIs(large.title, {0, 0, 480, 52}));
  EXPECT_TRUE(RectIs(large.arrow, {0, 0, 52, 52}));
  EXPECT_TRUE(RectIs(large.vibrate, {140, 520, 340, 580}));
  EXPECT_TRUE(RectIs(large.silent, {140, 580, 340, 640}));
  EXPECT_TRUE(RectIs(large.slider, {180, 52, 300, 640 - 120 - 6}));
}

TEST(VolumeLayoutTest, ArrowByModePhoneAndPicture) {
  const auto ringer = LayOutVolume(Screen(240, 320, 96, kModeRinger, true, {26, 26}));
  EXPECT_TRUE(RectIs(ringer.arrow, {214, 0, 240, 26}));
  EXPECT_TRUE(ringer.arrowShown && ringer.arrowIsPicture);

  // An arrow size of zero means no picture; the arrow then takes a square of 26 pixels scaled to
  // 52.
  const auto text = LayOutVolume(Screen(480, 640, 192, kModeRinger, true, {0, 0}));
  EXPECT_TRUE(RectIs(text.arrow, {480 - 52, 0, 480, 52}));
  EXPECT_FALSE(text.arrowIsPicture);

  const auto noPhone = LayOutVolume(Screen(240, 320, 96, kModeSystem, false, {26, 26}));
  EXPECT_FALSE(noPhone.arrowShown);
  // Without a phone the rectangle has no width and lies left of the screen, so no tap can hit it.
  EXPECT_TRUE(RectIs(noPhone.arrow, {-100, 0, -100, 26}));

  auto callInput = Screen(240, 320, 96, kModeCall, true, {0, 0});
  // Call mode hands this rectangle back unchanged, although no arrow is shown.
  callInput.previousArrow = {0, 0, 26, 26};
  const auto call = LayOutVolume(callInput);
  EXPECT_FALSE(call.arrowShown);
  EXPECT_FALSE(call.buttonsShown);
  EXPECT_TRUE(RectIs(call.arrow, {0, 0, 26, 26}));
}

TEST(VolumeLayoutTest, TallArrowPictureWidensTheTitleBand) {
  const auto layout = LayOutVolume(Screen(240, 320, 96, kModeSystem, true, {30, 40}));
  EXPECT_TRUE(RectIs(layout.title, {0, 0, 240, 40}));
  EXPECT_EQ(layout.slider.top, 40);
}

}  // namespace
