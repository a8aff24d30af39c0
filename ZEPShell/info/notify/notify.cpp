#include "info/notify/notify.h"

#include <memory>
#include <utility>

#include "engine/items/item_host.h"
#include "engine/scripts/item_script.h"
#include "engine/serial/serializer.h"
#include "engine/shell/functor.h"
#include "foundation/surfaces/surface.h"
#include "foundation/registry/registry_value_path.h"
#include "info/notify/notifier_count.h"
#include "info/pim/pim_listeners.h"

namespace {

constexpr char16_t kDefaultFace[] = u"Tahoma";
constexpr int kDefaultFontSize = 6;
constexpr char16_t kOtherEmailKey[] = u"System\\State\\Messages\\OtherEmail\\Unread";
constexpr char16_t kSyncKey[] = u"System\\State\\Messages\\Sync\\Unread";
constexpr char16_t kCountValue[] = u"Count";
constexpr char16_t kVolumeKey[] = u"ControlPanel\\Volume";

}  // namespace

Notify::Notify() {
  font.Create(kDefaultFace, kDefaultFontSize, 0, 1);
  font.textColor = 0xFFFFFF;
  font.shadowColor = 0;
}

Notify::~Notify() { Unregister(); }

bool Notify::HandlesHold(int, int) { return true; }

void Notify::Serialize(ISerializer* serializer) {
  Item::Serialize(serializer);
  serializer->SerializeInt(kind);
  serializer->SerializeString(imagePath);
  serializer->SerializeFont(font);
  serializer->SerializeInt(showMode);
  serializer->SerializeInt(textOffsetX);
  serializer->SerializeInt(textOffsetY);
  serializer->SerializeInt(rootIndex);
  serializer->SerializeString(key);
  serializer->SerializeString(valueName);
  SerializeItemScript(script, serializer, *this);
}

void Notify::OnLoaded() {
  loading_ = true;
  Rebuild();
  loading_ = false;
}

void Notify::OnTap(int x, int y) { Host().RunScript(x, y, script, this, u""); }

void Notify::OnHold(int x, int y) { Host().RunScript(x, y, script, this, u"OnHold"); }

std::u16string Notify::GetDescription() { return std::u16string(NotifierKindName(kind)); }

void Notify::Rebuild() {
  image_.Load(imagePath.c_str());
  const int width = image_.IsLoaded() ? image_.Width() : 0;
  const int height = image_.IsLoaded() ? image_.Height() : 0;
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  Unregister();
  Register();
  Update();
}

void Notify::Unregister() {
  watches_.clear();
  for (const int id : pimListeners_) PimRemoveListener(id);
  pimListeners_.clear();
}

void Notify::WatchValue(HKEY root, std::u16string_view watchedKey, std::u16string_view value) {
  // The registry calls back on its own thread; the update runs on the UI thread, and only while
  // this notifier lives.
  Subscription watch =
      Host().WatchStateValue(root, std::u16string(watchedKey), std::u16string(value), OnUiThread([this] { Update(); }));
  if (watch.Active()) watches_.push_back(std::move(watch));
}

void Notify::Register() {
  if (const std::optional<RegistryValueName> counted = NotifierCountValue(kind)) {
    WatchValue(HKEY_LOCAL_MACHINE, counted->key, counted->value);
    WatchValue(HKEY_CURRENT_USER, counted->key, counted->value);
    return;
  }
  switch (kind) {
    case kNotifyVolume: WatchValue(HKEY_CURRENT_USER, kVolumeKey, u"Volume"); return;
    case kNotifyPhoneVolume: WatchValue(HKEY_CURRENT_USER, kVolumeKey, u"Ringer"); return;
    case kNotifyCustom:
      if (const HKEY root = WatchedRootKey(rootIndex)) WatchValue(root, key, valueName);
      return;
    case kNotifyAccountUnread:
      for (const char16_t* watched : {kOtherEmailKey, kSyncKey}) {
        WatchValue(HKEY_LOCAL_MACHINE, watched, kCountValue);
        WatchValue(HKEY_CURRENT_USER, watched, kCountValue);
      }
      return;
    default: break;
  }
  const PimKinds pim = NotifierPimKinds(kind);
  ItemHost& host = Host();
  for (const int pimKind : {pim.first, pim.second}) {
    if (pimKind < 0) continue;
    // The layer runs the handed-off call only while the listener is registered.
    pimListeners_.push_back(PimAddListener(pimKind, std::make_unique<Functor<Notify>>(this, &Notify::Update),
                                           [&host](std::function<void()> call) { host.HandToUiThread(std::move(call)); }));
  }
}

void Notify::Update() {
  count = ReadNotifierCount({kind, rootIndex, key, valueName});
  const bool before = shown;
  shown = ApplyShowRule(showMode, count, shown);
  if (shown != before) RunShowEvent(shown ? u"OnShow" : u"OnHide");
  Invalidate();
}

void Notify::RunShowEvent(const char16_t* event) {
  const std::function<void()> run = [this, event] { Host().RunScript(rect.left, rect.top, script, this, event); };
  if (!loading_) {
    run();
    return;
  }
  // Raised while the theme loads: run once the load has finished, and only if the item lives.
  Host().QueueOnUiThread(OnUiThread(run));
}

void Notify::Draw(Surface* surface) {
  if (!surface) return;
  if (image_.IsLoaded()) image_.Draw(surface->dc, rect.left, rect.top, true);
  RECT area{rect.left + textOffsetX, rect.top + textOffsetY, rect.right + textOffsetX, rect.bottom + textOffsetY};
  WCHAR text[16];
  wsprintf(text, u"%d", count);
  font.DrawText(surface->dc, text, area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, true);
}
