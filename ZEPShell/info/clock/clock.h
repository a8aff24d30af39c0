// Clock: the widget of item type 6. It shows the device's time, or that of a time zone of the city
// database, as an analog face (line hands or turned hand pictures), a digital text, or digit
// pictures of the "HTC Home" clock themes. It has no timer of its own: the time it shows is
// fetched when the broker's minute value changes, on a power event and at rebuild, and drawing
// only reads that time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <windows.h>

#include "engine/items/item.h"
#include "engine/items/scriptable.h"
#include "engine/items/subscription.h"
#include "engine/shell/system_event_kind.h"
#include "foundation/fonts/font.h"
#include "foundation/images/alpha_image.h"
#include "foundation/images/dib_image.h"
#include "info/clock/clock_faces.h"
#include "info/clock/time_value_watch.h"

// Files of an "HTC Home" clock theme folder.
// Digit n is "HH_HOME_<n>.png".
inline constexpr char16_t kDigitPicturePrefix[] = u"HH_HOME_";
inline constexpr char16_t kColonPictureFile[] = u"HH_HOME_colon.png";
inline constexpr char16_t kAmPictureFile[] = u"HH_HOME_am.png";
inline constexpr char16_t kPmPictureFile[] = u"HH_HOME_pm.png";
inline constexpr char16_t kOffPictureFile[] = u"HH_HOME_off.png";

inline constexpr int kSystemTimeZone = -1;

class Clock : public Item, public Scriptable {
 public:
  Clock();
  ~Clock() override;

  void MoveTo(int x, int y) override;
  const RECT* GetRect() override;
  bool HandlesHold(int, int) override { return false; }
  bool CanMove() override { return true; }
  bool WantsCapture(int, int) override { return false; }
  bool CanCopy() override { return true; }
  bool AddMenuItems(HMENU, int, int) override { return false; }
  void Draw(Surface* surface) override;
  void Serialize(ISerializer* serializer) override;
  void OnLoaded() override;
  void Unload() override;
  void Reload() override;
  void OnTap(int x, int y) override;

  // Renews the notifications, reloads the pictures, sizes the item, fetches the time and
  // invalidates; after reading, after the dialog's OK and when an unloaded clock is shown again.
  void Rebuild();
  // The broker's minute value changed / a power event arrived: fetch the time again and invalidate.
  void OnTimeChanged();
  void OnPowerEvent();

  std::int32_t kind = kClockAnalog;
  std::u16string faceImagePath;
  std::u16string hourHandImagePath;
  std::u16string minuteHandImagePath;
  std::int32_t hourHandColor = 0;
  std::int32_t minuteHandColor = 0;
  std::int32_t hourHandWidth = 2;
  std::int32_t minuteHandWidth = 1;
  std::int32_t timeZoneIndex = kSystemTimeZone;
  std::int32_t faceRadius = 0;
  bool leadingZero = true;
  bool twelveHour = true;
  bool showAmPm = false;
  bool fadedBackground = false;
  bool imageHands = false;
  Font font;
  std::int32_t fadedTextColor = 0x808080;
  SYSTEMTIME displayedTime{};
  std::int32_t alignment = kAlignCenter;
  RECT displayedRect{};
  std::int32_t hourHandLength = 0;
  std::int32_t minuteHandLength = 0;
  std::int32_t hourPivotX = 0;
  std::int32_t hourPivotY = 0;
  std::int32_t minutePivotX = 0;
  std::int32_t minutePivotY = 0;
  std::u16string digitImageFolder;
  bool unloaded = false;

  // The loaded pictures, for whoever draws or sizes the clock.
  const AlphaImage& Face() const { return face_; }
  const DibImage& DigitPicture(int picture) const { return digits_[static_cast<std::size_t>(picture)]; }
  bool Watching() const { return timeWatch_.Active() && powerWatch_.Active(); }

 private:
  void Subscribe();
  void Unsubscribe();
  void FreeImages();
  SIZE MeasureDigital();
  SIZE LoadDigitPictures();
  SIZE LoadAnalogFace();
  void FetchTime();

  void DrawAnalog(Surface& target);
  void DrawDigital(Surface& target);
  void DrawDigitImages(Surface& target);

  AlphaImage face_;
  AlphaImage hourHand_;
  AlphaImage minuteHand_;
  // Digits 0-9, then the separator (kColonPicture).
  std::array<DibImage, 11> digits_;
  DibImage am_;
  DibImage pm_;
  DibImage off_;
  // The font of the faded background text, made at rebuild rather than per paint.
  Font fadedFont_;

  // Both hand their work to the UI thread, and end with the clock.
  Subscription timeWatch_;
  Subscription powerWatch_;
};
