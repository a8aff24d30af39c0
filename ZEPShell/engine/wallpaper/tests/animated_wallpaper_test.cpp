#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wallpaper/animated_wallpaper.h"
#include "engine/wallpaper/picture_cache.h"
#include "foundation/ini/ini_file.h"
#include "foundation/images/section.h"
#include "wallpaper_files.h"

namespace {

inline constexpr int kHour = 3600;

std::u16string PutAnimation(const std::string& name, const std::string& text) {
  const std::u16string path = u"\\Temp\\Anim\\" + std::u16string(name.begin(), name.end()) + u".animatewall";
  PutText(path, text);
  return path;
}

const std::string kFourQuarters =
    "[starttime]\nhour=6\n"
    "[step0]\nduration=21600\nfile=a.png\n"
    "[step1]\nduration=21600\nfile=b.png\n"
    "[step2]\nduration=21600\nfile=c.png\n"
    "[step3]\nduration=21600\nfile=d.png\n";

TEST(AnimatedWallpaperTest, StartTimePlacesTheTimeOfDayInTheCycle) {
  struct Case {
    int secondsOfDay;
    std::size_t step;
    double elapsed;
  };
  const std::u16string path = PutAnimation("quarters", kFourQuarters);
  for (const Case c : {Case{3 * kHour, 3, 3.0 * kHour}, Case{13 * kHour, 1, 1.0 * kHour},
                       Case{6 * kHour, 0, 0}, Case{23 * kHour + 59 * 60, 2, 5.0 * kHour + 59 * 60}}) {
    AnimatedWallpaper animation;
    animation.Load(path, c.secondsOfDay, 0);
    ASSERT_EQ(animation.Steps().size(), 4u);
    EXPECT_EQ(animation.CurrentStep(), c.step) << c.secondsOfDay;
    EXPECT_DOUBLE_EQ(animation.Elapsed(), c.elapsed) << c.secondsOfDay;
    EXPECT_DOUBLE_EQ(animation.Steps()[3].start, 24.0 * kHour);
  }
}

TEST(AnimatedWallpaperTest, WithoutStartTimeTheFirstStepShowsForItsWholeDuration) {
  const std::u16string path = PutAnimation("plain", "[step0]\nduration=3\nfile=a.png\n[step1]\nduration=5\nfile=b.png\n");
  AnimatedWallpaper animation;
  animation.Load(path, 13 * kHour, 10000);
  EXPECT_EQ(animation.CurrentStep(), 0u);
  EXPECT_EQ(animation.Elapsed(), 0);
  EXPECT_EQ(animation.Tick(11000), AnimatedWallpaper::TickResult::kNothing);
  EXPECT_EQ(animation.Tick(12999), AnimatedWallpaper::TickResult::kNothing);
  EXPECT_EQ(animation.CurrentStep(), 0u);
  EXPECT_EQ(animation.Tick(13999), AnimatedWallpaper::TickResult::kNextStep);
  EXPECT_EQ(animation.CurrentStep(), 1u);
}

// Only whole seconds of each tick count, so 1.5 seconds last two ticks.
TEST(AnimatedWallpaperTest, FractionalDurationLastsWholeTicks) {
  const std::u16string path =
      PutAnimation("half", "[step0]\nduration=1.5\nfile=a.png\n[step1]\nduration=1\nfile=b.png\n");
  AnimatedWallpaper animation;
  animation.Load(path, 0, 0);
  EXPECT_EQ(animation.Tick(1000), AnimatedWallpaper::TickResult::kNothing);
  EXPECT_EQ(animation.Tick(2000), AnimatedWallpaper::TickResult::kNextStep);
  EXPECT_EQ(animation.Tick(3000), AnimatedWallpaper::TickResult::kNextStep);
  EXPECT_EQ(animation.CurrentStep(), 0u);  // wrapped round
}

TEST(AnimatedWallpaperTest, StepsAreReadUpToTheFirstGapAndPathsResolveAgainstTheFile) {
  const std::u16string path = PutAnimation("gap",
                                           "[step0]\nduration=2\ntype=static\nfile=sunset.jpg\n"
                                           "[step1]\nduration=4\ntype=Transition/Overlay\nfrom=\\Storage\\pic.png\nto=b.png\n"
                                           "[step3]\nduration=8\nfile=never.png\n");
  AnimatedWallpaper animation;
  animation.Load(path, 0, 0);
  ASSERT_EQ(animation.Steps().size(), 2u);
  EXPECT_EQ(animation.Steps()[0].kind, kStepShowsPicture);
  EXPECT_EQ(animation.Steps()[0].picture, u"\\Temp\\Anim\\sunset.jpg");
  EXPECT_EQ(animation.Steps()[1].kind, kStepCrossFades);
  EXPECT_EQ(animation.Steps()[1].picture, u"\\Storage\\pic.png");
  EXPECT_EQ(animation.Steps()[1].secondPicture, u"\\Temp\\Anim\\b.png");
  EXPECT_DOUBLE_EQ(animation.CycleLength(), 6);
}

TEST(AnimatedWallpaperTest, StepOfUnknownTypeKeepsThePreviousPicturesWithItsOwnDuration) {
  const std::u16string path = PutAnimation("unknown",
                                           "[step0]\nduration=2\ntype=transition/overlay\nfrom=a.png\nto=b.png\n"
                                           "[step1]\nduration=7\ntype=sparkle\nfile=c.png\n");
  AnimatedWallpaper animation;
  animation.Load(path, 0, 0);
  ASSERT_EQ(animation.Steps().size(), 2u);
  EXPECT_EQ(animation.Steps()[1].kind, kStepCrossFades);
  EXPECT_EQ(animation.Steps()[1].picture, u"\\Temp\\Anim\\a.png");
  EXPECT_EQ(animation.Steps()[1].secondPicture, u"\\Temp\\Anim\\b.png");
  EXPECT_DOUBLE_EQ(animation.Steps()[1].duration, 7);
}

TEST(AnimatedWallpaperTest, HourMinusOneStartsTheCycleAtTheTimeOfLoading) {
  const std::u16string path =
      PutAnimation("now", "[starttime]\nhour=-1\n[step0]\nduration=10\nfile=a.png\n[step1]\nduration=10\nfile=b.png\n");
  AnimatedWallpaper animation;
  animation.Load(path, 5000, 0);
  EXPECT_DOUBLE_EQ(animation.Steps()[0].start, 5000);
  EXPECT_EQ(animation.CurrentStep(), 0u);
  EXPECT_EQ(animation.Elapsed(), 0);
}

// Durations of no length, below zero or of a fraction of a second neither hang loading nor
// divide by zero; each tick moves on one step.
TEST(AnimatedWallpaperTest, CyclesOfNoOrNegativeLengthNeitherHangNorDivideByZero) {
  for (const std::string durations : {"0", "-5", "0.0001"}) {
    const std::u16string path = PutAnimation(
        "zero", "[starttime]\nhour=2\n[step0]\nduration=" + durations + "\ntype=transition/overlay\nfrom=a.png\nto=b.png\n" +
                    "[step1]\nduration=" + durations + "\nfile=b.png\n");
    AnimatedWallpaper animation;
    animation.Load(path, 20 * kHour, 0);
    ASSERT_EQ(animation.Steps().size(), 2u) << durations;
    const int level = animation.FadeLevel();
    EXPECT_GE(level, 0) << durations;
    EXPECT_LE(level, 255) << durations;
    const std::size_t before = animation.CurrentStep();
    EXPECT_EQ(animation.Tick(1000), AnimatedWallpaper::TickResult::kNextStep) << durations;
    EXPECT_NE(animation.CurrentStep(), before) << durations;
  }
}

TEST(AnimatedWallpaperTest, FileWithoutStepsDrawsNothingAndTicksDoNothing) {
  for (const std::u16string& path : {PutAnimation("empty", "[starttime]\nhour=3\n[step1]\nduration=4\n"),
                                    std::u16string(u"\\Temp\\Anim\\missing.animatewall")}) {
    AnimatedWallpaper animation;
    animation.Load(path, 0, 0);
    EXPECT_TRUE(animation.Empty());
    EXPECT_EQ(animation.Tick(5000), AnimatedWallpaper::TickResult::kNothing);
    PictureCache pictures;
    const Section target = MakeSection(4, 4);
    const foundation::BitmapContext dc(target.bitmap.get());
    EXPECT_FALSE(animation.Draw(dc.get(), 4, 4, pictures));
  }
}

// A cross-fade of ten seconds from black to white: the grey of each second is the level
// (elapsed × 255 ÷ 10) blended as (255 × level) ÷ 256, and each level is drawn once.
TEST(AnimatedWallpaperTest, CrossFadeDrawsEachSecondsLevelOnce) {
  PutSolidPicture(u"\\Temp\\Anim\\black.bmp", 8, 8, 0x000000);
  PutSolidPicture(u"\\Temp\\Anim\\white.bmp", 8, 8, 0xFFFFFF);
  const std::u16string path = PutAnimation(
      "fade", "[step0]\nduration=10\ntype=transition/overlay\nfrom=black.bmp\nto=white.bmp\n[step1]\nduration=5\nfile=white.bmp\n");
  AnimatedWallpaper animation;
  animation.Load(path, 0, 0);
  PictureCache pictures;
  const Section target = MakeSection(8, 8);
  const foundation::BitmapContext dc(target.bitmap.get());
  const std::vector<int> levels{0, 25, 51, 76, 102, 127, 153, 178, 204, 229};
  for (std::size_t second = 0; second < levels.size(); ++second) {
    if (second > 0) {
      ASSERT_EQ(animation.Tick(static_cast<DWORD>(second * 1000)), AnimatedWallpaper::TickResult::kFadeMoved);
    }
    EXPECT_EQ(animation.FadeLevel(), levels[second]);
    EXPECT_TRUE(animation.Draw(dc.get(), 8, 8, pictures)) << second;
    EXPECT_FALSE(animation.Draw(dc.get(), 8, 8, pictures)) << "the same level is not drawn again";
    const int grey = GetRValue(GetPixel(dc.get(), 3, 3));
    EXPECT_NEAR(grey, 255 * levels[second] / 256, 1) << second;
  }
  EXPECT_EQ(animation.Tick(10000), AnimatedWallpaper::TickResult::kNextStep);
  EXPECT_EQ(animation.CurrentStep(), 1u);
  EXPECT_EQ(pictures.Decodes(), 2) << "each picture is decoded once for the whole fade";
}

}  // namespace
