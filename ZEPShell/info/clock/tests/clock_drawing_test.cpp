/*
 * Draws clocks into an off-screen page and reads single pixels back to see which part covers them.
 * A test writes solid-coloured pictures, sets the clock's fields, calls Rebuild, which sizes the
 * clock, then sets the displayed time and calls Draw. As the parts of a clock have distinct
 * colours, one pixel is enough to tell hand, face and bare page apart. The digital text has no
 * such fixed shape, so its tests look at lit columns or count pixels instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "clock_fixture.h"
#include "engine/events/ui_thread_work.h"
#include "foundation/surfaces/surface.h"
#include "info/clock/clock.h"

namespace {

using namespace clock_tests;

// Drawn colours are compared through Near and not for equality, so colours that a test must tell
// apart have to lie well away from each other.
constexpr COLORREF kPage = RGB(0, 0, 96);
constexpr COLORREF kFace = RGB(40, 40, 40);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A page-sized surface filled with the page colour.
std::unique_ptr<Surface> Page() {
  // The page starts at (0, 0), so clock coordinates and pixel coordinates are the same, and
  // whatever lies left of 0 or from column 240 or row 200 on is off the page.
  auto surface = std::make_unique<Surface>(RECT{0, 0, 240, 200});
  surface->FillRect(surface->rect, kPage);
  return surface;
}

// GetPixel returns CLR_INVALID outside the surface, so probe points have to lie within 240 × 200.
COLORREF At(const Surface& surface, int x, int y) { return GetPixel(surface.dc, x, y); }

// Writes the time straight into the clock, so the drawing does not depend on when the test runs.
// Only hour and minute are set; the hour is on the 24-hour scale.
void ShowTime(Clock& clock, int hour, int minute) {
  clock.displayedTime.wHour = static_cast<WORD>(hour);
  clock.displayedTime.wMinute = static_cast<WORD>(minute);
}

// Prepares the device and UI thread before a test makes its clock, and drops work left in the
// queue afterwards.
class ClockDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareDevice();
    BindUiThread();
  }
  void TearDown() override { DiscardPostedUiWork(); }
};

TEST_F(ClockDrawing, LineHandsReachTheirTipsAndNoFurther) {
  WriteSolidBitmap("\\Temp\\Faces\\face.bmp", 101, 101, kFace);
  Clock clock;
  clock.faceImagePath = u"\\Temp\\Faces\\face.bmp";
  clock.hourHandColor = static_cast<std::int32_t>(kRed);
  clock.minuteHandColor = static_cast<std::int32_t>(kGreen);
  clock.hourHandWidth = 3;
  clock.minuteHandWidth = 3;
  clock.MoveTo(20, 30);
  clock.Rebuild();
  // The rect takes the picture's size: 20 + 101 and 30 + 101. A radius of 50 gives an hour hand of
  // 50 / 2 = 25 and a minute hand of 12 * 3 = 36, because 12.5 is cut to 12 before it is
  // multiplied.
  ASSERT_EQ(clock.rect.right, 121);
  ASSERT_EQ(clock.rect.bottom, 131);
  // Centre (70, 80); the hour hand is 25 long, the minute hand 36.
  const struct {
    // Each hand is probed just inside its tip and just past it, which pins its length from both
    // sides. At 3:00 the hour tip is at x = 70 + 25 = 95, between 93 and 98. At 9:30 the hour hand
    // stands halfway between 9 and 10, so its tip is near (46, 74). 18:15 shows that an afternoon
    // hour wraps round to 6, a quarter of the way on to 7.
    int hour, minute;
    POINT hourNearTip, hourBeyond, minuteNearTip, minuteBeyond;
  } cases[] = {
      {3, 0, {93, 80}, {98, 80}, {70, 46}, {70, 41}},
      {9, 30, {48, 75}, {42, 73}, {70, 113}, {70, 120}},
      {18, 15, {67, 103}, {67, 109}, {104, 80}, {109, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    const auto page = Page();
    ShowTime(clock, c.hour, c.minute);
    clock.Draw(page.get());
    EXPECT_TRUE(Near(At(*page, c.hourNearTip.x, c.hourNearTip.y), kRed));
    EXPECT_TRUE(Near(At(*page, c.hourBeyond.x, c.hourBeyond.y), kFace));
    EXPECT_TRUE(Near(At(*page, c.minuteNearTip.x, c.minuteNearTip.y), kGreen));
    EXPECT_TRUE(Near(At(*page, c.minuteBeyond.x, c.minuteBeyond.y), kFace));
    // The face covers the clock's rect and nothing outside it.
    EXPECT_TRUE(Near(At(*page, 21, 31), kFace));
    // The rect's right edge is exclusive: columns 20 to 120 belong to the clock, so 19 and 121
    // must still show the page.
    EXPECT_TRUE(Near(At(*page, 19, 31), kPage));
    EXPECT_TRUE(Near(At(*page, 121, 130), kPage));
  }
}

TEST_F(ClockDrawing, PictureHandsTurnAboutTheirPivotWithTheirKeyLeftOut) {
  WriteSolidBitmap("\\Temp\\Faces\\big.bmp", 141, 141, kFace);
  // Hands point to 3 o'clock unturned; the hour hand's outer rows are the colour key.
  WriteBitmap("\\Temp\\Faces\\hour.bmp", 41, 5, [](int, int y) { return y == 0 || y == 4 ? kKey : kBlue; });
  // The minute hand is longer than the hour hand, so a probe 55 pixels from the centre can only
  // meet the minute hand, the hour hand being 41 long.
  WriteSolidBitmap("\\Temp\\Faces\\minute.bmp", 61, 3, kGreen);
  Clock clock;
  clock.faceImagePath = u"\\Temp\\Faces\\big.bmp";
  clock.imageHands = true;
  clock.hourHandImagePath = u"\\Temp\\Faces\\hour.bmp";
  clock.minuteHandImagePath = u"\\Temp\\Faces\\minute.bmp";
  clock.Rebuild();
  // Centre (70, 70).
  const struct {
    // The hands start at their pivot, so the side opposite the hour hand is bare. At 12:45 the
    // hour hand is 22.5 degrees past 12; 25 pixels along it lies (80, 47), while the minute hand
    // points left to (15, 70).
    int hour, minute;
    POINT hourOn, minuteOn, bare;
  } cases[] = {
      {3, 0, {105, 70}, {70, 15}, {35, 70}},
      {9, 0, {35, 70}, {70, 15}, {105, 70}},
      {6, 0, {70, 105}, {70, 15}, {105, 70}},
      {12, 45, {80, 47}, {15, 70}, {105, 70}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    const auto page = Page();
    ShowTime(clock, c.hour, c.minute);
    clock.Draw(page.get());
    EXPECT_TRUE(Near(At(*page, c.hourOn.x, c.hourOn.y), kBlue));
    EXPECT_TRUE(Near(At(*page, c.minuteOn.x, c.minuteOn.y), kGreen));
    EXPECT_TRUE(Near(At(*page, c.bare.x, c.bare.y), kFace));
  }
  // At 3:00 the hour hand lies unturned, its five rows centred on y = 70 and so covering 68 to 72.
  // Row 0 carries the key and lets the face show at 68; row 1 is blue at 69.
  const auto page = Page();
  ShowTime(clock, 3, 0);
  clock.Draw(page.get());
  EXPECT_TRUE(Near(At(*page, 105, 68), kFace));  // the keyed row next to the hour hand
  EXPECT_TRUE(Near(At(*page, 105, 69), kBlue));
}

// Only the part of a clock on the page is drawn, with its face and hands where the whole clock
// would have them.
TEST_F(ClockDrawing, AClockOverThePagesEdgesDrawsItsVisiblePartInPlace) {
  WriteSolidBitmap("\\Temp\\Faces\\big.bmp", 141, 141, kFace);
  WriteSolidBitmap("\\Temp\\Faces\\hour.bmp", 41, 5, kBlue);
  WriteSolidBitmap("\\Temp\\Faces\\minute.bmp", 61, 3, kGreen);
  // The centre is the position plus 70, even when that part of the clock is cut off: -60 + 70 = 10
  // and -40 + 70 = 30. Only columns 0 to 80 and rows 0 to 100 of the second clock are visible;
  // hands centred on that visible part would cross (40, 50), which is probed as bare. The outside
  // points check that the page beyond the clock is left alone.
  const struct {
    POINT at;
    int hour;
    POINT hourOn, minuteOn, bare, outside;
  } cases[] = {
      // Over the right and bottom edges, centre (220, 170).
      {{150, 100}, 9, {185, 170}, {220, 115}, {200, 190}, {140, 150}},
      // Over the left and top edges, centre (10, 30): the minute hand's tip is off the page.
      {{-60, -40}, 6, {10, 65}, {10, 5}, {40, 50}, {100, 150}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    Clock clock;
    clock.faceImagePath = u"\\Temp\\Faces\\big.bmp";
    clock.imageHands = true;
    clock.hourHandImagePath = u"\\Temp\\Faces\\hour.bmp";
    clock.minuteHandImagePath = u"\\Temp\\Faces\\minute.bmp";
    clock.MoveTo(c.at.x, c.at.y);
    clock.Rebuild();
    const auto page = Page();
    ShowTime(clock, c.hour, 0);
    clock.Draw(page.get());
    EXPECT_TRUE(Near(At(*page, c.hourOn.x, c.hourOn.y), kBlue));
    EXPECT_TRUE(Near(At(*page, c.minuteOn.x, c.minuteOn.y), kGreen));
    EXPECT_TRUE(Near(At(*page, c.bare.x, c.bare.y), kFace));
    EXPECT_TRUE(Near(At(*page, c.outside.x, c.outside.y), kPage));
  }
}

TEST_F(ClockDrawing, UnloadedClockDrawsNoPicturesUntilReloaded) {
  WriteSolidBitmap("\\Temp\\Faces\\face.bmp", 101, 101, kFace);
  Clock clock;
  clock.faceImagePath = u"\\Temp\\Faces\\face.bmp";
  clock.Rebuild();
  ShowTime(clock, 3, 0);
  // The reload between the two unloads checks that a clock can be unloaded again after it has come
  // back.
  clock.Unload();
  clock.Reload();
  clock.Unload();
  const auto unloaded = Page();
  clock.Draw(unloaded.get());
  EXPECT_TRUE(Near(At(*unloaded, 5, 5), kPage));
  EXPECT_TRUE(clock.Watching());  // its notifications stay while it is unloaded
  clock.Reload();
  ShowTime(clock, 3, 0);
  const auto reloaded = Page();
  clock.Draw(reloaded.get());
  EXPECT_TRUE(Near(At(*reloaded, 5, 5), kFace));
  EXPECT_FALSE(clock.unloaded);
}

TEST_F(ClockDrawing, PictureHandsNeedBothPictures) {
  WriteSolidBitmap("\\Temp\\Faces\\big.bmp", 141, 141, kFace);
  WriteSolidBitmap("\\Temp\\Faces\\minute.bmp", 61, 3, kGreen);
  Clock clock;
  clock.faceImagePath = u"\\Temp\\Faces\\big.bmp";
  clock.imageHands = true;
  // No such file is written, while the minute picture does exist, so an absent minute hand shows
  // that one missing picture drops both.
  clock.hourHandImagePath = u"\\Temp\\Faces\\missing.bmp";
  clock.minuteHandImagePath = u"\\Temp\\Faces\\minute.bmp";
  clock.Rebuild();
  const auto page = Page();
  ShowTime(clock, 3, 0);
  clock.Draw(page.get());
  EXPECT_TRUE(Near(At(*page, 70, 15), kFace));
  // With a radius of 70 a line hour hand would be 35 long and cover x = 70 to 105 at 3:00, so this
  // point would show it.
  EXPECT_TRUE(Near(At(*page, 95, 70), kFace));  // and no line hands instead
}

// Digits 10 × 20 in colours of their own, a 4 pixel separator, 12 × 10 day halves.
COLORREF DigitColor(int digit) { return RGB(0, 20 + 20 * digit, 250 - 20 * digit); }
// Red is 0 in every DigitColor, while these colours all contain red, so a digit cannot be mistaken
// for the separator, a day half or the empty place. Among the digits, each step moves green up and
// blue down by 20.
constexpr COLORREF kColon = RGB(250, 250, 0);
constexpr COLORREF kAm = RGB(255, 0, 0);
constexpr COLORREF kPm = RGB(255, 128, 0);
constexpr COLORREF kOff = RGB(128, 0, 128);

// The folder must end in a backslash, because the file names are appended to it directly.
void WriteDigitTheme(const std::string& folder) {
  for (int digit = 0; digit < 10; ++digit)
    WriteSolidBitmap(folder + "HH_HOME_" + std::to_string(digit) + ".png", 10, 20, DigitColor(digit));
  WriteSolidBitmap(folder + "HH_HOME_colon.png", 4, 20, kColon);
  WriteSolidBitmap(folder + "HH_HOME_am.png", 12, 10, kAm);
  WriteSolidBitmap(folder + "HH_HOME_pm.png", 12, 10, kPm);
  WriteSolidBitmap(folder + "HH_HOME_off.png", 10, 20, kOff);
}

TEST_F(ClockDrawing, DigitPicturesSpellTheSystemTimeFromTheRight) {
  WriteDigitTheme("\\Temp\\Digits\\");
  Clock clock;
  clock.kind = kClockDigitImages;
  clock.digitImageFolder = u"\\Temp\\Digits\\";
  clock.MoveTo(100, 50);
  clock.Rebuild();
  // The device's time picture has a day half: the clock has the am part.
  ASSERT_TRUE(clock.showAmPm);
  // Four digits of 10, the separator of 4 and the day half of 12 make 56 pixels, from x = 100 to
  // 156. The height is that of a digit.
  ASSERT_EQ(clock.rect.right - clock.rect.left, 4 + 4 * 10 + 12);
  ASSERT_EQ(clock.rect.bottom - clock.rect.top, 20);

  const struct {
    int hour, minute;
    // The places are filled from the right, so the three digits of 9:41 leave the first place to
    // the "off" picture. 23:05 becomes 11:05 with the pm picture, as the system's time text is on
    // the 12-hour scale here.
    COLORREF slots[5];  // left to right: first digit place, second digit, separator, minutes
    COLORREF half;
  } cases[] = {
      {9, 41, {kOff, DigitColor(9), kColon, DigitColor(4), DigitColor(1)}, kAm},
      {12, 34, {DigitColor(1), DigitColor(2), kColon, DigitColor(3), DigitColor(4)}, kPm},
      {23, 5, {DigitColor(1), DigitColor(1), kColon, DigitColor(0), DigitColor(5)}, kPm},
  };
  // The middles of the slots, which begin at 100, 110, 120, 124 and 134; the day half follows from
  // 144 on.
  const int centres[5] = {105, 115, 122, 129, 139};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    const auto page = Page();
    ShowTime(clock, c.hour, c.minute);
    clock.Draw(page.get());
    for (int slot = 0; slot < 5; ++slot) EXPECT_TRUE(Near(At(*page, centres[slot], 60), c.slots[slot])) << slot;
    EXPECT_TRUE(Near(At(*page, 150, 65), c.half));
    EXPECT_TRUE(Near(At(*page, 150, 55), kPage));  // the day half sits on the bottom edge
  }
}

// The lit columns of a drawn text: [first, last].
std::pair<int, int> LitColumns(const Surface& page, int top, int bottom) {
  // Both stay -1 when no pixel is lit, which the caller catches by requiring first to be at least
  // 0.
  int first = -1;
  int last = -1;
  for (int x = 0; x < 240; ++x) {
    for (int y = top; y < bottom; ++y) {
      const COLORREF c = At(page, x, y);
      // The page colour has neither red nor green, so light text passes this test and the
      // background does not. One lit pixel settles a column, hence the break.
      if (GetRValue(c) > 128 && GetGValue(c) > 128) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

TEST_F(ClockDrawing, DigitalTextStandsOnItsAnchorByAlignment) {
  for (const std::int32_t alignment : {kAlignLeft, kAlignCenter, kAlignRight}) {
    SCOPED_TRACE(alignment);
    Clock clock;
    clock.kind = kClockDigital;
    clock.alignment = alignment;
    // The anchor is stored directly, since MoveTo takes the drawn left edge and would work out a
    // different anchor for centred and right-aligned text.
    clock.rect.left = 120;
    clock.rect.top = 40;
    clock.Rebuild();
    const int width = clock.rect.right - clock.rect.left;
    ASSERT_GT(width, 20);
    const auto page = Page();
    ShowTime(clock, 10, 8);
    clock.Draw(page.get());
    const auto [first, last] = LitColumns(*page, 40, clock.rect.bottom);
    ASSERT_GE(first, 0);
    // GetRect gives the rect as displayed, which for centred and right-aligned text differs from
    // the stored one whose left is the anchor.
    const RECT shown = *clock.GetRect();
    EXPECT_GE(first, shown.left);
    EXPECT_LE(last, shown.right);
    // The same anchor, x = 120, is the text's left edge, its middle or its right edge. The bounds
    // leave some slack because the face is measured with a fixed text, so the digits shown need
    // not reach its edges.
    switch (alignment) {
      case kAlignLeft: EXPECT_LT(first, 120 + 8); break;
      case kAlignCenter: EXPECT_NEAR((first + last) / 2, 120, 8); break;
      default: EXPECT_GT(last, 120 - 12); break;
    }
  }
}

TEST_F(ClockDrawing, MovedDigitalClockKeepsItsDrawnEdgeWhereItWasPut) {
  Clock clock;
  clock.kind = kClockDigital;
  clock.alignment = kAlignRight;
  // Rebuild has to come before the move, because the anchor of right-aligned text is worked out
  // from the width. With a width of 80, moving to 30 would store 110 and show 30 to 110.
  clock.Rebuild();
  const int width = clock.rect.right - clock.rect.left;
  clock.MoveTo(30, 60);
  EXPECT_EQ(clock.GetRect()->left, 30);
  EXPECT_EQ(clock.GetRect()->right, 30 + width);
  EXPECT_EQ(clock.rect.left, 30 + width);  // the stored left is the anchor: the right edge
}

TEST_F(ClockDrawing, FadedZerosShowBehindTheTimeOnlyWhenAskedFor) {
  const auto greyPixels = [](bool faded) {
    Clock clock;
    clock.kind = kClockDigital;
    // With left alignment the stored rect is also the displayed one, so the pixel loops below can
    // use clock.rect as it stands.
    clock.alignment = kAlignLeft;
    clock.fadedBackground = faded;
    clock.fadedTextColor = static_cast<std::int32_t>(RGB(0, 160, 0));
    clock.Rebuild();
    const auto page = Page();
    // The narrow ones of 11:11 cover little of the zeros behind them, which leaves enough faded
    // pixels to count.
    ShowTime(clock, 11, 11);
    clock.Draw(page.get());
    int count = 0;
    for (int y = clock.rect.top; y < clock.rect.bottom; ++y)
      for (int x = clock.rect.left; x < clock.rect.right; ++x)
        if (Near(At(*page, x, y), RGB(0, 160, 0), 24)) ++count;
    return count;
  };
  // Without the background the count must be exactly 0, so neither page nor time text may come
  // within 24 of the faded colour. With it, the bound is loose because the exact number depends on
  // the font.
  EXPECT_EQ(greyPixels(false), 0);
  EXPECT_GT(greyPixels(true), 10);
}

}  // namespace
