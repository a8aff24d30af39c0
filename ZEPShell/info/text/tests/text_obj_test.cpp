/*
 * Checks the custom text widget from its stored bytes to its shown rectangle, its subscriptions
 * and its scripts. Most tests build an item on a recording folder, change what a variable reads,
 * fire the event or call the weather function that announces it, and then compare the shown text,
 * the rectangle or the repainted areas. The registry, the settings and the listener tables are
 * shared by the whole process, so the fixture clears the cities after each test and a test puts
 * back the listeners it adds itself. Owner names are written before the item is made, since making
 * it expands the text at once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/events/system_event_hub.h"
#include "engine/events/ui_thread_work.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/scripts/script_entry.h"
#include "engine/settings/program_settings.h"
#include "foundation/registry/registry.h"
#include "info/info_item_types.h"
#include "info/pim/pim_listeners.h"
#include "info/text/text_obj.h"
#include "info/weather/weather_city_index.h"
#include "info/weather/weather_state.h"
#include "info/weather/weather_store.h"
#include "text_obj_fixture.h"

namespace {

using namespace text_tests;

// A custom text's ".item" file, field by field.
Bytes TextFile(std::uint32_t alignment, std::string_view text) {
  // In order: left, top, right, bottom and z-order; the alignment; the font's size, style, text
  // colour, shadow colour and face name; then the typed text. The round trip below depends on this
  // order.
  const Bytes payload = Concat({
      Int32(40), Int32(20), Int32(100), Int32(36), Int32(2),
      Int32(alignment),
      Int32(9), Int32(0x11), Int32(0x00FFFF), Int32(0x000080), WireString("Tahoma"),
      WireString(text),
  });
  // The length counts the payload alone, without the two numbers in front of it.
  return Concat({Int32(kTextObj), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

// Changes what "%Owner%" reads but fires no event, so a test that wants an existing text to follow
// fires kEventOwner itself. A failed ASSERT leaves only this helper, and the calling test goes on.
void SetOwner(const std::u16string& name) {
  CRegistry registry;
  ASSERT_TRUE(registry.Open(u"ControlPanel\\Owner", true));
  registry.WriteString(u"Owner", name);
}

class TextObjTest : public TextItemTest {
 protected:
  // The city list and the index are global; left as they are, they would change the weather texts
  // of the tests that follow.
  void TearDown() override {
    TextItemTest::TearDown();
    Settings().cities.clear();
    WeatherCityIndex = 0;
  }

  // Gives null when the file yields no TextObj, so callers check the result before using it.
  std::unique_ptr<TextObj> Load(Folder& folder) {
    auto item = LoadItemFile(folder.GetFolder() + u"\\0.item", &folder, 0, false);
    return std::unique_ptr<TextObj>(dynamic_cast<TextObj*>(item.release()));
  }

  // Does by hand what loading from a file does. The owner, alignment and anchor are set first,
  // because expanding measures the text and repaints through the owner. The rectangle starts empty
  // at 100, 10 and gets its size from the expansion.
  std::unique_ptr<TextObj> Made(Folder& folder, const std::u16string& text, std::int32_t alignment = kTextAlignLeft) {
    auto item = std::make_unique<TextObj>();
    item->owner = &folder;
    item->alignment = alignment;
    item->rect = RECT{100, 10, 100, 10};
    item->text = text;
    item->ExpandVariables();
    item->WatchVariables();
    return item;
  }
};

TEST_F(TextObjTest, TheRecordReadsEveryFieldAndWritesBackByteForByte) {
  SetOwner(u"Ann");
  // The doubled backslash is C++ escaping: the file holds a backslash and an "n", which stay as
  // typed in `text` and become a line break only in `displayText`.
  const Bytes golden = TextFile(kTextAlignRight, "Hi %Owner%\\nthere");
  PutFile("\\Theme\\Page_A\\0.item", golden);
  Folder pageA(u"\\Theme\\Page_A");
  const auto item = Load(pageA);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->typeId, kTextObj);
  EXPECT_EQ(item->zOrder, 2);
  EXPECT_EQ(item->alignment, kTextAlignRight);
  EXPECT_EQ(item->font.size, 9);
  EXPECT_EQ(item->font.style, 0x11);
  EXPECT_EQ(item->font.textColor, 0x00FFFFu);
  EXPECT_EQ(item->font.shadowColor, 0x000080u);
  EXPECT_EQ(item->text, u"Hi %Owner%\\nthere");
  // Read, it expands at once: a line break and the owner, sized from its anchor.
  EXPECT_EQ(item->displayText, u"Hi Ann\nthere");
  EXPECT_EQ(item->GetDescription(), u"Hi Ann\nthere");
  EXPECT_EQ(item->rect.left, 40);
  EXPECT_EQ(item->rect.top, 20);
  // The file stored a height of 36 - 20 = 16, so a larger one shows that loading measured the two
  // lines anew.
  EXPECT_GT(item->rect.bottom - item->rect.top, 16);
  EXPECT_EQ(item->watches.size(), 1u);

  // What the expansion measured is written back, so give the golden the size it took.
  const Bytes resized = Concat({Bytes(golden.begin(), golden.begin() + 16), Int32(static_cast<std::uint32_t>(item->rect.right)),
                                Int32(static_cast<std::uint32_t>(item->rect.bottom)), Bytes(golden.begin() + 24, golden.end())});
  // Setup removed this folder, so the file compared below can only come from this save.
  Folder pageB(u"\\Theme\\Page_B");
  item->owner = &pageB;
  pageB.SaveItem(item.get());
  EXPECT_EQ(FileBytes("\\Theme\\Page_B\\0.item"), resized);
}

// Goes through the shared factory, so it covers the registration done in setup as well as the
// defaults a new text starts with.
TEST_F(TextObjTest, FactoryMakesTheCustomTextForTypeThree) {
  const auto item = ItemTypes().Create(kTextObj);
  ASSERT_NE(dynamic_cast<TextObj*>(item.get()), nullptr);
  EXPECT_EQ(item->typeId, kTextObj);
  const auto* text = static_cast<TextObj*>(item.get());
  EXPECT_EQ(text->font.size, 8);
  EXPECT_EQ(text->font.style, 1);
  EXPECT_EQ(text->font.textColor, 0xFFFFFFu);
  EXPECT_TRUE(text->text.empty());
}

TEST_F(TextObjTest, TheAnchorGivesTheShownRectangleAndMovesWithIt) {
  struct Case {
    std::int32_t alignment;
    LONG shownLeft, shownRight;
    // The stored left edge after the shown left edge is moved to 20. With a width of 60 that is 20
    // for left, 20 + 30 = 50 for centre and 20 + 60 = 80 for right alignment.
    LONG movedAnchor;
  };
  // The anchor is 100 and the width 60, so the text shows from 100 to 160, from 100 - 30 = 70 to
  // 130, or from 100 - 60 = 40 to 100.
  for (const Case& c : {Case{kTextAlignLeft, 100, 160, 20}, Case{kTextAlignCenter, 70, 130, 50},
                        Case{kTextAlignRight, 40, 100, 80}}) {
    SCOPED_TRACE(c.alignment);
    TextObj item;
    item.alignment = c.alignment;
    item.rect = RECT{100, 10, 160, 30};
    const RECT shown = *item.GetRect();
    EXPECT_EQ(shown.left, c.shownLeft);
    EXPECT_EQ(shown.right, c.shownRight);
    EXPECT_EQ(shown.top, 10);
    EXPECT_EQ(shown.bottom, 30);
    item.MoveTo(20, 50);
    EXPECT_EQ(item.rect.left, c.movedAnchor);
    EXPECT_EQ(item.rect.right, c.movedAnchor + 60);
    EXPECT_EQ(item.rect.top, 50);
    EXPECT_EQ(item.rect.bottom, 70);
    EXPECT_EQ(item.GetRect()->left, 20);
  }
}

TEST_F(TextObjTest, AGrowingTextKeepsItsAnchorAndRepaintsTheOldAndNewAreas) {
  // The top of 26 makes item and screen coordinates differ, so an area reported without the
  // folder's offset would fail.
  Folder page(u"\\Theme\\Page_A", RECT{0, 26, 480, 640});
  for (const std::int32_t alignment : {kTextAlignLeft, kTextAlignCenter, kTextAlignRight}) {
    SCOPED_TRACE(alignment);
    SetOwner(u"Al");
    const auto item = Made(page, u"%Owner%", alignment);
    const RECT small = *item->GetRect();
    // Making the item already repainted it; only the areas of the update are to be counted.
    page.host.invalidated.clear();
    SetOwner(u"Alexander the Great");
    FireSystemEvent(kEventOwner);
    EXPECT_EQ(item->displayText, u"Alexander the Great");
    const RECT large = *item->GetRect();
    EXPECT_GT(large.right - large.left, small.right - small.left);
    if (alignment == kTextAlignLeft) {
      EXPECT_EQ(large.left, small.left);
    } else if (alignment == kTextAlignRight) {
      EXPECT_EQ(large.right, small.right);
    } else {
      // The sum of both edges is twice the centre. An odd width cannot be halved evenly: 61 around
      // 100 runs from 70 to 131 and sums to 201 instead of 200, hence the tolerance of 1.
      EXPECT_LE(std::abs((large.left + large.right) - (small.left + small.right)), 1);
    }
    // The old area in screen coordinates, then the new one.
    ASSERT_EQ(page.host.invalidated.size(), 2u);
    EXPECT_EQ(page.host.invalidated[0].left, small.left);
    EXPECT_EQ(page.host.invalidated[0].top, small.top + 26);
    // The new area only has to cover the new text, so it may be larger.
    EXPECT_LE(page.host.invalidated[1].left, large.left);
    EXPECT_GE(page.host.invalidated[1].right, large.right);
  }
}

TEST_F(TextObjTest, ALineBreakWrapsAtTheRightOfTheChildArea) {
  // The anchor is at 100, so a folder 160 wide leaves 60 pixels for the text.
  Folder narrow(u"\\Theme\\Page_A", RECT{0, 0, 160, 640});
  const auto item = Made(narrow, u"one two three four five six seven eight\\nnine");
  // Narrower than the long line on one line, and more than the two typed lines: it wraps.
  SIZE oneLine{};
  item->font.GetTextExtent(u"one two three four five six seven eight", oneLine);
  EXPECT_LT(item->rect.right - item->rect.left, oneLine.cx / 2);
  SIZE line{};
  item->font.GetTextExtent(u"W", line);
  // The typed break alone gives two lines, so a height of three means that at least one more came
  // from wrapping. Each line may be two pixels lower than the measured one.
  EXPECT_GE(item->rect.bottom - item->rect.top, 3 * (line.cy - 2));
}

TEST_F(TextObjTest, WhileDraggedNotificationsLeaveTextAndRectangleAlone) {
  Folder page(u"\\Theme\\Page_A");
  SetOwner(u"Al");
  const auto item = Made(page, u"%Owner%");
  const RECT before = item->rect;
  item->BeginDrag();
  SetOwner(u"Alexander");
  FireSystemEvent(kEventOwner);
  EXPECT_EQ(item->displayText, u"Al");
  // The anchor and the right edge are stored in `rect`, so a size change during the drag would
  // show here.
  EXPECT_EQ(item->rect.right, before.right);
  item->EndDrag();
  // The event that came during the drag was dropped, not queued, so it takes another one after the
  // drag to bring the new owner in.
  FireSystemEvent(kEventOwner);
  EXPECT_EQ(item->displayText, u"Alexander");
}

TEST_F(TextObjTest, EachTableLineSubscribesOnceAndANewTextReleasesTheOld) {
  Folder page(u"\\Theme\\Page_A");
  // Time twice (clock and weather rows share the time line), tasks due (two PIM kinds), the owner,
  // and the weather line.
  const auto item = Made(page, u"%T12% %T24% %Tsk% %Owner% %HomeTemp% %HomeWindDir%");
  const std::vector<WatchSource> expected = {{WatchSourceKind::kSystemEvent, kEventTime},
                                             {WatchSourceKind::kPim, kPimTasksDueToday},
                                             {WatchSourceKind::kPim, kPimTasksOverdue},
                                             {WatchSourceKind::kSystemEvent, kEventOwner},
                                             {WatchSourceKind::kWeather, 0}};
  ASSERT_EQ(item->watches.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(item->watches[i].source, expected[i]) << i;
    // Only system events use the Subscription; PIM and weather watches are known by their handle,
    // so their `event` stays inactive.
    EXPECT_EQ(item->watches[i].event.Active(), expected[i].kind == WatchSourceKind::kSystemEvent) << i;
  }
  EXPECT_EQ(GetWeatherState().listeners.size(), 1u);

  // Only the watches are renewed here: assigning the text subscribes to nothing until
  // WatchVariables runs, which first releases the five old ones.
  item->text = u"%Page%";
  item->WatchVariables();
  ASSERT_EQ(item->watches.size(), 1u);
  EXPECT_EQ(item->watches[0].source, (WatchSource{WatchSourceKind::kSystemEvent, kEventPageName}));
  EXPECT_TRUE(GetWeatherState().listeners.empty());
}

TEST_F(TextObjTest, ADeletedTextLeavesNoListenerBehind) {
  Folder page(u"\\Theme\\Page_A");
  auto item = Made(page, u"%T12% %Tsk% %HomeTemp% %Owner%");
  // Time, owner and weather take one watch each, and "%Tsk%" takes two.
  ASSERT_EQ(item->watches.size(), 5u);
  item.reset();
  EXPECT_TRUE(GetWeatherState().listeners.empty());
  // The smallest free ids are the first again: nothing is still registered.
  struct Nothing : IFunctor {
    void Invoke() override {}
  };
  const int pim = PimAddListener(kPimTasksDueToday, std::make_unique<Nothing>());
  EXPECT_EQ(pim, 0);
  PimRemoveListener(pim);
  const SystemEventHandle time = SubscribeSystemEvent(kEventTime, std::make_unique<Nothing>());
  // Each event kind has its own block of ids, numbered from 1, so the first free id shows that the
  // item's time subscription is gone.
  EXPECT_EQ(time, kEventTime * kListenerIdsPerKind + 1);
  UnsubscribeSystemEvent(time);
  // An event now reaches nobody.
  FireSystemEvent(kEventOwner);
}

TEST_F(TextObjTest, TheMultiCityTextFollowsNextAndPrevious) {
  Settings().cities = {WeatherCity{}, WeatherCity{}, WeatherCity{}};
  Settings().cities[0].name = u"London";
  Settings().cities[1].name = u"Sydney";
  Settings().cities[2].name = u"Paris";
  // The cities are filled in before this, so that the reload finds all three.
  InitWeather();
  ReloadWeather();
  Folder page(u"\\Theme\\Page_A");
  const auto item = Made(page, u"%MultiIndex%/%MultiCityCount% %MultiCity%");
  EXPECT_EQ(item->displayText, u"1/3 London");
  const struct {
    void (*move)();
    const char16_t* shown;
  } steps[] = {{NextWeatherCity, u"2/3 Sydney"}, {NextWeatherCity, u"3/3 Paris"}, {NextWeatherCity, u"1/3 London"},
               {PrevWeatherCity, u"3/3 Paris"}, {PrevWeatherCity, u"2/3 Sydney"}};
  // The text is compared right after each move without running posted work, so the weather
  // listener has to reach the item within the call. The steps cross the end of the list in both
  // directions: 3/3 to 1/3, then 1/3 to 3/3.
  for (const auto& step : steps) {
    step.move();
    EXPECT_EQ(item->displayText, step.shown);
  }
  DeleteWeatherLock();
}

TEST_F(TextObjTest, WithoutCitiesPreviousLeavesNoCityAndClampingComesBack) {
  Settings().cities.clear();
  InitWeather();
  ReloadWeather();
  PrevWeatherCity();
  // Stepping back from index 0 with no cities gives -1, and "%MultiIndex%" shows the index plus
  // one, hence the 0 below.
  EXPECT_EQ(WeatherCityIndex, -1);
  Folder page(u"\\Theme\\Page_A");
  const auto item = Made(page, u"%MultiIndex% %MultiTemp%");
  EXPECT_EQ(item->displayText, u"0 N/A");
  NextWeatherCity();
  EXPECT_EQ(WeatherCityIndex, 0);
  WeatherCityIndex = 5;
  // The clamped index is both returned and stored, so the next line checks the global as well.
  EXPECT_EQ(ClampWeatherCityIndex(), 0);
  EXPECT_EQ(WeatherCityIndex, 0);
  DeleteWeatherLock();
}

TEST_F(TextObjTest, TapsAndHoldsRunTheirSectionsWithThePointAndTheItem) {
  Folder page(u"\\Theme\\Page_A");
  const auto item = Made(page, u"text");
  item->script = {ScriptEntry{1, u"a"}, ScriptEntry{-1, u"OnHold"}, ScriptEntry{2, u"b"}};
  // The point lies far outside the item: a hold is accepted wherever it falls.
  EXPECT_TRUE(item->HandlesHold(-5, 9999));
  item->OnTap(105, 12);
  item->OnHold(101, 11);
  ASSERT_EQ(page.host.runs.size(), 2u);
  EXPECT_EQ(page.host.runs[0].event, u"");
  EXPECT_EQ(page.host.runs[0].x, 105);
  EXPECT_EQ(page.host.runs[0].y, 12);
  EXPECT_EQ(page.host.runs[0].source, item.get());
  // The host gets the whole script, the "OnHold" entry included, together with the section's name;
  // picking out the section's steps is left to whoever runs it.
  EXPECT_EQ(page.host.runs[0].steps.size(), 3u);
  EXPECT_EQ(page.host.runs[1].event, u"OnHold");
  EXPECT_EQ(page.host.runs[1].x, 101);
}

}  // namespace
