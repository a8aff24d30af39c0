/*
 * Drives a Slider through layout, drawing, saving and stylus capture, and checks what reaches its
 * host. Make lays a slider out in a recording folder, the tests call the capture methods in the
 * order a stylus would, and the folder's host keeps the script runs and holds to compare. Stylus
 * points are in screen coordinates, while the slider's rectangle is relative to the folder, so the
 * fixture adds the folder's origin. The hold timer needs a main window and a message loop, which
 * only MainWindowTest supplies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/shell_context.h"
#include "foundation/images/imaging_factory.h"
#include "foundation/surfaces/surface.h"
#include "items/image/tests/bitmap_file.h"
#include "items/item_types.h"
#include "items/slider/slider.h"
#include "items/slider/tests/slider_fixture.h"

namespace {

using launcher_tests::Folder;
using launcher_tests::ScriptRun;

const std::u16string kFolder = u"\\Themes\\Sliders\\Page_Home\\";
// The folder's origin on the screen and the slider's corner in the folder.
constexpr POINT kOrigin{10, 50};
constexpr POINT kCorner{30, 40};
// The two borders differ, so a layout that swapped them would give other knob positions and fail.
constexpr int kNear = 4;
constexpr int kFar = 6;

// Builds the bytes of an item file: the type, the payload's length in bytes, then the payload.
Bytes ItemFile(ItemType type, const Bytes& payload) {
  return Concat({Int32(static_cast<std::uint32_t>(type)), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

// One direction with the positions expected of it. For a slide to the right the knob starts at the
// near border, x = 4, and completes at 100 - 6 - 20 = 74; across the slide it is centred, (20 -
// 30) / 2 = -5. Left swaps the two ends, and the vertical cases swap x and y.
struct DirectionCase {
  std::int32_t direction;
  const char16_t* track;
  const char16_t* knob;
  SIZE size;
  POINT start;  // the knob, relative to the corner
  POINT end;    // the knob at the completing end
};

// A horizontal track of 100 x 20 with a 20 x 30 knob that overhangs it, and a vertical track of
// 20 x 100 with a 30 x 20 knob; borders 4 and 6.
const std::vector<DirectionCase> kDirections = {
    {kSlideRight, u"\\img\\h.bmp", u"\\img\\hk.bmp", {100, 20}, {4, -5}, {74, -5}},
    {kSlideLeft, u"\\img\\h.bmp", u"\\img\\hk.bmp", {100, 20}, {74, -5}, {4, -5}},
    {kSlideDown, u"\\img\\v.bmp", u"\\img\\vk.bmp", {20, 100}, {-5, 4}, {-5, 74}},
    {kSlideUp, u"\\img\\v.bmp", u"\\img\\vk.bmp", {20, 100}, {-5, 74}, {-5, 4}},
};

// The imaging factory is held for the whole suite, while the folder, with its recorded runs, is
// new for each test.
class SliderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ASSERT_TRUE(AcquireImagingFactory());
  }
  static void TearDownTestSuite() { ReleaseImagingFactory(); }
  void SetUp() override {
    // LoadItemFile finds the class to create through this table.
    RegisterLauncherItemTypes(ItemTypes());
    PutFile(u"\\img\\h.bmp", SolidBitmapFile(100, 20, RGB(0, 0, 255)));
    PutFile(u"\\img\\hk.bmp", SolidBitmapFile(20, 30, RGB(255, 0, 0)));
    PutFile(u"\\img\\v.bmp", SolidBitmapFile(20, 100, RGB(0, 0, 255)));
    PutFile(u"\\img\\vk.bmp", SolidBitmapFile(30, 20, RGB(255, 0, 0)));
  }

  std::unique_ptr<Slider> Make(const DirectionCase& c) {
    auto slider = std::make_unique<Slider>();
    slider->typeId = kSlider;
    slider->owner = &folder;
    slider->direction = c.direction;
    slider->trackPath = c.track;
    slider->knobPath = c.knob;
    slider->nearBorder = kNear;
    slider->farBorder = kFar;
    // The corner has to be set before Layout, which keeps the top-left corner and works out the
    // other two sides from the track picture.
    slider->MoveTo(kCorner.x, kCorner.y);
    slider->Layout();
    return slider;
  }

  // The knob's middle on the screen.
  static POINT KnobMiddle(const Slider& slider) {
    // For a slide to the right this gives x = 10 + 30 + 4 + 10 = 54 and y = 50 + 40 - 5 + 15 =
    // 100.
    return {kOrigin.x + slider.rect.left + slider.knobX + slider.knobImage.Width() / 2,
            kOrigin.y + slider.rect.top + slider.knobY + slider.knobImage.Height() / 2};
  }

  std::vector<ScriptRun>& Runs() { return folder.host.runs; }

  Folder folder{kFolder, RECT{kOrigin.x, kOrigin.y, kOrigin.x + 480, kOrigin.y + 640}};
};

// The rectangle in the payload is already 20 x 100, the size of v.bmp. Loading lays the slider out
// again, so any other size would be replaced and the saved bytes would differ.
TEST_F(SliderTest, RecordReadAndSavedAgainIsTheSameBytes) {
  const Bytes payload = Concat({Int32(10), Int32(20), Int32(30), Int32(120), Int32(3),        // rect as laid out, z-order
                                WireString("\\img\\v.bmp"), WireString("\\img\\vk.bmp"),      // track, knob
                                WireString("r1"), WireString("r2"),                           // reserved paths
                                Int32(2), Int32(1), Int32(7), Int32(9)});                     // up, style, borders
  const std::u16string path = kFolder + u"5.item";
  PutFile(path, ItemFile(kSlider, payload));
  std::unique_ptr<Item> item = LoadItemFile(path, &folder, 5, false);
  auto* read = dynamic_cast<Slider*>(item.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->direction, kSlideUp);
  EXPECT_EQ(read->reservedPaths[1], u"r2");
  EXPECT_EQ(read->farBorder, 9);
  // Laid out after the read: the vertical track's width and the knob's start at the bottom.
  EXPECT_EQ(read->rect.right - read->rect.left, 20);
  // A slide up starts at the bottom: track height less far border less knob height, 71.
  EXPECT_EQ(read->knobY, 100 - 9 - 20);
  // Emptied first, so that the comparison cannot pass on the bytes written before the load.
  PutFile(path, Bytes{});
  SaveItemInFolder(*read, kFolder);
  EXPECT_EQ(FileBytes(path), ItemFile(kSlider, payload));
}

TEST_F(SliderTest, EachDirectionSizesFromTrackAndKnobAndADragToTheEndRunsOnlyTheCompleteSection) {
  for (const DirectionCase& c : kDirections) {
    SCOPED_TRACE(c.direction);
    // The folder serves all four directions, so the runs of the previous one have to go.
    Runs().clear();
    auto slider = Make(c);
    EXPECT_EQ(slider->rect.right - slider->rect.left, c.size.cx);
    EXPECT_EQ(slider->rect.bottom - slider->rect.top, c.size.cy);
    EXPECT_EQ(slider->knobX, c.start.x);
    EXPECT_EQ(slider->knobY, c.start.y);
    const POINT press = KnobMiddle(*slider);
    ASSERT_TRUE(slider->WantsCapture(press.x, press.y));
    // The far end of the track, where the knob does not start, takes no capture.
    const POINT other{kOrigin.x + kCorner.x + c.end.x + slider->knobImage.Width() / 2,
                      kOrigin.y + kCorner.y + c.end.y + slider->knobImage.Height() / 2};
    EXPECT_FALSE(slider->WantsCapture(other.x, other.y));
    slider->BeginCapture(press.x, press.y);
    slider->OnCaptureMove(press.x, press.y);
    // Three times the travel, 210 pixels for a slide to the right, so the knob has to be stopped
    // at the far border instead of following the stylus.
    const int dx = (c.end.x - c.start.x) * 3;
    const int dy = (c.end.y - c.start.y) * 3;
    slider->OnCaptureMove(press.x + dx, press.y + dy);
    // The script runs from the move itself; EndCapture is never called here.
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0].event, u"");
    // A complete slide reports the knob's corner at the end in folder coordinates, here 30 + 74 =
    // 104 for a slide to the right, and not the stylus point.
    EXPECT_EQ(Runs()[0].x, kCorner.x + c.end.x);
    EXPECT_EQ(Runs()[0].y, kCorner.y + c.end.y);
    EXPECT_FALSE(slider->captured);
    // Completing also puts the knob back at its start, ready for the next slide.
    EXPECT_EQ(slider->knobX, c.start.x);
    EXPECT_EQ(slider->knobY, c.start.y);
  }
}

TEST_F(SliderTest, ReleaseShortRunsIncompleteAtTheReleasePointAndSpringsBack) {
  for (const DirectionCase& c : kDirections) {
    SCOPED_TRACE(c.direction);
    Runs().clear();
    auto slider = Make(c);
    const POINT press = KnobMiddle(*slider);
    slider->BeginCapture(press.x, press.y);
    // Half way, then back past the start: the knob stops at the border it starts at.
    const POINT half{press.x + (c.end.x - c.start.x) / 2, press.y + (c.end.y - c.start.y) / 2};
    slider->OnCaptureMove(half.x, half.y);
    // For a slide to the right, 4 + 35 = 39: between the borders the knob moves exactly as far as
    // the stylus.
    EXPECT_EQ(slider->knobX, c.start.x + (c.end.x - c.start.x) / 2);
    EXPECT_EQ(slider->knobY, c.start.y + (c.end.y - c.start.y) / 2);
    slider->OnCaptureMove(press.x - (c.end.x - c.start.x), press.y - (c.end.y - c.start.y));
    EXPECT_EQ(slider->knobX, c.start.x);
    EXPECT_EQ(slider->knobY, c.start.y);
    // Moves out again so that the release happens away from the start, where the spring back can
    // be seen.
    slider->OnCaptureMove(half.x, half.y);
    EXPECT_TRUE(Runs().empty());
    slider->EndCapture(half.x, half.y);
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0].event, u"Incomplete");
    // Unlike a complete slide, the event gets the release point just as EndCapture received it, in
    // screen coordinates.
    EXPECT_EQ(Runs()[0].x, half.x);
    EXPECT_EQ(Runs()[0].y, half.y);
    EXPECT_EQ(slider->knobX, c.start.x);
    EXPECT_EQ(slider->knobY, c.start.y);
    EXPECT_FALSE(slider->captured);
  }
}

TEST_F(SliderTest, ATapOrAWiggleInsideTheHoldSquareRunsNothing) {
  auto slider = Make(kDirections[0]);
  const POINT press = KnobMiddle(*slider);
  slider->BeginCapture(press.x, press.y);
  slider->EndCapture(press.x, press.y);
  slider->BeginCapture(press.x, press.y);
  // Five pixels each way still counts as holding still; the timer test below uses six to leave the
  // square. The knob is short of the end at release, yet no Incomplete event runs.
  slider->OnCaptureMove(press.x + 5, press.y + 5);
  slider->EndCapture(press.x + 5, press.y + 5);
  EXPECT_TRUE(Runs().empty());
}

TEST_F(SliderTest, OnlyTheImageStyleTakesTheStylus) {
  auto slider = Make(kDirections[0]);
  const POINT press = KnobMiddle(*slider);
  // Any value but kSliderImageStyle. The point is on the knob and would be accepted otherwise, so
  // the style alone refuses it.
  slider->style = 2;
  EXPECT_FALSE(slider->WantsCapture(press.x, press.y));
}

TEST_F(SliderTest, DrawsTrackAndOverhangingKnobOverWhatLiesUnder) {
  auto slider = Make(kDirections[0]);
  Surface target(RECT{0, 0, 200, 120});
  target.FillRect(target.rect, RGB(0, 255, 0));
  slider->Draw(&target);
  // Offsets count from the slider's corner. Draw places the slider by its folder-relative
  // rectangle, so the folder's origin plays no part here.
  const auto at = [&](int x, int y) { return GetPixel(target.dc, kCorner.x + x, kCorner.y + y); };
  EXPECT_EQ(at(50, 10), RGB(0, 0, 255));          // the track
  EXPECT_EQ(at(4 + 10, -5 + 2), RGB(255, 0, 0));  // the knob above the track
  EXPECT_EQ(at(50, -3), RGB(0, 255, 0));          // beside the knob, above the track
  ASSERT_NE(slider->cache, nullptr);
  // The cache took what lay under the slider before it drew.
  EXPECT_EQ(GetPixel(slider->cache->dc, 50, 10), RGB(0, 255, 0));
}

// A plain window standing in for the main window, which the hold timer runs on.
class MainWindowTest : public SliderTest {
 protected:
  void SetUp() override {
    SliderTest::SetUp();
    window_ = CreateWindowEx(0, u"STATIC", u"", WS_POPUP, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    SetMainWindow(window_);
  }
  void TearDown() override {
    // Cleared before the window is destroyed, so that the shell never holds a dead handle.
    SetMainWindow(nullptr);
    DestroyWindow(window_);
  }

  // Dispatches what arrives for a while: the hold timer fires through here.
  static void Pump(DWORD milliseconds) {
    const DWORD until = GetTickCount() + milliseconds;
    // The signed difference stays right when the tick count wraps to 0: with until at 5 and the
    // clock at 0xFFFFFFFB, 10 ms are left.
    while (static_cast<int>(until - GetTickCount()) > 0) {
      MSG message;
      while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
      Sleep(10);
    }
  }

  HWND window_ = nullptr;
};

TEST_F(MainWindowTest, HeldStillTheKnobBecomesAHoldAtThePressPointAndRunsNoScript) {
  auto slider = Make(kDirections[0]);
  const POINT press = KnobMiddle(*slider);
  slider->BeginCapture(press.x, press.y);
  // A small move inside the square must neither stop the timer nor shift the reported point, which
  // stays the press point.
  slider->OnCaptureMove(press.x + 2, press.y);
  ASSERT_TRUE(slider->HoldTimerRunning());
  // The extra 600 ms leaves room for a late timer message.
  Pump(kSliderHoldMs + 600);
  ASSERT_EQ(folder.host.holds.size(), 1u);
  EXPECT_EQ(folder.host.holds[0].x, press.x);
  EXPECT_EQ(folder.host.holds[0].y, press.y);
  EXPECT_FALSE(slider->HoldTimerRunning());
  // The stylus still goes up after the hold has fired, and that release must not count as an
  // incomplete slide.
  slider->EndCapture(press.x + 2, press.y);
  EXPECT_TRUE(Runs().empty());
}

// Covers the three ways a pending hold is dropped: leaving the square, unloading and destruction.
// The one wait at the end is longer than the hold time, so it would catch a timer left over from
// any of them.
TEST_F(MainWindowTest, LeavingTheSquareOrUnloadingEndsTheHoldTimer) {
  auto moved = Make(kDirections[0]);
  const POINT press = KnobMiddle(*moved);
  moved->BeginCapture(press.x, press.y);
  moved->OnCaptureMove(press.x + 6, press.y);
  EXPECT_FALSE(moved->HoldTimerRunning());
  auto unloaded = Make(kDirections[1]);
  const POINT other = KnobMiddle(*unloaded);
  unloaded->BeginCapture(other.x, other.y);
  ASSERT_TRUE(unloaded->HoldTimerRunning());
  unloaded->Unload();
  EXPECT_FALSE(unloaded->HoldTimerRunning());
  auto deleted = Make(kDirections[2]);
  const POINT third = KnobMiddle(*deleted);
  deleted->BeginCapture(third.x, third.y);
  // Destroyed in mid-press. A timer that outlived the slider would fire during the pump and call
  // into freed memory.
  deleted.reset();
  Pump(kSliderHoldMs + 600);
  EXPECT_TRUE(folder.host.holds.empty());
}

}  // namespace
