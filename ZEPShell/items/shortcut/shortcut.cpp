/*
 * Loads, sizes, draws and launches a shortcut widget. Layout does the preparation after loading,
 * on a reload and after an edit: it fetches the icon or the pictures, falls back to a plain
 * square, and sets the rectangle. Draw and IconRect both place the icon through PlaceButton, so
 * the tap area follows the drawn place. A tap inside the icon leads to Activate, which dials or
 * opens the target, while press and release just switch the picture shown.
 */
#include "items/shortcut/shortcut.h"

#include "engine/effects/launch_choice.h"
#include "engine/effects/launch_zoom.h"
#include "engine/items/item_host.h"
#include "engine/serial/serializer.h"
#include "engine/settings/program_settings.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/launch/phone_call.h"
#include "foundation/launch/program_launch.h"
#include "foundation/surfaces/surface.h"
#include "foundation/system/display.h"
#include "items/button/button_layout.h"
#include "items/button/placed_label.h"
#include "items/shortcut/shortcut_target.h"

namespace {

// The right and bottom edges lie outside, as usual for a RECT.
bool Contains(const RECT& area, int x, int y) {
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// The shortcut's label places are the button's, numbered differently.
std::int32_t AsButtonPosition(std::int32_t position) {
  switch (position) {
    case kShortcutTextLeft:
      return kButtonTextLeft;
    case kShortcutTextRight:
      return kButtonTextRight;
    case kShortcutTextTop:
      return kButtonTextTop;
    default:
      return kButtonTextBottom;
  }
}

bool Beside(std::int32_t position) { return position == kShortcutTextLeft || position == kShortcutTextRight; }

}  // namespace

Shortcut::Shortcut() {
  font.Create(u"Tahoma", 8, 1, 1);
  font.textColor = 0xFFFFFF;
}

// The default icon is a square whose side is the system's icon width. Otherwise the size is that
// of a picture, and for hit testing the pressed one counts if it is loaded, whether or not the
// widget is pressed.
SIZE Shortcut::IconSize(bool forHit) const {
  if (defaultIcon) {
    const int side = GetSystemMetrics(smallIcon ? SM_CXSMICON : SM_CXICON);
    return {side, side};
  }
  const DibImage& image = forHit && pressedImage ? *pressedImage : NormalImage();
  return {image.Width(), image.Height()};
}

const DibImage& Shortcut::NormalImage() const { return normalImage ? *normalImage : placeholder; }

const DibImage& Shortcut::ShownImage() const { return pressed && pressedImage ? *pressedImage : NormalImage(); }

// Everything from an earlier layout is dropped first, so it can be called again after the target
// or the pictures change.
void Shortcut::Layout() {
  normalImage.reset();
  pressedImage.reset();
  placeholder.Free();
  icon.reset();
  SIZE size{0, 0};
  if (defaultIcon) {
    icon.reset(ShortcutTargetIcon(target, smallIcon));
    size = IconSize(false);
  } else {
    normalImage = SharedPictures::Get(normalImagePath);
    pressedImage = SharedPictures::Get(pressedImagePath);
    size = IconSize(false);
  }
  if (defaultIcon ? !icon : !normalImage) {
    // Has to come before the size is taken: with the flag off, IconSize measures the placeholder
    // instead of the system icon.
    defaultIcon = false;
    placeholder.Create(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 24, false);
    placeholder.Fill(GetSysColor(COLOR_BTNFACE));
    size = IconSize(false);
  }
  rect.right = rect.left + size.cx;
  rect.bottom = rect.top + size.cy;
  if (showText && defaultText) {
    // A target without a name of its own leaves the stored text as it is.
    if (auto name = ShortcutTargetName(target)) text = std::move(*name);
  }
  if (!HasLabel()) return;
  SIZE line{0, 0};
  font.GetTextExtent(u"W", line);
  const int iconWidth = GetSystemMetrics(SM_CXICON);
  // A label beside the icon adds two icon widths and needs room for two lines of text. With a
  // 32-pixel icon and 12-pixel lines the rectangle becomes 96 by 32, since 24 is less than 32.
  if (Beside(textPosition)) {
    rect.right += 2 * iconWidth;
    if (2 * line.cy > size.cy) rect.bottom = rect.top + 2 * line.cy;
  } else {
    // Above or below, the width is set to two system icon widths instead of being added to, and
    // the height grows by two lines and a gap: 32 + 24 + gap for the same icon.
    rect.right = rect.left + 2 * iconWidth;
    rect.bottom += 2 * line.cy + ButtonGap(Host().Metrics().dpiY);
  }
}

RECT Shortcut::IconRect() const {
  const ScreenMetrics& metrics = Host().Metrics();
  const SIZE size = IconSize(true);
  const ButtonPlacement place = PlaceButton(rect, AsButtonPosition(textPosition), size, ButtonGap(metrics.dpiX),
                                            ButtonGap(metrics.dpiY));
  return {place.image.x, place.image.y, place.image.x + size.cx, place.image.y + size.cy};
}

void Shortcut::Draw(Surface* surface) {
  if (!surface) return;
  const ScreenMetrics& metrics = Host().Metrics();
  const DibImage& image = ShownImage();
  // Without an icon handle the picture is drawn, which is the placeholder if no picture is loaded.
  const bool withIcon = defaultIcon && icon;
  const SIZE size = withIcon ? IconSize(false) : SIZE{image.Width(), image.Height()};
  const ButtonPlacement place = PlaceButton(rect, AsButtonPosition(textPosition), size, ButtonGap(metrics.dpiX),
                                      ButtonGap(metrics.dpiY));
  if (withIcon) {
    DrawIconEx(surface->dc, place.image.x, place.image.y, icon.get(), size.cx, size.cy, 0, nullptr, DI_NORMAL);
  } else {
    image.Draw(surface->dc, place.image.x, place.image.y, true);
  }
  if (HasLabel()) DrawPlacedLabel(surface->dc, font, text, rect, place, Beside(textPosition));
}

// The order of the calls is the file format, so moving or inserting one makes existing files
// unreadable.
void Shortcut::Serialize(ISerializer* serializer) {
  Item::Serialize(serializer);
  serializer->SerializeString(target);
  serializer->SerializeString(text);
  serializer->SerializeString(normalImagePath);
  serializer->SerializeString(pressedImagePath);
  serializer->SerializeInt(textPosition);
  serializer->SerializeBool(defaultIcon);
  serializer->SerializeBool(smallIcon);
  serializer->SerializeBool(showText);
  serializer->SerializeFont(font);
  serializer->SerializeBool(phoneNumber);
  serializer->SerializeBool(zoom);
  // The serializer works on a signed integer in both directions, so the colour goes through a copy
  // that is written back afterwards.
  std::int32_t color = static_cast<std::int32_t>(zoomColor);
  serializer->SerializeInt(color);
  zoomColor = static_cast<COLORREF>(color);
  serializer->SerializeBool(defaultText);
}

void Shortcut::OnLoaded() { Layout(); }

void Shortcut::Unload() {
  normalImage.reset();
  pressedImage.reset();
  placeholder.Free();
}

void Shortcut::Reload() { Layout(); }

// A tap on the label or the space around the icon does nothing.
void Shortcut::OnTap(int x, int y) {
  if (Contains(IconRect(), x, y)) Activate();
}

void Shortcut::Activate() {
  // A phone number is dialled without the zoom. For other targets the widget's own zoom setting is
  // passed to ZoomOnLaunch, where the launch animation settings can override it.
  if (phoneNumber) {
    DialNumber(target);
    return;
  }
  if (ZoomOnLaunch(zoom)) LaunchZoom(zoomColor, GetScreenWidth(), GetScreenHeight());
  OpenShortcutTarget(target);
}

void Shortcut::OnPress(int, int) {
  if (pressed) return;
  pressed = true;
  Invalidate();
  // Draws the pressed picture at once rather than with the next regular repaint.
  Host().UpdateNow();
}

void Shortcut::OnRelease(int, int) {
  if (!pressed) return;
  pressed = false;
  Invalidate();
}

std::u16string Shortcut::GetDescription() { return GetFileName(target); }
