// SlideShow: the pictures of one folder, shown one at a time and changed on the clock once the
// interval has passed. The picture shown last is kept in the settings value "SlideShow", so that
// it is shown again first after a restart.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <windows.h>

class SlideShow {
 public:
  // A number of minutes as a fraction of a day.
  static double IntervalInDays(int minutes);

  // Lists the folder's ".png", ".jpg", ".bmp" and ".gif" pictures (extensions in lower case only)
  // in the file system's order and makes the remembered picture current, else the first.
  void Load(const std::u16string& folder);
  void Clear();
  bool Empty() const { return entries_.empty(); }

  // From the current entry on, wrapping, the first picture that loads becomes current and is
  // remembered; the target is filled black and that picture drawn centred in client width ×
  // client height. With no picture that loads, the target stays black.
  void Show(HDC dc, int width, int height, int clientWidth, int clientHeight);

  // The clock: `minutes` from `now` (a date value) on.
  void StartInterval(int minutes, double now);
  bool Due(double now) const { return now - lastChange_ >= interval_; }
  void Restart(double now) { lastChange_ = now; }
  // Moves to the next entry whose file exists, wrapping; false, and no move, when only the
  // current one (or none) exists.
  bool Advance();

  const std::vector<std::u16string>& Entries() const { return entries_; }
  std::size_t Current() const { return current_; }

 private:
  std::vector<std::u16string> entries_;
  std::size_t current_ = 0;
  double interval_ = 0;
  double lastChange_ = 0;
};
