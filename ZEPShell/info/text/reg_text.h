// RegText: the registry text, the widget of item type 1. It watches one registry value and shows
// it inside an output format, where "%Data%" stands for the value, and runs its "OnUpdate" script
// at every change. It keeps the custom text's anchored layout.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <ce/registry_broker.h>

#include "info/text/text_object.h"

inline constexpr std::int32_t kRegValueDword = 0;
inline constexpr std::int32_t kRegValueString = 1;

class RegText : public TextObject {
 public:
  RegText();
  // Stops watching before anything else goes.
  ~RegText() override;

  void MoveTo(int x, int y) override;
  const RECT* GetRect() override;
  void EndDrag() override;
  void Draw(Surface* surface) override;
  // The base fields, the watched value, the format, the font and the alignment again. Every pass
  // (read, write, size, export) then watches the value anew and refreshes.
  void Serialize(ISerializer* serializer) override;
  std::u16string GetDescription() override;

  // Reads the value, formats it, sizes the item around its anchor and repaints. Left alone while
  // the item is dragged.
  void Refresh();

  HREGNOTIFY notifyHandle = nullptr;
  std::int32_t rootKey = 1;
  std::int32_t valueType = kRegValueDword;
  std::u16string keyPath;
  std::u16string valueName;
  std::u16string outputFormat;
  std::u16string outputText;

 private:
  // On the notification thread: hands the refresh and the script to the UI thread.
  static void OnRegistryChange(HREGNOTIFY notify, DWORD_PTR userData, const PBYTE data, const UINT size);
  void Watch();
  void CloseWatch();
  void RunUpdateScript();
  std::u16string ReadValue();

  // Made on the UI thread before the watch starts; the notification thread only calls it.
  std::function<void()> onChange_;
};
