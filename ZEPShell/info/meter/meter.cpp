/*
 * Keeps a meter's pictures, figures and size in step. Rebuild loads the pictures, updates, and
 * subscribes to the event of the meter's kind, which then runs Update on the UI thread. Update
 * stores the lines, percent and charging state for the drawing code, and lays the item out again
 * if its style sizes itself by its text.
 */
#include "info/meter/meter.h"

#include "engine/items/item_host.h"
#include "engine/scripts/item_script.h"
#include "engine/serial/record_limits.h"
#include "engine/serial/serializer.h"
#include "info/meter/meter_layout.h"
#include "info/meter/meter_reading.h"

namespace {

constexpr char16_t kDefaultFace[] = u"Tahoma";
constexpr int kDefaultFontSize = 8;
// The letter whose height is one text line's.
constexpr char16_t kLineLetter[] = u"W";

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

SIZE ExtentOf(const Font& font, const std::u16string& text) {
  SIZE size{0, 0};
  if (!font.GetTextExtent(text.c_str(), size)) size = SIZE{0, 0};
  return size;
}

}  // namespace

Meter::Meter() {
  font.Create(kDefaultFace, kDefaultFontSize, kFontBold, 1);
  font.textColor = 0xFFFFFF;
  font.shadowColor = 0;
}

bool Meter::HandlesHold(int, int) { return true; }

void Meter::Serialize(ISerializer* serializer) {
  // The order of these calls is the order of the stored fields, so moving or inserting one would
  // misread existing records. Percent, lines and barRect are left out because loading rebuilds
  // them.
  Item::Serialize(serializer);
  serializer->SerializeInt(style);
  serializer->SerializeInt(kind);
  serializer->SerializeString(imagePath1);
  serializer->SerializeString(imagePath2);
  serializer->SerializeString(device);
  serializer->SerializeInt(textPosition);
  serializer->SerializeFont(font);
  SerializeCoordinate(*serializer, textRect.left);
  SerializeCoordinate(*serializer, textRect.top);
  SerializeCoordinate(*serializer, textRect.right);
  SerializeCoordinate(*serializer, textRect.bottom);
  serializer->SerializeInt(direction);
  serializer->SerializeString(imagePath3);
  serializer->SerializeInt(storageDisplay);
  serializer->SerializeBool(opposite);
  SerializeItemScript(script, serializer, *this);
}

void Meter::OnLoaded() { Rebuild(); }

void Meter::Unload() {
  image1_.Free();
  image2_.Free();
  image3_.Free();
}

void Meter::Reload() {
  // While this is set, Rebuild stops after the pictures: the last figures and the running
  // subscription stay. Left set, it would keep later rebuilds from listening anew.
  reloading_ = true;
  Rebuild();
  reloading_ = false;
}

void Meter::OnTap(int x, int y) { Host().RunScript(x, y, script, this, u""); }

void Meter::OnHold(int x, int y) { Host().RunScript(x, y, script, this, u"OnHold"); }

std::u16string Meter::GetDescription() { return std::u16string(MeterKindDescription(kind)); }

void Meter::Rebuild() {
  LoadImages();
  if (reloading_) return;
  subscription_.Release();
  Update();
  const int event = MeterKindEvent(kind);
  // A kind outside the table has event -1; such a meter is updated once and listens to nothing.
  if (event >= 0) subscription_ = Host().SubscribeEvent(event, OnUiThread([this] { Update(); }));
}

void Meter::Update() {
  const MeterReading reading = ReadMeter(kind, style, storageDisplay, MeasureMeterFigures(kind, device, Host()));
  line1 = reading.line1;
  line2 = reading.line2;
  percent = reading.percent;
  charging = reading.charging;
  // The two bar styles get their size from their pictures in LoadImages instead.
  if (style == kMeterZep1) LayOutZep1();
  Invalidate();
}

void Meter::LayOutZep1() {
  lineHeight_ = ExtentOf(font, kLineLetter).cy;
  const SIZE picture = image1_.IsLoaded() ? SIZE{image1_.Width(), image1_.Height()} : SIZE{0, 0};
  const ScreenMetrics& metrics = Host().Metrics();
  const SIZE extent = Zep1Extent(ExtentOf(font, line1), ExtentOf(font, line2), !line2.empty(), picture, textPosition,
                                 metrics.dpiX, metrics.dpiY);
  const RECT laidOut{rect.left, rect.top, rect.left + extent.cx, rect.top + extent.cy};
  if (SameRect(laidOut, rect)) return;
  // This repaints the old rectangle; the Invalidate at the end of Update covers the new one.
  // Without it a shrinking item would leave its former edges on the screen.
  Invalidate();
  rect = laidOut;
}
