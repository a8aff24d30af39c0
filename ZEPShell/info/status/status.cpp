/*
 * Keeps an icon's on and vibrate flags in step with the device and draws the picture they select.
 * Loading ends in Rebuild, which loads the pictures, sizes the rect, replaces the subscriptions
 * and calls Update; later events reach Update through a callback moved to the UI thread. Update
 * only sets flags and asks for a repaint, and ShownImage turns those flags into a picture when
 * Draw runs.
 */
#include "info/status/status.h"

#include "engine/items/item_host.h"
#include "engine/scripts/item_script.h"
#include "engine/serial/serializer.h"
#include "foundation/sound/sound_settings.h"
#include "foundation/surfaces/surface.h"

bool Status::HandlesHold(int, int) { return true; }

// The order of these calls is the layout of the saved item, so moving one makes existing files
// read wrongly.
void Status::Serialize(ISerializer* serializer) {
  Item::Serialize(serializer);
  serializer->SerializeInt(type);
  serializer->SerializeString(offImagePath);
  serializer->SerializeString(onImagePath);
  serializer->SerializeString(vibrateImagePath);
  SerializeItemScript(script, serializer, *this);
}

void Status::OnLoaded() { Rebuild(); }

void Status::OnTap(int x, int y) { Host().RunScript(x, y, script, this, u""); }

void Status::OnHold(int x, int y) { Host().RunScript(x, y, script, this, u"OnHold"); }

std::u16string Status::GetDescription() { return std::u16string(StatusTypeOf(type).name); }

void Status::Rebuild() {
  offImage_.Load(offImagePath.c_str());
  onImage_.Load(onImagePath.c_str());
  rect.right = rect.left + (offImage_.IsLoaded() ? offImage_.Width() : 0);
  rect.bottom = rect.top + (offImage_.IsLoaded() ? offImage_.Height() : 0);
  // The old subscriptions go first, so a type that has no second event, or is not the volume,
  // keeps none from the previous type.
  subscription1_.Release();
  subscription2_.Release();
  modeWatch_.Release();
  vibrateImage_.Free();

  // Every source calls back on its own thread; the update runs on the UI thread, and only while
  // this icon lives.
  ItemHost& host = Host();
  const std::function<void()> update = OnUiThread([this] { Update(); });
  if (type == kStatusVolume) {
    modeWatch_ = host.WatchStateValue(HKEY_CURRENT_USER, kShellOverridesKey, u"Mode", update);
    vibrateImage_.Load(vibrateImagePath.c_str());
  }
  const StatusTypeRow& row = StatusTypeOf(type);
  if (row.event1 >= 0) subscription1_ = host.SubscribeEvent(row.event1, update);
  if (row.event2 >= 0) subscription2_ = host.SubscribeEvent(row.event2, update);
  Update();
}

void Status::Update() {
  const StatusState state = ReadStatusState(type, Host());
  if (type == kStatusVolume) {
    vibrate = state.vibrate;
    Invalidate();
  }
  // A volume icon can go from sounding to vibrate with on still true, which is why its repaint was
  // requested before this return.
  if (state.on == on) return;
  on = state.on;
  Invalidate();
}

const DibImage* Status::ShownImage() const {
  const DibImage* image = &offImage_;
  if (on) image = type == kStatusVolume && vibrate ? &vibrateImage_ : &onImage_;
  return image->IsLoaded() ? image : nullptr;
}

int Status::ListeningCount() const {
  return static_cast<int>(subscription1_.Active()) + static_cast<int>(subscription2_.Active()) +
         static_cast<int>(modeWatch_.Active());
}

void Status::Draw(Surface* surface) {
  if (!surface) return;
  if (const DibImage* image = ShownImage()) image->Draw(surface->dc, rect.left, rect.top, true);
}
