#include "engine/wallpaper/animated_wallpaper.h"

#include <algorithm>
#include <cmath>

#include "engine/wallpaper/picture_cache.h"
#include "foundation/ini/ini_file.h"
#include "foundation/text/string_helpers.h"

namespace {

// Values are read into a buffer of this many characters, the terminator included.
inline constexpr int kValueChars = 260;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerMinute = 60;
// An hour of -1 kept as 16 bits: the time of loading.
inline constexpr std::uint16_t kHourOfLoading = 0xFFFF;

std::u16string ReadValue(const IniFile& file, const char16_t* section, const char16_t* key,
                         const char16_t* fallback) {
  WCHAR buffer[kValueChars];
  file.GetString(section, key, buffer, kValueChars, fallback);
  return std::u16string(buffer);
}

void DrawPicture(HDC dc, int width, int height, const DibImage* picture, bool blended) {
  if (picture) {
    picture->DrawPart(dc, 0, 0, width, height, 0, 0, blended);
  } else if (!blended) {
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
}

}  // namespace

std::u16string ResolveStepPath(const std::u16string& name, const IniFile& file) {
  if (!name.empty() && name.front() == u'\\') return name;
  const std::u16string& own = file.GetPath();
  const std::size_t slash = own.rfind(u'\\');
  const std::u16string folder = slash == std::u16string::npos ? std::u16string() : own.substr(0, slash);
  return folder + u"\\" + name;
}

void AnimatedWallpaper::Clear() {
  steps_.clear();
  current_ = 0;
  cycle_ = 0;
  elapsed_ = 0;
  drawnLevel_ = -1;
}

void AnimatedWallpaper::Load(const std::u16string& path, int secondsOfDay, DWORD tick) {
  Clear();
  tickBase_ = tick;
  IniFile file;
  if (!file.Load(path.c_str())) return;

  const bool timed = file.HasSection(u"starttime");
  double base = secondsOfDay;
  if (timed) {
    const auto hour = static_cast<std::uint16_t>(file.GetInt(u"starttime", u"hour", 0));
    const auto minute = static_cast<std::uint16_t>(file.GetInt(u"starttime", u"minute", 0));
    const auto second = static_cast<std::uint16_t>(file.GetInt(u"starttime", u"second", 0));
    if (hour != kHourOfLoading) {
      base = static_cast<double>(hour) * kSecondsPerHour + minute * kSecondsPerMinute + second;
    }
  }

  WallpaperStep previous;
  for (int n = 0;; ++n) {
    std::u16string section;
    FormatText(section, u"step%d", n);
    if (!file.HasSection(section.c_str())) break;
    WallpaperStep step = previous;
    const std::u16string duration = ReadValue(file, section.c_str(), u"duration", u"0");
    std::string narrow;
    for (const char16_t c : duration) narrow.push_back(c < 0x80 ? static_cast<char>(c) : ' ');
    step.duration = std::strtod(narrow.c_str(), nullptr);
    if (!std::isfinite(step.duration)) step.duration = 0;
    const std::u16string type = ReadValue(file, section.c_str(), u"type", u"static");
    if (_wcsicmp(type.c_str(), u"static") == 0) {
      step.kind = kStepShowsPicture;
      step.picture = ResolveStepPath(ReadValue(file, section.c_str(), u"file", u""), file);
      step.secondPicture.clear();
    } else if (_wcsicmp(type.c_str(), u"transition/overlay") == 0) {
      step.kind = kStepCrossFades;
      step.picture = ResolveStepPath(ReadValue(file, section.c_str(), u"from", u""), file);
      step.secondPicture = ResolveStepPath(ReadValue(file, section.c_str(), u"to", u""), file);
    }
    step.start = base + cycle_;
    cycle_ += step.duration;
    steps_.push_back(step);
    previous = step;
  }
  std::stable_sort(steps_.begin(), steps_.end(),
                   [](const WallpaperStep& a, const WallpaperStep& b) { return a.start < b.start; });
  if (timed) PlaceInCycle(secondsOfDay);
}

// Brings the time of day into the first cycle and finds the step under it. The shift is computed,
// not stepped, so a cycle of a fraction of a second cannot stall loading; a cycle of no length
// starts at the first step.
void AnimatedWallpaper::PlaceInCycle(double secondsOfDay) {
  current_ = 0;
  elapsed_ = 0;
  if (steps_.empty() || !(cycle_ > 0)) return;
  const double first = steps_.front().start;
  double t = secondsOfDay - std::floor((secondsOfDay - first) / cycle_) * cycle_;
  if (t < first) t += cycle_;
  if (t >= first + cycle_) t -= cycle_;
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    if (steps_[i].start <= t) current_ = i;
  }
  elapsed_ = t - steps_[current_].start;
}

AnimatedWallpaper::TickResult AnimatedWallpaper::Tick(DWORD now) {
  if (steps_.empty()) return TickResult::kNothing;
  elapsed_ += static_cast<double>((now - tickBase_) / 1000);
  tickBase_ = now;
  if (elapsed_ >= steps_[current_].duration) {
    current_ = (current_ + 1) % steps_.size();
    elapsed_ = 0;
    drawnLevel_ = -1;
    return TickResult::kNextStep;
  }
  return steps_[current_].kind == kStepCrossFades ? TickResult::kFadeMoved : TickResult::kNothing;
}

// A fade of no length shows its end picture.
int AnimatedWallpaper::FadeLevel() const {
  if (steps_.empty()) return 0;
  const double duration = steps_[current_].duration;
  if (!(duration > 0)) return 255;
  const double level = elapsed_ * 255.0 / duration;
  return static_cast<int>(std::clamp(level, 0.0, 255.0));
}

bool AnimatedWallpaper::Draw(HDC dc, int width, int height, PictureCache& pictures) {
  if (steps_.empty() || !dc) return false;
  const WallpaperStep& step = steps_[current_];
  if (step.kind != kStepCrossFades) {
    DrawPicture(dc, width, height, pictures.Get(step.picture), false);
    return true;
  }
  const int level = FadeLevel();
  if (level == drawnLevel_) return false;
  drawnLevel_ = level;
  DrawPicture(dc, width, height, pictures.Get(step.picture), false);
  if (DibImage* to = pictures.Get(step.secondPicture)) {
    to->SetConstantAlpha(static_cast<BYTE>(level));
    DrawPicture(dc, width, height, to, true);
  }
  return true;
}
