// What the notifier, status icon and weather icon tests share: the items' recording owner and host
// (engine/items/tests/recording_host.h), registry values written and removed, and the imaging
// factory the program holds from its start.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include "engine/items/tests/recording_host.h"
#include "engine/serial/tests/device_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "engine/shell/shell_context.h"
#include "foundation/images/imaging_factory.h"

namespace status_items_tests {

inline bool ImagingReady() {
  static const bool ready = (CoInitializeEx(nullptr, COINIT_MULTITHREADED), AcquireImagingFactory());
  return ready;
}

using item_tests::RecordingHost;
using item_tests::RecordingOwner;
using item_tests::ScriptRun;
using item_tests::WatchedValue;

// Writes or removes a DWORD of the device's registry.
inline void PutDword(HKEY root, const std::u16string& key, const std::u16string& value, DWORD data) {
  HKEY opened = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(root, key.c_str(), 0, nullptr, 0, 0, nullptr, &opened, &disposition), ERROR_SUCCESS);
  RegSetValueEx(opened, value.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
  RegCloseKey(opened);
}

inline void PutText(HKEY root, const std::u16string& key, const std::u16string& value, const std::u16string& text) {
  HKEY opened = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(root, key.c_str(), 0, nullptr, 0, 0, nullptr, &opened, &disposition), ERROR_SUCCESS);
  RegSetValueEx(opened, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
  RegCloseKey(opened);
}

inline void RemoveValue(HKEY root, const std::u16string& key, const std::u16string& value) {
  HKEY opened = nullptr;
  if (RegOpenKeyEx(root, key.c_str(), 0, 0, &opened) != ERROR_SUCCESS) return;
  RegDeleteValue(opened, value.c_str());
  RegCloseKey(opened);
}

}  // namespace status_items_tests
