/*
 * Covers the button from plain geometry up to pixels. The layout tests feed fixed rectangles to
 * PlaceButton and ButtonBounds. The fixture places a button at (100, 200) and replaces the
 * program's script runner with one that records each call, so taps, holds and the Enter key can be
 * checked without running a script. The drawing tests paint onto a small surface and read single
 * pixels back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/system_event_hub.h"
#include "engine/shell/tests/program_stand_in.h"
#include "engine/shell/shell_context.h"
#include "engine/serial/tests/device_files.h"
#include "foundation/surfaces/surface.h"
#include "items/button/button.h"
#include "items/button/button_layout.h"

namespace {

// RECT has no comparison operator of its own, so the four edges are compared here.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct PlacementCase {
  std::int32_t position;
  POINT image;
  RECT label;
  UINT alignment;
};

// A 100 x 60 item at (10, 20) with a 30 x 20 image and gaps of 3.
TEST(ButtonLayoutTest, ImageAndLabelSitByTheTextPosition) {
  const RECT item{10, 20, 110, 80};
  // For the left label: image x is 110 - 30 = 80, y is 20 + (60 - 20) / 2 = 40, and the label ends
  // at 110 - 3 - 30 = 77. Position 7 is outside the enum and must match the bottom row.
  const std::vector<PlacementCase> cases = {
      {kButtonTextLeft, {80, 40}, {10, 20, 77, 80}, DT_RIGHT},
      {kButtonTextTop, {45, 60}, {10, 20, 110, 57}, DT_CENTER},
      {kButtonTextRight, {10, 40}, {43, 20, 110, 80}, DT_LEFT},
      {kButtonTextBottom, {45, 20}, {10, 43, 110, 80}, DT_CENTER},
      {7, {45, 20}, {10, 43, 110, 80}, DT_CENTER},
  };
  for (const auto& c : cases) {
    const ButtonPlacement place = PlaceButton(item, c.position, {30, 20}, 3, 3);
    EXPECT_EQ(place.image.x, c.image.x) << c.position;
    EXPECT_EQ(place.image.y, c.image.y) << c.position;
    EXPECT_TRUE(SameRect(place.label, c.label)) << c.position;
    EXPECT_EQ(place.alignment, c.alignment) << c.position;
  }
}

// (10 - 15) / 2 is -5 / 2, which C++ truncates to -2; a shift or a floor would give -3 and move
// the image by a pixel.
TEST(ButtonLayoutTest, HalvesRoundTowardZeroWhenTheImageIsLarger) {
  const ButtonPlacement place = PlaceButton({0, 0, 10, 10}, kButtonTextBottom, {15, 5}, 3, 3);
  EXPECT_EQ(place.image.x, -2);
}

struct BoundsCase {
  std::int32_t position;
  SIZE text;
  RECT bounds;
};

TEST(ButtonLayoutTest, RectangleGrowsForTheLabel) {
  // The second and fourth rows have text larger than the 32-pixel image, 50 tall and 60 wide, so
  // the text sets that side: 5 + 50 = 55 and 5 + 60 = 65. Labels above or below reserve two lines,
  // hence 20 for a height of 10.
  const std::vector<BoundsCase> cases = {
      {kButtonTextLeft, {40, 10}, {5, 5, 5 + 32 + 3 + 40, 37}},
      {kButtonTextRight, {40, 50}, {5, 5, 5 + 32 + 3 + 40, 55}},
      {kButtonTextBottom, {20, 10}, {5, 5, 37, 5 + 32 + 3 + 20}},
      {kButtonTextTop, {60, 10}, {5, 5, 65, 5 + 32 + 3 + 20}},
  };
  for (const auto& c : cases) {
    const RECT bounds = ButtonBounds({5, 5}, {32, 32}, true, c.text, c.position, 3, 3);
    EXPECT_TRUE(SameRect(bounds, c.bounds)) << c.position;
  }
  // Without a label the text size and position must have no effect, although both are passed.
  const RECT bare = ButtonBounds({5, 5}, {32, 32}, false, {40, 10}, kButtonTextLeft, 3, 3);
  const RECT image{5, 5, 37, 37};
  EXPECT_TRUE(SameRect(bare, image));
}

struct ScriptRun {
  int x;
  int y;
  Item* source;
  std::u16string event;
  std::u16string firstArgument;
};

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The runner gets the whole script plus the name of the section to run, so tests tell a tap
    // from a hold by the event, which is empty for a tap.
    hooks.program.runItemScript = [this](int x, int y, const Script& steps, Item* source, std::u16string_view event) {
      runs.push_back({x, y, source, std::u16string(event), steps.empty() ? u"" : steps.front().argument});
    };
    button.rect = {0, 0, 0, 0};
    button.MoveTo(100, 200);
    // Steps before the label entry form the tap section; those after it belong to OnHold.
    button.script = {{5, u"tap"}, {kScriptLabel, u"OnHold"}, {6, u"hold"}};
  }
  void TearDown() override {
    // The page name lives in a shared hub, so it is cleared to keep one test's page from pressing
    // the next test's button.
    PublishPageNameToHub(u"");
  }

  // A 32 x 32 image with the label "Label" below it.
  void LabelBelow(bool tapText) {
    button.showText = true;
    button.text = u"Label";
    button.tapText = tapText;
    button.Layout();
  }

  Button button;
  InstalledProgram hooks;
  std::vector<ScriptRun> runs;
};

TEST_F(ButtonTest, TapAndHoldRunTheirSectionsWithTheButtonAsSource) {
  button.Layout();
  button.OnTap(110, 210);
  button.OnHold(111, 211);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].event, u"");
  EXPECT_EQ(runs[0].source, &button);
  EXPECT_EQ(runs[0].x, 110);
  EXPECT_EQ(runs[1].event, u"OnHold");
  EXPECT_EQ(runs[1].y, 211);
  EXPECT_TRUE(button.HandlesHold(0, 0));
}

// With the label on top, the corner (100, 200) lies in the label, where a tap would be ignored.
// Activate must run the script regardless, so it cannot go through the same area check.
TEST_F(ButtonTest, EnterRunsTheTapSectionAtTheCornerWithoutASourceEvenUnderALabel) {
  button.textPosition = kButtonTextTop;
  LabelBelow(false);
  button.Activate();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].x, 100);
  EXPECT_EQ(runs[0].y, 200);
  EXPECT_EQ(runs[0].source, nullptr);
  EXPECT_EQ(runs[0].event, u"");
}

TEST_F(ButtonTest, LabelIsDeadToTheStylusUnlessTappingTextRuns) {
  LabelBelow(false);
  // The image ends at 200 + 32 = 232, so a larger bottom proves that room for the label was added.
  // Two pixels above that bottom is then a point in the label.
  ASSERT_GT(button.rect.bottom, 232);
  const int labelY = button.rect.bottom - 2;
  const int mid = (button.rect.left + button.rect.right) / 2;
  button.OnPress(mid, labelY);
  EXPECT_FALSE(button.pressed);
  button.OnTap(mid, labelY);
  EXPECT_TRUE(runs.empty());
  button.OnPress(mid, 210);
  EXPECT_TRUE(button.pressed);
  button.OnRelease(mid, 210);
  EXPECT_FALSE(button.pressed);

  LabelBelow(true);
  // The text is unchanged, so the new layout has the same size and labelY still hits the label. No
  // earlier tap ran the script, so this one makes the count 1.
  button.OnTap(mid, labelY);
  EXPECT_EQ(runs.size(), 1u);
}

// A shown but empty label takes no room, leaving the 32-pixel placeholder height. The description
// then falls back to the file name from the path, even though that image does not exist.
TEST_F(ButtonTest, EmptyLabelTextCountsAsNoLabel) {
  button.showText = true;
  button.text.clear();
  button.normalImagePath = u"\\img\\star.png";
  button.Layout();
  EXPECT_EQ(button.rect.bottom - button.rect.top, 32);
  EXPECT_EQ(button.GetDescription(), u"star.png");
  button.text = u"Mail";
  EXPECT_EQ(button.GetDescription(), u"Mail");
  button.showText = false;
  EXPECT_EQ(button.GetDescription(), u"star.png");
}

TEST_F(ButtonTest, PressedPageNameInAnyCaseDrawsPressedUntilTheRelease) {
  button.pressedPages = {u"Work"};
  button.Layout();
  Surface surface(RECT{0, 0, 300, 300});
  PublishPageNameToHub(u"Home");
  button.Draw(&surface);
  EXPECT_FALSE(button.pressed);
  PublishPageNameToHub(u"WORK");
  button.Draw(&surface);
  // Draw itself sets the pressed state from the current page name. That is why a release clears it
  // only until the next Draw.
  EXPECT_TRUE(button.pressed);
  button.OnTap(110, 210);
  EXPECT_EQ(runs.size(), 1u);
  button.OnRelease(110, 210);
  EXPECT_FALSE(button.pressed);
  button.Draw(&surface);
  EXPECT_TRUE(button.pressed);
}

TEST_F(ButtonTest, MissingImageDrawsTheGreyPlaceholder) {
  button.normalImagePath = u"\\nowhere\\none.bmp";
  button.Layout();
  Surface surface(RECT{0, 0, 300, 300});
  // A COLORREF keeps red in its low byte, so this fills the surface with red, which the grey must
  // cover only inside the button.
  surface.FillRect(surface.rect, 0x0000FF);
  button.Draw(&surface);
  // The screen's 16-bit pixels round the grey a little.
  const COLORREF inside = GetPixel(surface.dc, 116, 216);
  for (const int channel : {GetRValue(inside), GetGValue(inside), GetBValue(inside)}) EXPECT_NEAR(channel, 0x80, 8);
  // The placeholder covers x from 100 to 131, so 132 is the first column outside it.
  const COLORREF beside = GetPixel(surface.dc, 132, 216);
  EXPECT_GT(GetRValue(beside), 0xF0);
  EXPECT_EQ(GetBValue(beside), 0);
}

// A w x h 24-bit targa of one colour.
Bytes SolidTarga(int w, int h, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  Bytes file{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Width and height are each stored low byte first.
  for (const int side : {w, h}) {
    file.push_back(static_cast<std::uint8_t>(side));
    file.push_back(static_cast<std::uint8_t>(side >> 8));
  }
  file.insert(file.end(), {24, 0});
  for (int i = 0; i < w * h; ++i) file.insert(file.end(), {blue, green, red});
  return file;
}

TEST_F(ButtonTest, ButtonsNamingOnePictureShareItAndEachStillDrawsIt) {
  PutFile(u"\\img\\shared_red.tga", SolidTarga(20, 10, 0, 0, 255));
  button.normalImagePath = u"\\img\\shared_red.tga";
  button.Layout();
  Button twin;
  twin.normalImagePath = button.normalImagePath;
  twin.MoveTo(150, 200);
  twin.Layout();
  ASSERT_TRUE(button.normalImage);
  // Equal pointers show that both buttons hold one picture object, not two equal copies.
  EXPECT_EQ(button.normalImage.get(), twin.normalImage.get()) << "decoded once";
  EXPECT_EQ(button.rect.right - button.rect.left, 20);

  Surface surface(RECT{0, 0, 300, 300});
  surface.FillRect(surface.rect, 0x00FF00);
  button.Unload();  // one letting go leaves the other's picture whole
  twin.Draw(&surface);
  // The twin covers x 150 to 169 and y 200 to 209: this point is inside, and 171 is beyond its
  // right edge.
  const COLORREF inside = GetPixel(surface.dc, 155, 205);
  EXPECT_GT(GetRValue(inside), 0xF0);
  EXPECT_EQ(GetGValue(inside), 0);
  const COLORREF beside = GetPixel(surface.dc, 171, 205);
  EXPECT_GT(GetGValue(beside), 0xF0);
  EXPECT_EQ(GetRValue(beside), 0);
}

}  // namespace
