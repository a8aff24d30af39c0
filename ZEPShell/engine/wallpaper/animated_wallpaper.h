// AnimatedWallpaper: a ".animatewall" file's repeating steps, each showing one picture or
// cross-fading from one picture to another over its duration, advanced on a one-second tick. An
// optional "starttime" section ties the cycle to the time of day.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

class IniFile;
class PictureCache;

inline constexpr std::int32_t kStepShowsPicture = 0;
inline constexpr std::int32_t kStepCrossFades = 1;
inline constexpr std::u16string_view kAnimatedWallpaperExtension = u"animatewall";

struct WallpaperStep {
  std::int32_t kind = kStepShowsPicture;
  std::u16string picture;        // the shown picture, or the one the fade starts from
  std::u16string secondPicture;  // the one the fade ends on
  double start = 0;              // seconds after midnight in the first cycle; may pass 86400
  double duration = 0;           // seconds
};

// A step's picture path: one without a leading backslash lies in the file's folder.
std::u16string ResolveStepPath(const std::u16string& name, const IniFile& file);

class AnimatedWallpaper {
 public:
  // What a tick asks of the wallpaper.
  enum class TickResult { kNothing, kFadeMoved, kNextStep };

  // Reads the file and picks the current step for `secondsOfDay` (the local time of day), with
  // `tick` as the tick base. A file that cannot be read leaves no steps.
  void Load(const std::u16string& path, int secondsOfDay, DWORD tick);
  void Clear();
  bool Empty() const { return steps_.empty(); }

  // Adds the whole seconds since the tick base and moves to the next step once the current one
  // has lasted its duration.
  TickResult Tick(DWORD now);

  // The blend level the current cross-fade shows now (0 to 255).
  int FadeLevel() const;
  // Draws the current step unscaled from its pictures' top-left corners into width × height of
  // `dc`. A fade draws only when its level differs from the one drawn last; answers whether
  // anything was drawn. A picture that cannot be read draws black.
  bool Draw(HDC dc, int width, int height, PictureCache& pictures);
  // Makes the next Draw of a fade draw whatever its level.
  void ForgetLevel() { drawnLevel_ = -1; }

  const std::vector<WallpaperStep>& Steps() const { return steps_; }
  std::size_t CurrentStep() const { return current_; }
  double Elapsed() const { return elapsed_; }
  double CycleLength() const { return cycle_; }

 private:
  void PlaceInCycle(double secondsOfDay);

  std::vector<WallpaperStep> steps_;  // ascending by start
  std::size_t current_ = 0;
  double cycle_ = 0;
  double elapsed_ = 0;
  DWORD tickBase_ = 0;
  int drawnLevel_ = -1;
};
