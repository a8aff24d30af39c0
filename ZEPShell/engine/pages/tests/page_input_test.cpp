/*
 * Drives pages with stylus strokes, d-pad keys and soft keys and checks which item, gesture script
 * or page answers. Strokes enter through the page manager, which passes them to the current page;
 * test items count the calls they get, and scripts that run leave their text in ranScripts. One
 * stroke can end as a tap, a gesture, a slide between pages, a drag in author mode or a capture by
 * an item, and the tests mostly probe the limits between these outcomes. Selection, press time and
 * the notifier switch are read through the page's Group().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/ui_thread_work.h"
#include "engine/items/image_item.h"
#include "engine/items/item_type.h"
#include "engine/pages/page.h"
#include "engine/pages/page_geometry.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "engine/scripts/execution/script_runner.h"
#include "foundation/files/file_system.h"
#include "theme_fixture.h"

namespace {

// Counts each callback instead of acting on it, so a test can tell a press without a tap from a
// full tap. OnTap keeps its point as well, since the place of the tap matters.
class RecordingItem : public Item {
 public:
  RecordingItem(RECT at, std::int32_t type = kButton, bool capturing = false) : wantsCapture(capturing) {
    rect = at;
    typeId = type;
  }
  void Draw(Surface*) override {}
  void OnTap(int x, int y) override { taps.push_back(POINT{x, y}); }
  void OnPress(int, int) override { ++presses; }
  void OnRelease(int, int) override { ++releases; }
  void Activate() override { ++activations; }
  bool WantsCapture(int, int) override { return wantsCapture; }
  void BeginCapture(int, int) override { ++captureBegins; }
  void OnCaptureMove(int, int) override { ++captureMoves; }
  void EndCapture(int, int) override { ++captureEnds; }

  // Fixed answer to WantsCapture, whatever the point; it decides whether a stroke on the item may
  // become a capture.
  bool wantsCapture;
  std::vector<POINT> taps;
  int presses = 0;
  int releases = 0;
  int activations = 0;
  int captureBegins = 0;
  int captureMoves = 0;
  int captureEnds = 0;
};

// An image widget that lets taps through when asked to.
class SeeThroughImage : public ImageItem {
 public:
  explicit SeeThroughImage(RECT at) {
    rect = at;
    typeId = kImageObj;
  }
  void Draw(Surface*) override {}
  std::u16string GetName() const override { return u"Glass"; }
  void SetImage(const DibImage&) override {}
  void SetPath(const std::u16string&, bool) override {}
  bool PassesTaps() const override { return passes; }
  void OnTap(int, int) override { ++taps; }

  bool passes = true;
  int taps = 0;
};

// Pages A, B and C; strokes go through the page manager as the main window sends them.
class PageInputTest : public ThemeTest {
 protected:
  // The folders have to exist before the manager is made, because it takes its pages from the
  // theme folder. Page_A comes first and is the page shown at the start.
  void SetUp() override {
    ThemeTest::SetUp();
    BindUiThread();
    for (const char16_t* name : {u"Page_A", u"Page_B", u"Page_C"}) MakeFolder(name);
    manager = std::make_unique<PageManager>();
    client = MainClientArea();
  }

  // The manager goes before the base class clears up, since as a member it would otherwise live on
  // until the fixture is destroyed. Pinned items and settings are shared by all pages and tests,
  // so they are put back by hand.
  void TearDown() override {
    manager.reset();
    ClearPinnedItems();
    Settings().touchMove = false;
    ThemeTest::TearDown();
  }

  Page& Current() { return *manager->GetCurrentPage(); }

  // The page owns the item, and the returned reference stays good while more are added: the list
  // holds pointers, so its growth does not move the items themselves. Later items lie above
  // earlier ones.
  RecordingItem& Add(RECT at, std::int32_t type = kButton, bool capturing = false) {
    auto item = std::make_unique<RecordingItem>(at, type, capturing);
    item->owner = &Current();
    RecordingItem& held = *item;
    Current().items.push_back(std::move(item));
    return held;
  }

  // Down, the hold recognition's verdict of a press, moves, up.
  void Stroke(std::vector<POINT> points) {
    const POINT down = points.front();
    // A true result means the stroke was taken at the down, by a capture or by move mode, and then
    // no press follows. Moves and the up are sent either way. A stroke of one point has no moves
    // and is released where it began.
    if (!manager->OnStylusDown(down.x, down.y)) {
      manager->OnPress(down.x, down.y);
      manager->OnGestureEnd(down.x, down.y);
    }
    for (std::size_t i = 1; i < points.size(); ++i) manager->OnStylusMove(points[i].x, points[i].y);
    manager->OnStylusUp(points.back().x, points.back().y);
  }

  void PutPageScript(const std::u16string& page, const std::u16string& name, const std::string& line) {
    PutFile(themeFolder + u"Page_" + page + u"\\" + name, ScriptLine(line));
  }

  std::unique_ptr<PageManager> manager;
  RECT client{};
};

// The tap carries the point of release, 30, and not that of the press, 20. The two later strokes
// each have one end off the item, which is enough to lose the tap.
TEST_F(PageInputTest, ATapReachesTheItemOnlyWhenReleasedOnIt) {
  RecordingItem& item = Add(RECT{10, 10, 60, 60});
  Stroke({{20, 20}, {22, 23}, {30, 30}});
  ASSERT_EQ(item.taps.size(), 1u);
  EXPECT_EQ(item.taps[0].x, 30);
  EXPECT_EQ(item.presses, 1);
  EXPECT_EQ(item.releases, 1);
  Stroke({{20, 20}, {100, 100}});
  Stroke({{100, 100}, {20, 20}});
  EXPECT_EQ(item.taps.size(), 1u);
}

TEST_F(PageInputTest, ImagesThatPassTapsAreHitOnlyInAuthorMode) {
  RecordingItem& below = Add(RECT{0, 0, 100, 100});
  auto glass = std::make_unique<SeeThroughImage>(RECT{0, 0, 100, 100});
  glass->owner = &Current();
  SeeThroughImage& image = *glass;
  Current().items.push_back(std::move(glass));
  Stroke({{20, 20}});
  EXPECT_EQ(below.taps.size(), 1u);
  EXPECT_EQ(image.taps, 0);
  manager->authorMode = true;
  // The hit test still finds the image in author mode although it passes taps, so that it can be
  // picked and edited.
  EXPECT_EQ(Current().HitTest(20, 20), &image);
  manager->authorMode = false;
  image.passes = false;
  Stroke({{20, 20}});
  EXPECT_EQ(image.taps, 1);
  EXPECT_EQ(below.taps.size(), 1u);
}

// The hidden item is the last one added and covers (65, 65), yet the hit falls through to the one
// below it. Notifiers are the exception to visibility: a hidden one can be hit while the group
// shows notifiers.
TEST_F(PageInputTest, HitTestTakesTheTopmostVisibleItemPinnedFirst) {
  RecordingItem& below = Add(RECT{0, 0, 100, 100});
  RecordingItem& above = Add(RECT{50, 50, 150, 150});
  RecordingItem& hidden = Add(RECT{60, 60, 70, 70});
  hidden.visible = false;
  RecordingItem& notifier = Add(RECT{0, 200, 10, 210}, kNotify);
  notifier.visible = false;
  Page& page = Current();
  EXPECT_EQ(page.HitTest(55, 55), &above);
  EXPECT_EQ(page.HitTest(65, 65), &above);
  EXPECT_EQ(page.HitTest(49, 10), &below);
  // Right and bottom edges lie outside.
  EXPECT_EQ(page.HitTest(150, 60), nullptr);
  EXPECT_EQ(page.HitTest(5, 205), nullptr);
  page.Group().showNotifiers = true;
  EXPECT_EQ(page.HitTest(5, 205), &notifier);

  auto pinned = std::make_unique<RecordingItem>(RECT{40, 40, 80, 80});
  pinned->pinned = true;
  pinned->fileNumber = 3;
  RecordingItem& pin = *pinned;
  PinnedItems().push_back(std::move(pinned));
  EXPECT_EQ(page.HitTest(55, 55), &pin);
  // The id is the pinned item's file number as text, and hiding it affects this page's hit test
  // without touching the shared list.
  page.record.hiddenPinnedIds.push_back(u"3");
  EXPECT_EQ(page.HitTest(55, 55), &above);
}

TEST_F(PageInputTest, QuickStrokesRunTheirGestureScriptOnceAndTapNothing) {
  for (const auto& [file, name] : std::vector<std::pair<std::u16string, std::string>>{
           {u"g_up.script", "up"}, {u"g_down.script", "down"}, {u"g_left.script", "left"}, {u"g_right.script", "right"}}) {
    PutPageScript(u"A", file, "Page:" + name);
  }
  RecordingItem& item = Add(RECT{client.right / 2 - 20, client.bottom / 2 - 20, client.right / 2 + 20, client.bottom / 2 + 20});
  const int cx = client.right / 2;
  const int cy = client.bottom / 2;
  const int w3 = client.right / 3;
  const int h3 = client.bottom / 3;
  struct Case {
    POINT to;
    std::u16string script;
  };
  // A gesture needs a third of the client area in one direction. The second case is one pixel
  // short across and long enough down, so it is "down"; the fourth reaches both limits, and the
  // sideways direction wins over "up". The last is one pixel short both ways and runs nothing.
  const Case cases[] = {
      {{cx, cy - h3}, u"up"},          {{cx + w3 - 1, cy + h3}, u"down"}, {{cx - w3, cy}, u"left"},
      {{cx + w3, cy - h3}, u"right"},  {{cx + w3 - 1, cy + h3 - 1}, u""},
  };
  for (const Case& c : cases) {
    ranScripts.clear();
    // The extra move by one pixel stays beyond a limit in the first four cases and would run a
    // script again if the stroke were not marked as used. In the fourth it would even give "up",
    // as only the vertical distance is still long enough. Ending on the item shows that a used
    // stroke makes no tap.
    Stroke({{cx, cy}, c.to, {c.to.x - 1, c.to.y}, {cx, cy}});
    EXPECT_EQ(ranScripts, c.script.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{c.script})
        << c.to.x - cx << "," << c.to.y - cy;
  }
  // Only the stroke that ran nothing ended as a tap on the item.
  EXPECT_EQ(item.taps.size(), 1u);
}

TEST_F(PageInputTest, AGestureMustComeWithinASecondOfThePress) {
  PutPageScript(u"A", u"g_down.script", "Page:down");
  manager->OnPress(10, 10);
  // Ages the press to just over a second without making the test wait; the move that follows is
  // half the client height and would otherwise be long enough for a gesture.
  Current().Group().pressTime -= 1001;
  manager->OnStylusMove(10, 10 + client.bottom / 2);
  manager->OnStylusUp(10, 10 + client.bottom / 2);
  EXPECT_TRUE(ranScripts.empty());
}

TEST_F(PageInputTest, ASlideStartsAtFivePixelsAcrossAndCompletesAtHalfTheWidth) {
  PutPageScript(u"A", u"g_left.script", "Page:left");
  PutPageScript(u"A", u"g_down.script", "Page:down");
  Current().record.slideBetweenPages = true;
  manager->RenderSurface(&Current());
  ASSERT_NE(Current().GetSurface(), nullptr);
  // The page must have been rendered before its surface can be measured, and the half-width limit
  // below is taken from that surface.
  const int width = PixelSurfaceGetWidth(Current().GetSurface());
  const int start = width - 10;

  // Four pixels move nothing.
  manager->OnPress(start, 100);
  manager->OnStylusMove(start - 4, 100);
  EXPECT_FALSE(Current().sliding);
  manager->OnStylusMove(start - 5, 100);
  EXPECT_TRUE(Current().sliding);
  // A slide short of half the width goes back.
  manager->OnStylusMove(start - width / 2 + 1, 100);
  manager->OnStylusUp(start - width / 2 + 1, 100);
  EXPECT_EQ(Current().GetName(), u"A");
  EXPECT_FALSE(Current().sliding);

  // Half the width brings in the next page; no gesture script runs on the way.
  Stroke({{start, 100}, {start - 20, 100}, {start - width / 2, 100}});
  EXPECT_EQ(Current().GetName(), u"B");
  EXPECT_TRUE(ranScripts.empty());

  // A slide to the right brings the previous page.
  Current().record.slideBetweenPages = true;
  // Each page has its own slide flag, so it is set again after every switch. The stroke starts at
  // 10 and ends at 10 + width / 2, exactly the distance that completes a slide.
  Stroke({{10, 100}, {30, 100}, {10 + width / 2, 100}});
  EXPECT_EQ(Current().GetName(), u"A");

  // A vertical stroke still runs its gesture.
  Current().record.slideBetweenPages = true;
  Stroke({{50, 10}, {50, 10 + client.bottom / 3}});
  EXPECT_EQ(ranScripts, std::vector<std::u16string>{u"down"});
  EXPECT_EQ(Current().GetName(), u"A");
}

// A candidate must lie in the key's direction and overlap the selected item on the other axis. S
// spans 100 to 150 down the screen, so B (90 to 110) and C (140 to 200) both qualify. C is nearer,
// starting at 160 against 200, but it does not overlap B, the best so far, and so cannot replace
// it.
TEST_F(PageInputTest, TheDpadPicksTheNearestOverlappingItemInListOrder) {
  Page& page = Current();
  RecordingItem& s = Add(RECT{100, 100, 150, 150});
  RecordingItem& b = Add(RECT{200, 90, 250, 110});
  RecordingItem& c = Add(RECT{160, 140, 190, 200});
  page.Group().selected = &s;
  manager->OnDpad(VK_RIGHT);
  EXPECT_EQ(page.Group().selected, &b);

  // With C before B, C comes first and B no longer overlaps the best candidate.
  std::swap(page.items[1], page.items[2]);
  page.Group().selected = &s;
  manager->OnDpad(VK_RIGHT);
  EXPECT_EQ(page.Group().selected, &c);

  // Without a selection the first key starts from the window's edge.
  page.Group().selected = nullptr;
  manager->OnDpad(VK_RIGHT);
  EXPECT_EQ(page.Group().selected, &s);
  // No other item overlaps S between 100 and 150 across, so going up finds nothing. The selection
  // is then cleared, not kept.
  manager->OnDpad(VK_UP);
  EXPECT_EQ(page.Group().selected, nullptr);
  // From nothing, down takes the highest item overlapping the first one found.
  manager->OnDpad(VK_DOWN);
  EXPECT_EQ(page.Group().selected, &s);
  c.visible = false;
  page.Group().selected = &s;
  manager->OnDpad(VK_DOWN);
  EXPECT_EQ(page.Group().selected, nullptr);
}

// Mode 1 uses left and right for pages and ignores up. Mode 2 neither switches pages nor selects
// an item. The mode belongs to each page's record, which is why it is set again after a switch.
TEST_F(PageInputTest, TheDpadSwitchesPagesOnlyInPageMode) {
  Current().record.dpadMode = 1;
  manager->OnDpad(VK_UP);
  EXPECT_EQ(Current().GetName(), u"A");
  manager->OnDpad(VK_RIGHT);
  EXPECT_EQ(Current().GetName(), u"B");
  Current().record.dpadMode = 1;
  Current().record.previousPageName = u"C";
  // In folder order the page before B is A; the name stored in the record takes precedence and
  // leads to C.
  manager->OnDpad(VK_LEFT);
  EXPECT_EQ(Current().GetName(), u"C");
  Current().record.dpadMode = 2;
  Add(RECT{10, 10, 20, 20});
  manager->OnDpad(VK_RIGHT);
  EXPECT_EQ(Current().GetName(), u"C");
  EXPECT_EQ(Current().Group().selected, nullptr);
}

TEST_F(PageInputTest, AuthorModeDragsMovableItemsUnlessThePageLocksThem) {
  manager->authorMode = true;
  RecordingItem& item = Add(RECT{10, 10, 60, 60});
  // Five pixels are not yet a drag.
  Stroke({{20, 20}, {25, 25}});
  EXPECT_EQ(item.rect.left, 10);
  EXPECT_EQ(item.taps.size(), 1u);
  // Six pixels across start the drag. The item follows the distance from the down point, (40 - 20,
  // 50 - 20), so its corner goes from (10, 10) to (30, 40) and its size stays the same. A drag
  // does not end as a tap.
  Stroke({{20, 20}, {26, 20}, {40, 50}});
  EXPECT_EQ(item.rect.left, 30);
  EXPECT_EQ(item.rect.top, 40);
  EXPECT_EQ(item.rect.right, 80);
  EXPECT_EQ(item.taps.size(), 1u);
  EXPECT_GE(item.fileNumber, 0);
  // Ending the drag saves the item, which had no file before and gets a number now. Building the
  // name from one character works for numbers 0 to 9, enough for a folder that starts without item
  // files.
  EXPECT_TRUE(FileExists(themeFolder + u"Page_A\\" + std::u16string(1, static_cast<char16_t>(u'0' + item.fileNumber)) + u".item"));

  Current().record.lockItems = true;
  // The stroke starts inside the item's new place, so only the lock can be what holds it still.
  Stroke({{40, 50}, {100, 100}});
  EXPECT_EQ(item.rect.left, 30);
}

// A slider that wants the capture gets it at the down, before any press is reported, and the true
// result tells the caller so.
TEST_F(PageInputTest, ACapturingSliderHoldsTheWholeStroke) {
  RecordingItem& slider = Add(RECT{0, 0, 100, 30}, kSlider, true);
  EXPECT_TRUE(manager->OnStylusDown(10, 10));
  manager->OnStylusMove(50, 12);
  manager->OnStylusMove(90, 12);
  manager->OnStylusUp(90, 12);
  EXPECT_EQ(slider.captureBegins, 1);
  // Two moves are sent and three arrive, so the slider is also given the point of the down or the
  // up.
  EXPECT_EQ(slider.captureMoves, 3);
  EXPECT_EQ(slider.captureEnds, 1);
  EXPECT_TRUE(slider.taps.empty());
  // Other types take the capture only once the stroke moves.
  RecordingItem& other = Add(RECT{0, 50, 100, 80}, kButton, true);
  EXPECT_FALSE(manager->OnStylusDown(10, 60));
  Stroke({{10, 60}, {12, 60}, {15, 60}});
  EXPECT_EQ(other.captureBegins, 1);
  EXPECT_TRUE(other.taps.empty());
}

// With touchMove on, a down near an edge of the window shifts the selected item one pixel towards
// that edge: the left edge takes it from 100 to 99, the bottom edge from 100 to 101. A down in the
// middle is left for normal handling.
TEST_F(PageInputTest, MoveModeMovesTheSelectionByTheEdgesOnlyWithTouchMove) {
  RecordingItem& item = Add(RECT{100, 100, 120, 120});
  Page& page = Current();
  page.itemMoveMode = true;
  page.Group().selected = &item;
  EXPECT_FALSE(manager->OnStylusDown(2, 200));
  Settings().touchMove = true;
  EXPECT_FALSE(manager->OnStylusDown(client.right / 2, client.bottom / 2));
  // The same point was refused while touchMove was off and must not have moved the item then, or
  // the left side would end at 98.
  EXPECT_TRUE(manager->OnStylusDown(2, 200));
  manager->OnStylusUp(2, 200);
  EXPECT_TRUE(manager->OnStylusDown(client.right / 2, client.bottom - 1));
  manager->OnStylusUp(client.right / 2, client.bottom - 1);
  EXPECT_EQ(item.rect.left, 99);
  EXPECT_EQ(item.rect.top, 101);
  // The d-pad moves it too.
  manager->OnDpad(VK_UP);
  EXPECT_EQ(item.rect.top, 100);
  EXPECT_EQ(item.presses, 0);
}

// Neither a short stroke nor an author mode drag of 30 pixels reaches the item: plugin move mode
// comes before both.
TEST_F(PageInputTest, PluginMoveModeLeavesTheItemsAlone) {
  RecordingItem& item = Add(RECT{10, 10, 60, 60});
  Current().pluginMoveMode = true;
  Stroke({{20, 20}, {21, 21}});
  manager->authorMode = true;
  Stroke({{20, 20}, {50, 50}});
  EXPECT_EQ(item.presses, 0);
  EXPECT_EQ(item.releases, 0);
  EXPECT_TRUE(item.taps.empty());
  EXPECT_EQ(item.rect.left, 10);
}

// Activation clears the selection, so pressing Enter again does nothing until an item is selected
// anew.
TEST_F(PageInputTest, EnterActivatesTheSelectedItemOnce) {
  RecordingItem& item = Add(RECT{10, 10, 60, 60});
  Current().ActivateSelected();
  EXPECT_EQ(item.activations, 0);
  Current().Group().selected = &item;
  Current().ActivateSelected();
  EXPECT_EQ(item.activations, 1);
  EXPECT_EQ(Current().Group().selected, nullptr);
}

TEST_F(PageInputTest, SoftKeysRunThePageScripts) {
  // Puts the real script runner in place of the recording hook, so "Page:C" switches the page
  // instead of being noted.
  hooks.program.runScript = [](const Script& script) { RunScript(0, 0, script, nullptr, u""); };
  PutPageScript(u"A", u"left.script", "Page:C");
  // The page has no right.script, and a missing script is simply not run.
  Current().RunRightSoftKeyScript();
  EXPECT_EQ(Current().GetName(), u"A");
  Current().RunLeftSoftKeyScript();
  EXPECT_EQ(Current().GetName(), u"C");
}

}  // namespace
