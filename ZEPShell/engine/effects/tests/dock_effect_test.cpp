/*
 * Runs tables of inputs through the dock animation's lookups: a setting word becomes an effect or
 * a step count, and an effect with the docked edge and the show flag becomes a slide. The lookups
 * are called with plain values, so no window or screen has to be set up. The last test ties the
 * choice lists to the effects' numeric ids.
 */
#include <gtest/gtest.h>

#include "engine/effects/dock_effect.h"

namespace {

TEST(DockEffectWords, MatchInAnyCaseAndUnknownWordsAnimateNothing) {
  // An unknown word, an empty one and a null pointer must give None, so a bad setting ends in no
  // animation.
  const struct {
    const char16_t* word;
    DockEffect effect;
  } cases[] = {
      {u"none", DockEffect::None}, {u"edge", DockEffect::SlideToDockedEdge}, {u"left", DockEffect::SlideLeft},
      {u"right", DockEffect::SlideRight}, {u"up", DockEffect::SlideUp}, {u"down", DockEffect::SlideDown},
      {u"fade", DockEffect::Fade}, {u"FADE", DockEffect::Fade}, {u"Edge", DockEffect::SlideToDockedEdge},
      {u"sideways", DockEffect::None}, {u"", DockEffect::None}, {nullptr, DockEffect::None},
  };
  for (const auto& c : cases) EXPECT_EQ(DockEffectFromWord(c.word), c.effect);
}

TEST(DockSpeedWords, GiveStepCountsScaledWithTheDensityAndSlowWhenUnknown) {
  // The counts at 96 DPI are 30, 10 and 5, scaled by dpi / 96 and rounded: fast at 128 gives 5 *
  // 128 / 96 = 6.67, so 7. Unknown and null words take the slow count, which is 60 at 192.
  const struct {
    const char16_t* word;
    int dpi;
    int steps;
  } cases[] = {
      {u"slow", 96, 30}, {u"medium", 96, 10}, {u"fast", 96, 5},
      {u"Slow", 192, 60}, {u"MEDIUM", 192, 20}, {u"fast", 192, 10},
      {u"fast", 128, 7}, {u"quick", 96, 30}, {nullptr, 192, 60},
  };
  for (const auto& c : cases) EXPECT_EQ(DockStepsFromWord(c.word, c.dpi), c.steps) << c.dpi;
}

TEST(DockSlideDirections, FollowTheEffectAndForTheEdgeEffectTheDockedEdge) {
  // With the edge effect a dock being shown moves away from its edge and one being hidden moves
  // towards it. Without a docked edge it moves as for Top, but the slide's second member turns
  // false; SlideRight keeps it true even there. Fade and None give no slide at all.
  const struct {
    DockEffect effect;
    DockedEdge edge;
    bool show;
    std::optional<DockSlide> slide;
  } cases[] = {
      {DockEffect::SlideLeft, DockedEdge::Bottom, true, DockSlide{kDockSlideLeft, true}},
      {DockEffect::SlideRight, DockedEdge::None, false, DockSlide{kDockSlideRight, true}},
      {DockEffect::SlideUp, DockedEdge::Left, true, DockSlide{kDockSlideUp, true}},
      {DockEffect::SlideDown, DockedEdge::Top, false, DockSlide{kDockSlideDown, true}},
      {DockEffect::SlideToDockedEdge, DockedEdge::Left, true, DockSlide{kDockSlideRight, true}},
      {DockEffect::SlideToDockedEdge, DockedEdge::Left, false, DockSlide{kDockSlideLeft, true}},
      {DockEffect::SlideToDockedEdge, DockedEdge::Right, true, DockSlide{kDockSlideLeft, true}},
      {DockEffect::SlideToDockedEdge, DockedEdge::Right, false, DockSlide{kDockSlideRight, true}},
      {DockEffect::SlideToDockedEdge, DockedEdge::Top, true, DockSlide{kDockSlideDown, true}},
      {DockEffect::SlideToDockedEdge, DockedEdge::Top, false, DockSlide{kDockSlideUp, true}},
      {DockEffect::SlideToDockedEdge, DockedEdge::Bottom, true, DockSlide{kDockSlideUp, true}},
      {DockEffect::SlideToDockedEdge, DockedEdge::Bottom, false, DockSlide{kDockSlideDown, true}},
      {DockEffect::SlideToDockedEdge, DockedEdge::None, true, DockSlide{kDockSlideDown, false}},
      {DockEffect::SlideToDockedEdge, DockedEdge::None, false, DockSlide{kDockSlideUp, false}},
      {DockEffect::Fade, DockedEdge::Bottom, true, std::nullopt},
      {DockEffect::None, DockedEdge::Bottom, false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DockSlideFor(c.effect, c.edge, c.show), c.slide)
        << static_cast<int>(c.effect) << " " << static_cast<int>(c.edge) << " " << c.show;
  }
}

TEST(DockEffectNames, ChoiceListsNameTheIdsInOrder) {
  for (std::size_t i = 0; i < kDockEffectNames.size(); ++i) {
    // A list position can stand for an effect only while the ids run 0, 1, 2 and so on in list
    // order.
    EXPECT_EQ(static_cast<std::size_t>(kDockEffectNames[i].id), i);
  }
  EXPECT_EQ(std::u16string(kDockEffectNames[1].choice), u"Slide to docked edge");
  EXPECT_EQ(std::u16string(kDockSpeedChoices[2]), u"Fast");
}

}  // namespace
