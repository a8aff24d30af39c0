// The plain arithmetic behind the controls: list entries, scroll bar numbers and geometry,
// trackbar geometry.
#include <gtest/gtest.h>

#include "controls/listbox/list_items.h"
#include "controls/scrollbar/scroll_model.h"
#include "controls/trackbar/trackbar.h"

namespace ce::controls {
namespace {

// An index of -1 appends, so the entries stay in the order given. Nothing is sorted here, and a
// test that needs sorted entries must list them that way.
ListItems Make(std::initializer_list<const char16_t*> texts) {
  ListItems items;
  for (const char16_t* t : texts) items.Insert(-1, ListItem{t, 0, 0});
  return items;
}

TEST(ListItems, SortedPlaceIgnoresCaseAndGoesAfterEqualEntries) {
  const ListItems items = Make({u"apple", u"Banana", u"cherry"});
  EXPECT_EQ(items.SortedPlace(u"Aardvark"), 0);
  // "banana" equals "Banana" at 1 when case is ignored, so its place is 2, behind it.
  EXPECT_EQ(items.SortedPlace(u"banana"), 2);
  EXPECT_EQ(items.SortedPlace(u"zebra"), 3);
}

TEST(ListItems, FindStartsAfterTheGivenEntryAndGoesRound) {
  const ListItems items = Make({u"Berlin", u"Bern", u"Boston", u"bern"});
  struct Case {
    const char16_t* text;
    int after;
    bool exact;
    int expected;
  };
  // The search begins one past `after`, and -1 begins at the top. "ber" after 1 skips Boston and
  // finds 3; after 3 it wraps to 0. "Bo" after 2 goes the whole way round and finds entry 2
  // itself. A start of 99, past the end, acts like the top.
  const Case cases[] = {
      {u"ber", -1, false, 0}, {u"ber", 0, false, 1}, {u"ber", 1, false, 3}, {u"ber", 3, false, 0},
      {u"BERN", -1, true, 1}, {u"bern", 1, true, 3}, {u"bern", 3, true, 1}, {u"Bo", 2, false, 2},
      {u"x", -1, false, -1},  {u"Ber", 99, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(items.Find(c.text, c.after, c.exact), c.expected) << "after " << c.after;
}

TEST(ListItems, InsertPastTheEndFails) {
  ListItems items = Make({u"a"});
  // With one entry, index 1 still appends but 2 would leave a gap. The failed call adds nothing,
  // or the next line could not return 1.
  EXPECT_EQ(items.Insert(2, ListItem{u"b", 0, 0}), -1);
  EXPECT_EQ(items.Insert(1, ListItem{u"b", 0, 0}), 1);
  EXPECT_FALSE(items.Remove(2));
}

TEST(ScrollModel, PositionStaysWithinRangeLessPage) {
  ScrollModel model;
  model.Apply(SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 500, 0});
  // The last position that still fills a page is 99 - 10 + 1 = 90, so 500 is cut to that.
  EXPECT_EQ(model.pos, 90);
  // Only the fields named by the mask count; the zeros given for range and page must not replace
  // 0..99 and 10.
  model.Apply(SCROLLINFO{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, -4, 0});
  EXPECT_EQ(model.pos, 0);
  model.Apply(SCROLLINFO{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 1000, 0, 0});
  // 0..99 has 100 positions, so a page of 1000 is cut to 100 and nothing is left to scroll.
  EXPECT_EQ(model.page, 100u);
  EXPECT_FALSE(model.Scrollable());
}

TEST(ScrollLayout, PartsFollowTheThumb) {
  ScrollModel model;
  model.Apply(SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 25, 0, 0});
  // The arrows take 20 at each end of 200, and the thumb is 160 * 25 / 100 = 40.
  const ScrollLayout layout(model, 200, 20);  // track of 160, thumb 40
  EXPECT_EQ(layout.thumb_length(), 40);
  EXPECT_EQ(layout.thumb_start(), 20);
  EXPECT_EQ(layout.HitTest(5), ScrollPart::kLineUp);
  EXPECT_EQ(layout.HitTest(30), ScrollPart::kThumb);
  EXPECT_EQ(layout.HitTest(100), ScrollPart::kPageDown);
  EXPECT_EQ(layout.HitTest(195), ScrollPart::kLineDown);
  EXPECT_EQ(layout.PosForThumbStart(20), 0);
  EXPECT_EQ(layout.PosForThumbStart(140), 75);
  // The thumb can travel 160 - 40 = 120 pixels over 75 positions: (80 - 20) * 75 / 120 = 37.5,
  // rounded to 38.
  EXPECT_EQ(layout.PosForThumbStart(80), 38);
  EXPECT_EQ(layout.PosForThumbStart(1000), 75);
}

TEST(TrackGeometry, PositionAndCentreAgreeAcrossTheRange) {
  const TrackGeometry g{200, 30, 0, 100};
  // The round trip can hold only while the channel has at least a pixel for each step of the
  // range, as it has here.
  for (int pos = 0; pos <= 100; ++pos) EXPECT_EQ(g.PosAt(g.CentreOf(pos)), pos);
  EXPECT_EQ(g.CentreOf(0), g.ChannelStart());
  EXPECT_EQ(g.CentreOf(100), g.ChannelEnd());
  EXPECT_EQ(g.PosAt(-50), 0);
  EXPECT_EQ(g.PosAt(500), 100);
}

}  // namespace
}  // namespace ce::controls
