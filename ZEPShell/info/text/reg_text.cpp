/*
 * Shows one registry value inside a format and follows its changes. Each Serialize pass ends by
 * watching and refreshing. A change arrives on the notification thread, where onChange_ hands the
 * refresh, then the update script, to the UI thread. The watch holds a bare pointer to the item,
 * so it is closed before the item goes or watches anew.
 */
#include "info/text/reg_text.h"

#include <string>

#include "engine/items/item_host.h"
#include "engine/scripts/script_entry.h"
#include "engine/serial/serializer.h"
#include "foundation/registry/registry.h"
#include "foundation/registry/registry_value_path.h"
#include "info/text/reg_text_format.h"
#include "info/text/variables/value_formats.h"

RegText::RegText() = default;

RegText::~RegText() { CloseWatch(); }

void RegText::MoveTo(int x, int y) { MoveAnchoredTo(x, y); }

const RECT* RegText::GetRect() { return AnchoredRect(); }

void RegText::EndDrag() {
  // Cleared first, since Refresh returns at once while this is set.
  dragging = false;
  Refresh();
}

void RegText::Draw(Surface* surface) { DrawAnchoredText(surface, outputText); }

std::u16string RegText::GetDescription() { return outputText; }

void RegText::Serialize(ISerializer* serializer) {
  TextObject::Serialize(serializer);
  serializer->SerializeInt(rootKey);
  serializer->SerializeString(keyPath);
  serializer->SerializeString(valueName);
  serializer->SerializeInt(valueType);
  serializer->SerializeString(outputFormat);
  // Both copies are written alike; a reader keeps the second.
  serializer->SerializeFont(font);
  serializer->SerializeInt(alignment);
  Watch();
  Refresh();
}

void RegText::Watch() {
  CloseWatch();
  const HKEY root = WatchedRootKey(rootKey);
  if (!root) return;
  // Set before the registration, because a change may call it as soon as the watch exists.
  onChange_ = OnUiThread([this] {
    Refresh();
    RunUpdateScript();
  });
  HREGNOTIFY handle = nullptr;
  if (SUCCEEDED(RegistryNotifyCallback(root, keyPath.c_str(), valueName.c_str(), &RegText::OnRegistryChange,
                                       reinterpret_cast<DWORD_PTR>(this), nullptr, &handle))) {
    notifyHandle = handle;
  }
}

void RegText::CloseWatch() {
  if (!notifyHandle) return;
  RegistryCloseNotification(notifyHandle);
  notifyHandle = nullptr;
}

void RegText::OnRegistryChange(HREGNOTIFY, DWORD_PTR userData, const PBYTE, const UINT) {
  // The item closes its watch before it goes, so it is alive while this runs.
  reinterpret_cast<RegText*>(userData)->onChange_();
}

void RegText::RunUpdateScript() {
  const Script steps = script;
  Host().RunScript(rect.left, rect.top, steps, this, kEventOnUpdate);
}

std::u16string RegText::ReadValue() {
  const HKEY root = WatchedRootKey(rootKey);
  if (!root || (valueType != kRegValueDword && valueType != kRegValueString)) return std::u16string(kRegTextError);
  CRegistry registry;
  registry.root = root;
  if (!registry.Open(keyPath.c_str())) return std::u16string(kRegTextError);
  if (valueType == kRegValueString) {
    std::u16string text;
    // A missing value leaves the text empty; only an unreadable key gives the error text.
    registry.ReadString(valueName.c_str(), text);
    return text;
  }
  int number = 0;
  registry.ReadDWORD(valueName.c_str(), number);
  // The bits go on as unsigned: a stored 0xFFFFFFFF becomes 4294967295, not -1.
  return DecimalText(static_cast<DWORD>(number));
}

void RegText::Refresh() {
  if (dragging) return;
  // Marks the old rectangle before the new size replaces it; the second call marks the new one, so
  // a shrinking text leaves no remains.
  Invalidate();
  outputText = FormatRegText(outputFormat, ReadValue());
  const SIZE size = MeasureText(outputText);
  rect.right = rect.left + size.cx;
  rect.bottom = rect.top + size.cy;
  Invalidate();
}
