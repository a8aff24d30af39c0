/*
 * Walks the subkeys of "Services" in the registry and gathers those that carry a DWORD "Order"
 * into a list sorted for starting. A key that cannot be opened or has no usable order is passed
 * over, and without the root key the list is empty.
 */
#include "boot_order.h"

#include <algorithm>
#include <optional>

namespace services_host {
namespace {

class Key {
 public:
  Key(HKEY parent, const std::u16string& path) {
    if (RegOpenKeyEx(parent, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::optional<DWORD> ReadDword(HKEY key, const char16_t* name) {
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::vector<BootService> ReadBootOrder() {
  std::vector<BootService> services;
  const Key root(HKEY_LOCAL_MACHINE, u"Services");
  if (!root.get()) return services;
  for (DWORD index = 0;; ++index) {
    WCHAR name[MAX_REG_KEY_NAME + 1] = {};
    // The length is both input and output: a call overwrites it with the length of the name, so it
    // is set back to the full buffer size on every pass.
    DWORD length = MAX_REG_KEY_NAME + 1;
    const LONG result = RegEnumKeyEx(root.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS) continue;
    const std::u16string key_name(name, std::min<DWORD>(length, MAX_REG_KEY_NAME));
    const Key service(root.get(), key_name);
    if (!service.get()) continue;
    const auto order = ReadDword(service.get(), u"Order");
    if (!order) continue;
    services.push_back({key_name, *order, ReadDword(service.get(), u"Keep").value_or(1) != 0});
  }
  std::sort(services.begin(), services.end(), [](const BootService& a, const BootService& b) {
    // The order of enumeration does not matter: C with order 20, B with 10 and A with 10 come out
    // as A, B, C.
    return a.order != b.order ? a.order < b.order : a.key_name < b.key_name;
  });
  return services;
}

}  // namespace services_host
