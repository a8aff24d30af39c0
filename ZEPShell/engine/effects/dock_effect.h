// How a dock comes and goes: the effect ids a dock stores, the words the command line gives for
// them, the speed words, and the slide direction an effect means for a dock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

enum class DockEffect : std::int32_t {
  None = 0,
  SlideToDockedEdge = 1,
  SlideLeft = 2,
  SlideRight = 3,
  SlideUp = 4,
  SlideDown = 5,
  Fade = 6,
};

struct DockEffectName {
  DockEffect id;
  const char16_t* choice;  // the name in the choice lists
  const char16_t* word;    // the dock command line's word
};

// The choice lists' entries in order, which is also the ids' order.
inline constexpr std::array<DockEffectName, 7> kDockEffectNames{{
    {DockEffect::None, u"No animation", u"none"},
    {DockEffect::SlideToDockedEdge, u"Slide to docked edge", u"edge"},
    {DockEffect::SlideLeft, u"Slide to left", u"left"},
    {DockEffect::SlideRight, u"Slide to right", u"right"},
    {DockEffect::SlideUp, u"Slide up", u"up"},
    {DockEffect::SlideDown, u"Slide down", u"down"},
    {DockEffect::Fade, u"Fade", u"fade"},
}};

// The effect a command word names, in any case; None for a word it does not know (or none).
DockEffect DockEffectFromWord(const char16_t* word);

// The speeds' names in the choice lists, slow first.
inline constexpr std::array<const char16_t*, 3> kDockSpeedChoices{{u"Slow", u"Medium", u"Fast"}};

// The step count of a speed word ("slow", "medium", "fast", any case) on a screen of `dpiX`:
// 30, 10 and 5 at 96 DPI; the slow count for a word it does not know (or none).
int DockStepsFromWord(const char16_t* word, int dpiX);

// The slide direction codes the dock slides take.
inline constexpr int kDockSlideRight = 0;
inline constexpr int kDockSlideLeft = 1;
inline constexpr int kDockSlideUp = 2;
inline constexpr int kDockSlideDown = 3;

enum class DockedEdge { None, Left, Right, Top, Bottom };

struct DockSlide {
  int code;
  bool docked;  // the slide moves within the main window; clear: it wipes within the dock's own area
  bool operator==(const DockSlide&) const = default;
};

// The slide an effect gives a dock docked to `edge` when shown (or hidden); none for the effects
// that do not slide.
std::optional<DockSlide> DockSlideFor(DockEffect effect, DockedEdge edge, bool show);
