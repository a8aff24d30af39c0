/*
 * Draws real meters onto an in-memory page and reads the pixels back, with the battery level and
 * the events supplied by a controlled owner. Each test writes the pictures it needs to the device,
 * sets the meter's fields, calls Rebuild so that the pictures, size and reading follow from them,
 * and then draws. The fixture puts the meter at (10, 20), so meter column 0 is page column 10 in
 * the expectations. Colours are compared with a tolerance, because the surface doesn't keep them
 * exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/shell/system_event_kind.h"
#include "foundation/files/file_system.h"
#include "foundation/surfaces/surface.h"
#include "info/meter/meter.h"
#include "meter_fixture.h"

namespace {

using namespace meter_tests;

// Apart from kRed and kMask, which are equal, these colours differ by far more than the tolerance
// of 8 in at least one channel, so a match names one picture. The closest greys, kBack and kEmpty,
// are 34 apart.
constexpr COLORREF kPage = RGB(0, 0, 96);
constexpr COLORREF kBack = RGB(64, 64, 64);
constexpr COLORREF kBar = RGB(0, 192, 0);
constexpr COLORREF kCharge = RGB(0, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kFull = RGB(200, 100, 0);
constexpr COLORREF kEmpty = RGB(30, 30, 30);
// A skin's mask gives its opacity in the red channel, so 255 here makes the picture beside it
// fully opaque.
constexpr COLORREF kMask = RGB(255, 0, 0);

// A fresh page for each drawing: nothing from an earlier case can pass for the current one. The
// page colour fills it first, so untouched pixels can be recognised.
std::unique_ptr<Surface> Page() {
  auto surface = std::make_unique<Surface>(RECT{0, 0, 240, 120});
  surface->FillRect(surface->rect, kPage);
  return surface;
}

// GetPixel gives CLR_INVALID outside the surface, so a probe has to stay inside the page.
COLORREF At(const Surface& surface, int x, int y) { return GetPixel(surface.dc, x, y); }

// The first column from `x0` on row `y` whose colour is not near `colour`; `x1` when none is.
int EndOf(const Surface& surface, int x0, int x1, int y, COLORREF colour) {
  // With a bar filling columns 10 to 39, a walk from 10 returns 40. When the very first pixel
  // differs the result is `x0` itself, which is how a caller sees that a stretch is empty.
  int x = x0;
  while (x < x1 && Near(At(surface, x, y), colour)) ++x;
  return x;
}

class MeterItem : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pictures are decoded through the imaging factory, so it has to exist before a test loads
    // one. A fatal failure here also keeps the test body from running.
    ASSERT_TRUE(ImagingReady());
    // Pictures left by an earlier test would otherwise still be there, and the tests of missing
    // files need them gone.
    DeleteFilesMatching(u"\\Skins\\*.*");
    meter = std::make_unique<Meter>();
    // The owner has to be set before Rebuild, as the battery level comes from its host.
    meter->owner = &owner;
    meter->MoveTo(10, 20);
  }

  // Declared before the meter so that it is destroyed after it: the meter holds a plain pointer to
  // its owner.
  MeterOwner owner;
  std::unique_ptr<Meter> meter;
};

TEST_F(MeterItem, EnhancedWithoutPicturesIsARedIconWithAGreenBar) {
  owner.host.battery = 50;
  meter->Rebuild();
  const int icon = GetSystemMetrics(SM_CXICON);
  // Half of the icon has to be several columns wide, or the two colour checks below would have
  // nothing to tell apart.
  ASSERT_GT(icon, 8);
  EXPECT_EQ(meter->rect.right - meter->rect.left, icon);
  EXPECT_EQ(meter->rect.bottom - meter->rect.top, GetSystemMetrics(SM_CYICON));
  const auto page = Page();
  meter->Draw(page.get());
  const int y = 20 + icon / 2;
  // At 50% a 32-pixel icon is green in columns 10 to 25 and red in 26 to 41, so the two walks end
  // at 26 and 42.
  EXPECT_EQ(EndOf(*page, 10, 10 + icon, y, kGreen), 10 + icon / 2);
  EXPECT_EQ(EndOf(*page, 10 + icon / 2, 10 + icon, y, kRed), 10 + icon);
  EXPECT_TRUE(Near(At(*page, 9, y), kPage));
}

// The meter is built once; after that each case changes the level, side or direction and fires the
// power event. A reading that only Rebuild refreshed would fail from the second case on.
TEST_F(MeterItem, BarFollowsTheBatteryAsTheDeviceReportsIt) {
  PutFile(u"\\Skins\\back.bmp", SolidBitmapFile(100, 10, kBack));
  PutFile(u"\\Skins\\bar.bmp", SolidBitmapFile(100, 10, kBar));
  // Only the first column is red, so red on the page would show that the charging picture was read
  // from column 0.
  PutFile(u"\\Skins\\charge.bmp", BitmapFile(100, 10, [](int x, int) { return x == 0 ? kRed : kCharge; }));
  meter->imagePath1 = u"\\Skins\\back.bmp";
  meter->imagePath2 = u"\\Skins\\bar.bmp";
  meter->imagePath3 = u"\\Skins\\charge.bmp";
  owner.host.battery = 30;
  meter->Rebuild();
  const struct {
    const char* name;
    int level;
    bool opposite;
    int direction;
    COLORREF colour;
    int from, to;  // the filled columns (horizontal) or rows (vertical)
  } cases[] = {
      {"30%", 30, false, kMeterHorizontal, kBar, 10, 40},
      {"30% from the right", 30, true, kMeterHorizontal, kBar, 80, 110},
      {"84%", 84, false, kMeterHorizontal, kBar, 10, 94},
      // The charging bar is full, read from its second column on: its first never shows.
      {"charging", -1, false, kMeterHorizontal, kCharge, 10, 109},
      {"none", -2, false, kMeterHorizontal, kBar, 10, 10},
      {"vertical 50%", 50, false, kMeterVertical, kBar, 25, 30},
      {"vertical 50% from the top", 50, true, kMeterVertical, kBar, 20, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted before the event, since the list keeps growing over the cases: only a new entry
    // proves that this event asked for a repaint.
    const std::size_t invalidations = owner.host.invalidated.size();
    owner.host.battery = c.level;
    meter->opposite = c.opposite;
    meter->direction = c.direction;
    owner.host.Fire(kEventPowerStatus);
    EXPECT_GT(owner.host.invalidated.size(), invalidations);
    const auto page = Page();
    meter->Draw(page.get());
    EXPECT_FALSE(Near(At(*page, 10, 20), kRed));
    if (c.direction == kMeterHorizontal) {
      const int first = EndOf(*page, 10, 110, 25, kBack);
      // The background runs up to where the bar starts: at once for a bar from the left, to 80 for
      // 30% from the right. With no battery nothing covers it and the walk reaches 110.
      EXPECT_EQ(first, c.to == c.from ? 110 : c.from);
      if (c.to > c.from) {
        // The charging bar covers columns 10 to 108. Its source starts one column in, so column
        // 109 has no source left and still shows the background.
        EXPECT_EQ(EndOf(*page, c.from, 110, 25, c.colour), c.to);
      }
    } else {
      // A vertical bar is looked for down column 50. At 50% it takes 5 of the 10 rows: 25 to 29
      // when it grows from the bottom, 20 to 24 when opposite.
      int row = 20;
      while (row < 30 && !Near(At(*page, 50, row), c.colour)) ++row;
      EXPECT_EQ(row, c.from);
      int end = row;
      while (end < 30 && Near(At(*page, 50, end), c.colour)) ++end;
      EXPECT_EQ(end, c.to);
    }
  }
}

// A 10 x 4 skin whose marker map puts the text at the single point (1, 0), where no text fits,
// and a horizontal bar at (2, 1)-(7, 2); the full meter is orange, the empty one dark, both opaque.
Bytes SkinFile(bool markers) {
  constexpr int w = 10, h = 4;
  // The picture is 20 x 13: the left half holds pictures, the right half their masks. Rows 0 to 3
  // are the marker map, row 4 is unused, rows 5 to 8 are the full meter and rows 9 to 12 the empty
  // one.
  return BitmapFile(2 * w, 3 * h + 1, [markers](int x, int y) -> COLORREF {
    const bool mask = x >= w;
    if (y < h) {
      if (!markers || mask) return kEmpty;
      if (x == 1 && y == 0) return kBlue;
      if ((x == 2 && y == 1) || (x == 7 && y == 2)) return kRed;
      return kEmpty;
    }
    if (y == h) return kEmpty;
    if (y < 2 * h + 1) return mask ? kMask : kFull;
    return mask ? kMask : kEmpty;
  });
}

TEST_F(MeterItem, SkinGivesPicturesRectanglesAndDirection) {
  PutFile(u"\\Skins\\skin.bmp", SkinFile(true));
  meter->style = kMeterPocketPlus;
  meter->imagePath1 = u"\\Skins\\skin.bmp";
  // Set to the other direction first, so that the horizontal one found after Rebuild can only come
  // from the skin's red marker.
  meter->direction = kMeterVertical;
  owner.host.battery = 60;
  meter->Rebuild();
  EXPECT_EQ(meter->rect.right - meter->rect.left, 10);
  EXPECT_EQ(meter->rect.bottom - meter->rect.top, 4);
  EXPECT_EQ(meter->textRect.left, 1);
  EXPECT_EQ(meter->textRect.right, 1);
  EXPECT_EQ(meter->textRect.bottom, 0);
  EXPECT_EQ(meter->barRect.left, 2);
  EXPECT_EQ(meter->barRect.right, 7);
  EXPECT_EQ(meter->direction, kMeterHorizontal);
  const auto page = Page();
  meter->Draw(page.get());
  // Bar 5 wide: 60% is 3 columns full from its left, the rest empty; the bar's last marker column
  // is outside it and shows the full meter.
  const COLORREF row[] = {kFull, kFull, kFull, kFull, kFull, kEmpty, kEmpty, kFull, kFull, kFull};
  // Page row 21 is skin row 1, the only row of the bar, because the bottom marker's row is left
  // out just like the right marker's column.
  for (int x = 0; x < 10; ++x) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(Near(At(*page, 10 + x, 21), row[x]));
  }
}

TEST_F(MeterItem, SkinWithoutMarkersShowsNoTextAndNoBar) {
  PutFile(u"\\Skins\\plain.bmp", SkinFile(false));
  meter->style = kMeterPocketPlus;
  meter->imagePath1 = u"\\Skins\\plain.bmp";
  meter->direction = kMeterVertical;
  owner.host.battery = 10;
  meter->Rebuild();
  // With no bar marker the skin has no say, and the direction set on the meter stands.
  EXPECT_EQ(meter->direction, kMeterVertical);
  const auto page = Page();
  meter->Draw(page.get());
  // At 10% a bar would show the empty meter over most of its length, so the full picture at every
  // pixel proves that no bar was drawn.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_TRUE(Near(At(*page, 10 + x, 20 + y), kFull)) << x << "," << y;
}

TEST_F(MeterItem, MissingSkinLeavesAnEmptyMeter) {
  meter->style = kMeterPocketPlus;
  meter->imagePath1 = u"\\Skins\\missing.bmp";
  meter->Rebuild();
  EXPECT_FALSE(meter->Image1().IsLoaded());
  EXPECT_FALSE(meter->Image2().IsLoaded());
  EXPECT_EQ(meter->rect.right, meter->rect.left);
}

TEST_F(MeterItem, Zep1SizeHoldsPictureAndTextLines) {
  PutFile(u"\\Skins\\icon.bmp", SolidBitmapFile(16, 16, kBack));
  meter->style = kMeterZep1;
  meter->kind = kMeterMemory;  // two lines
  meter->imagePath1 = u"\\Skins\\icon.bmp";
  SIZE letter{};
  // Measured with the meter's own font, so the limits below hold whatever line height the device
  // gives it.
  ASSERT_TRUE(meter->font.GetTextExtent(u"W", letter));
  for (const int position : {0, 1, 2, 3}) {
    SCOPED_TRACE(position);
    meter->textPosition = position;
    meter->Rebuild();
    ASSERT_FALSE(meter->line2.empty());
    const int width = meter->rect.right - meter->rect.left;
    const int height = meter->rect.bottom - meter->rect.top;
    // Positions 0 and 2 put the text beside the picture, so the gap adds to the width; 1 and 3
    // stack them, so it adds to the height. The 3 is the gap at 96 DPI, and as these are lower
    // limits a denser screen passes too.
    if (position == 0 || position == 2) {
      EXPECT_GE(height, 2 * letter.cy);
      EXPECT_GT(width, 16 + 3);
    } else {
      EXPECT_GE(height, 2 * letter.cy + 16 + 3);
    }
  }
  // Without its picture: the red icon-sized stand-in.
  meter->imagePath1 = u"\\Skins\\missing.bmp";
  meter->Rebuild();
  EXPECT_EQ(meter->Image1().Width(), GetSystemMetrics(SM_CXICON));
}

TEST_F(MeterItem, StyleFromNowhereDrawsNothing) {
  meter->style = 3;
  meter->Rebuild();
  const auto page = Page();
  meter->Draw(page.get());
  // Every seventh pixel each way is enough to notice a drawn picture or bar. The assertion stops
  // at the first wrong pixel instead of reporting up to 630 of them.
  for (int y = 0; y < 120; y += 7)
    for (int x = 0; x < 240; x += 7) ASSERT_TRUE(Near(At(*page, x, y), kPage));
}

TEST_F(MeterItem, TapAndHoldRunTheirScripts) {
  meter->OnTap(12, 22);
  meter->OnHold(13, 23);
  // Asserted rather than expected, because the lines below index both runs.
  ASSERT_EQ(owner.host.runs.size(), 2u);
  EXPECT_EQ(owner.host.runs[0].source, meter.get());
  // A tap runs the script under an empty event name, while a hold passes its own.
  EXPECT_EQ(owner.host.runs[0].event, u"");
  EXPECT_EQ(owner.host.runs[0].x, 12);
  EXPECT_EQ(owner.host.runs[1].event, u"OnHold");
  EXPECT_TRUE(meter->HandlesHold(0, 0));
}

}  // namespace
