/*
 * Keeps the clock's state, size and time, while painting is done elsewhere from what is prepared
 * here. Rebuild is the centre: it renews the notifications, loads the pictures or measures the
 * text for the current kind, sizes the item and fetches the time. Later notifications just fetch
 * again and invalidate. For the digital kind rect.left is an anchor that depends on the alignment,
 * so MoveTo and GetRect convert between it and the visible rectangle.
 */
#include "info/clock/clock.h"

#include <algorithm>

#include "engine/items/item_host.h"
#include "engine/scripts/item_script.h"
#include "engine/serial/record_limits.h"
#include "engine/serial/serializer.h"
#include "engine/shell/program.h"
#include "info/cities/city_db.h"

namespace {

constexpr char16_t kDefaultFace[] = u"Courier New";
constexpr int kDefaultFontSize = 12;
constexpr int kTimeTextCapacity = 260;

}  // namespace

Clock::Clock() {
  font.Create(kDefaultFace, kDefaultFontSize, kFontBold, 1);
  font.textColor = 0xFFFFFF;
  font.shadowColor = 0;
}

Clock::~Clock() = default;

// The given x is the visible left edge. A centred digital clock 100 wide moved to 10 stores 60 as
// its left, and GetRect turns that back into 10 to 110.
void Clock::MoveTo(int x, int y) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const int left = kind == kClockDigital ? DigitalAnchorFor(x, width, alignment) : x;
  rect = RECT{left, y, left + width, y + height};
}

// The pointer leads to a member that the next call overwrites, so copy the rectangle if it has to
// last.
const RECT* Clock::GetRect() {
  displayedRect = kind == kClockDigital ? DigitalDisplayedRect(rect, alignment) : rect;
  return &displayedRect;
}

// The order of these calls is the record's layout; inserting or moving one shifts all that follow.
// Hand lengths and the displayed time are left out because Rebuild derives them.
void Clock::Serialize(ISerializer* serializer) {
  Item::Serialize(serializer);
  serializer->SerializeString(faceImagePath);
  serializer->SerializeInt(kind);
  serializer->SerializeInt(timeZoneIndex);
  serializer->SerializeInt(hourHandColor);
  serializer->SerializeInt(minuteHandColor);
  SerializeClamped(*serializer, hourHandWidth, 0, record_limits::kMaxPenWidth);
  SerializeClamped(*serializer, minuteHandWidth, 0, record_limits::kMaxPenWidth);
  SerializeLength(*serializer, faceRadius);
  serializer->SerializeBool(leadingZero);
  serializer->SerializeBool(twelveHour);
  serializer->SerializeBool(showAmPm);
  serializer->SerializeBool(fadedBackground);
  serializer->SerializeFont(font);
  serializer->SerializeInt(fadedTextColor);
  serializer->SerializeInt(alignment);
  serializer->SerializeString(digitImageFolder);
  serializer->SerializeBool(imageHands);
  serializer->SerializeString(hourHandImagePath);
  serializer->SerializeString(minuteHandImagePath);
  SerializeCoordinate(*serializer, hourPivotX);
  SerializeCoordinate(*serializer, hourPivotY);
  SerializeCoordinate(*serializer, minutePivotX);
  SerializeCoordinate(*serializer, minutePivotY);
  SerializeItemScript(script, serializer, *this);
}

void Clock::OnLoaded() { Rebuild(); }

// Drops the pictures but keeps both subscriptions, so the time stays current meanwhile.
void Clock::Unload() {
  FreeImages();
  unloaded = true;
}

void Clock::Reload() {
  if (!unloaded) return;
  Rebuild();
  unloaded = false;
}

void Clock::OnTap(int, int) {
  Host().RunScript(0, 0, script, nullptr, u"");
}

// Old subscriptions go before new ones are made, and all pictures go before loading, so a change
// of kind leaves none of the former kind behind. The size must be known before Invalidate, and the
// time fetched before the next paint.
void Clock::Rebuild() {
  Unsubscribe();
  Subscribe();
  FreeImages();
  SIZE size{0, 0};
  switch (kind) {
    case kClockDigital: size = MeasureDigital(); break;
    case kClockDigitImages: size = LoadDigitPictures(); break;
    default: size = LoadAnalogFace(); break;
  }
  // The left edge stays put, so an aligned digital clock keeps its anchor when its text size
  // changes.
  rect.right = rect.left + size.cx;
  rect.bottom = rect.top + size.cy;
  FetchTime();
  Invalidate();
}

void Clock::OnTimeChanged() {
  FetchTime();
  Invalidate();
}

void Clock::OnPowerEvent() {
  FetchTime();
  Invalidate();
}

void Clock::Subscribe() {
  ItemHost& host = Host();
  timeWatch_ = host.WatchStateValue(HKEY_LOCAL_MACHINE, kDateTimeStateKey, kDateTimeStateValue,
                                    OnUiThread([this] { OnTimeChanged(); }));
  powerWatch_ = host.SubscribeEvent(kEventPowerStatus, OnUiThread([this] { OnPowerEvent(); }));
}

void Clock::Unsubscribe() {
  timeWatch_.Release();
  powerWatch_.Release();
}

void Clock::FreeImages() {
  face_.Free();
  hourHand_.Free();
  minuteHand_.Free();
  for (auto& digit : digits_) digit.Free();
  am_.Free();
  pm_.Free();
  off_.Free();
}

SIZE Clock::MeasureDigital() {
  // The faded text never carries a shadow or an outline.
  fadedFont_ = font;
  fadedFont_.textColor = static_cast<COLORREF>(fadedTextColor);
  fadedFont_.Recreate(font.style & ~(kFontDropShadow | kFontOutline));
  fadedFont_.textColor = static_cast<COLORREF>(fadedTextColor);
  SIZE size{0, 0};
  // A fixed sample is measured instead of the current time, so the item does not change width from
  // minute to minute.
  const std::u16string text(DigitalMeasureText(showAmPm));
  if (!font.GetTextExtent(text.c_str(), size)) return SIZE{0, 0};
  return size;
}

SIZE Clock::LoadDigitPictures() {
  for (int digit = 0; digit < 10; ++digit) {
    // The parts are joined without a separator, so the folder must end in a backslash;
    // ClockDlg::OnOK adds it.
    const std::u16string path =
        digitImageFolder + kDigitPicturePrefix + static_cast<char16_t>(u'0' + digit) + u".png";
    digits_[static_cast<std::size_t>(digit)].Load(path.c_str());
  }
  digits_[kColonPicture].Load((digitImageFolder + kColonPictureFile).c_str());
  am_.Load((digitImageFolder + kAmPictureFile).c_str());
  pm_.Load((digitImageFolder + kPmPictureFile).c_str());
  off_.Load((digitImageFolder + kOffPictureFile).c_str());

  // The system's own time picture decides whether the clock has a day half.
  const SYSTEMTIME now = Host().Now();
  WCHAR text[kTimeTextCapacity] = {};
  GetTimeFormat(LOCALE_SYSTEM_DEFAULT, TIME_NOSECONDS, &now, nullptr, text, kTimeTextCapacity);
  showAmPm = HasDayHalfLetter(text);

  const DibImage& zero = digits_[0];
  // Room for four digits as wide as the zero, plus the separator: with digits of 40, a colon of 10
  // and an "am" of 30 this gives 200.
  int width = digits_[kColonPicture].Width() + 4 * zero.Width();
  if (showAmPm) width += am_.Width();
  return SIZE{width, zero.Height()};
}

SIZE Clock::LoadAnalogFace() {
  face_.Load(faceImagePath.c_str());
  if (imageHands) {
    hourHand_.Load(hourHandImagePath.c_str());
    minuteHand_.Load(minuteHandImagePath.c_str());
  }
  const int w = face_.Width();
  const int h = face_.Height();
  // A radius below 1 means "take it from the picture": a face of 100 by 80 gives 40. The value is
  // kept and serialized, so a later picture of another size does not change it by itself.
  if (faceRadius < 1) faceRadius = std::min(w, h) / 2;
  hourHandLength = HourHandLength(faceRadius);
  minuteHandLength = MinuteHandLength(faceRadius);
  // A radius larger than the picture widens the item, so that same face with radius 60 takes 120
  // by 120.
  return SIZE{std::max(w, 2 * faceRadius), std::max(h, 2 * faceRadius)};
}

// An index the database does not know, kSystemTimeZone included, gives the device's local time.
void Clock::FetchTime() { GlobalCityDb().GetZoneTime(timeZoneIndex, &displayedTime); }
