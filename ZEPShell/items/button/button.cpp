/*
 * Shows a button as a picture with an optional label, and runs its script on a tap or hold. Layout
 * loads the pictures and works out the rect; drawing and hit testing then both place the picture
 * inside that rect with PlaceButton. Layout therefore has to run again after a change of picture,
 * text, font or position, and after Unload. Press and release only switch the shown picture, while
 * tap and hold start the script.
 */
#include "items/button/button.h"

#include "engine/items/item_host.h"
#include "engine/scripts/item_script.h"
#include "engine/serial/serializer.h"
#include "foundation/files/path_text.h"
#include "foundation/surfaces/surface.h"
#include "items/button/placed_label.h"

namespace {

SIZE SizeOf(const DibImage& image) { return {image.Width(), image.Height()}; }

// The right and bottom edges are outside: an area from 0 to 32 holds 31 but not 32, so two areas
// side by side share no point.
bool Contains(const RECT& area, int x, int y) {
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

constexpr COLORREF kPlaceholderGrey = 0x808080;

}  // namespace

Button::Button() {
  font.Create(u"Tahoma", 8, 0, 1);
  font.textColor = 0xFFFFFF;
  font.shadowColor = 0;
}

bool Button::HandlesHold(int, int) { return true; }

void Button::Layout() {
  normalImage = SharedPictures::Get(normalImagePath);
  pressedImage = SharedPictures::Get(pressedImagePath);
  placeholder.Free();
  const ScreenMetrics& metrics = Host().Metrics();
  if (!normalImage) {
    // 32 pixels at 96 dpi, scaled; adding 48, half of 96, rounds to the nearest: at 131 dpi, (4192
    // + 48) / 96 gives 44 where plain division would give 43.
    placeholder.Create((32 * metrics.dpiX + 48) / 96, (32 * metrics.dpiY + 48) / 96, 24, false);
    placeholder.Fill(kPlaceholderGrey);
  }
  SIZE textSize{0, 0};
  // If the text cannot be measured, the bounds are those of a button without a label.
  const bool withLabel = HasLabel() && font.GetTextExtent(text.c_str(), textSize);
  // The top left corner stays and the size is worked out anew. It always follows the normal
  // picture, so pressing the button does not change its rect.
  rect = ButtonBounds({rect.left, rect.top}, SizeOf(NormalImage()), withLabel, textSize, textPosition,
                      ButtonGap(metrics.dpiX), ButtonGap(metrics.dpiY));
}

const DibImage& Button::NormalImage() const { return normalImage ? *normalImage : placeholder; }

// A pressed button without a pressed picture keeps showing the normal one, or the placeholder.
const DibImage& Button::ShownImage() const { return pressed && pressedImage ? *pressedImage : NormalImage(); }

bool Button::InActiveArea(int x, int y, bool forPress) const {
  // The whole rect counts when no text is shown or when tapping the text should work too;
  // otherwise only the picture does.
  if (!showText || tapText) return Contains(rect, x, y);
  const ScreenMetrics& metrics = Host().Metrics();
  // A press is tested against the normal picture, which is the one showing before it; taps and
  // holds use the picture shown at that moment.
  const SIZE image = SizeOf(forPress ? NormalImage() : ShownImage());
  const ButtonPlacement place =
      PlaceButton(rect, textPosition, image, ButtonGap(metrics.dpiX), ButtonGap(metrics.dpiY));
  const RECT area{place.image.x, place.image.y, place.image.x + image.cx, place.image.y + image.cy};
  return Contains(area, x, y);
}

void Button::Draw(Surface* surface) {
  if (!surface) return;
  if (!pressed && !pressedPages.empty()) {
    const std::u16string shown = Host().CurrentPageName();
    for (const auto& name : pressedPages) {
      // Page names are compared without regard to case.
      if (_wcsicmp(name.c_str(), shown.c_str()) == 0) {
        pressed = true;
        break;
      }
    }
  }
  const DibImage& image = ShownImage();
  if (!HasLabel()) {
    image.Draw(surface->dc, rect.left, rect.top, true);
    return;
  }
  const ScreenMetrics& metrics = Host().Metrics();
  const ButtonPlacement place =
      PlaceButton(rect, textPosition, SizeOf(image), ButtonGap(metrics.dpiX), ButtonGap(metrics.dpiY));
  DrawPlacedLabel(surface->dc, font, text, rect, place,
                  textPosition == kButtonTextLeft || textPosition == kButtonTextRight);
  image.Draw(surface->dc, place.image.x, place.image.y, true);
}

void Button::Serialize(ISerializer* serializer) {
  Item::Serialize(serializer);
  const bool reading = serializer->Reading();
  serializer->SerializeString(normalImagePath);
  serializer->SerializeString(pressedImagePath);
  // The count goes ahead of the names. When reading, this value is replaced by the stored one, and
  // the names are appended, so the list should start empty.
  std::int32_t count = static_cast<std::int32_t>(pressedPages.size());
  serializer->SerializeInt(count);
  if (reading) {
    for (std::int32_t i = 0; i < count && !serializer->Failed(); ++i) {
      std::u16string name;
      serializer->SerializeString(name);
      // Empty names are dropped, and the loop ends at the first failed read, so a count larger
      // than the data cannot keep it running.
      if (!serializer->Failed() && !name.empty()) pressedPages.push_back(std::move(name));
    }
  } else {
    for (auto& name : pressedPages) {
      if (serializer->Failed()) break;
      serializer->SerializeString(name);
    }
  }
  serializer->SerializeBool(showText);
  serializer->SerializeString(text);
  serializer->SerializeFont(font);
  serializer->SerializeInt(textPosition);
  serializer->SerializeBool(tapText);
  SerializeItemScript(script, serializer, *this);
}

void Button::OnLoaded() { Layout(); }

// The paths and the rect stay, which is all Reload needs to load the pictures again.
void Button::Unload() {
  normalImage.reset();
  pressedImage.reset();
  placeholder.Free();
}

void Button::Reload() { Layout(); }

void Button::OnTap(int x, int y) {
  if (InActiveArea(x, y, false)) Host().RunScript(x, y, script, this, u"");
}

void Button::OnHold(int x, int y) {
  if (InActiveArea(x, y, false)) Host().RunScript(x, y, script, this, kEventOnHold);
}

// Runs the tap script without a touch: the corner stands in for the point, no area is tested, and
// no item is passed along.
void Button::Activate() { Host().RunScript(rect.left, rect.top, script, nullptr, u""); }

void Button::PressVisibly(bool on) {
  pressed = on;
  Invalidate();
  // Paints at once; with the invalidation alone, the change might not show before later work, such
  // as a script, begins.
  Host().UpdateNow();
}

void Button::OnPress(int x, int y) {
  if (!pressed && InActiveArea(x, y, true)) PressVisibly(true);
}

void Button::OnRelease(int, int) {
  // The position is ignored, so a finger that slid off the button still releases it.
  if (pressed) PressVisibly(false);
}

std::u16string Button::GetDescription() {
  if (HasLabel()) return text;
  return GetFileName(normalImagePath);
}
