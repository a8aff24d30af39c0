/*
 * Reads the registry key of one service into a ServiceKey and rejects it unless it can be loaded
 * and named. The name is checked before it becomes part of a registry path, then come the library
 * and finally the prefix and index, from which the device name is built.
 */
#include "service_key.h"

#include <algorithm>

namespace services_host {
namespace {

class Key {
 public:
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::optional<std::u16string> ReadString(HKEY key, const char16_t* name) {
  WCHAR text[MAX_PATH] = {};
  DWORD type = 0;
  // One character is held back for the terminator written below, since a stored string need not
  // have one: at most 518 bytes are read, and then text[259] is set to zero. A longer value fails
  // and counts as missing.
  DWORD size = sizeof text - sizeof(WCHAR);
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  text[size / sizeof(WCHAR)] = u'\0';
  return std::u16string(text);
}

DWORD ReadDword(HKEY key, const char16_t* name, DWORD fallback) {
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value) {
    return fallback;
  }
  return value;
}

}  // namespace

// Prefix "TST" with index 1 gives "TST1:". Only 0 to 9 yield a digit here, which is why
// ReadServiceKey refuses a higher index.
std::u16string ServiceKey::DeviceName() const {
  return prefix + static_cast<char16_t>(u'0' + index) + u':';
}

std::optional<ServiceKey> ReadServiceKey(std::u16string_view name, DWORD& error) {
  // A backslash would make the path reach a key below the service's own, so such a name counts as
  // not found.
  if (name.empty() || name.size() > MAX_REG_KEY_NAME || name.find(u'\\') != std::u16string_view::npos) {
    error = ERROR_FILE_NOT_FOUND;
    return std::nullopt;
  }
  const std::u16string path = u"Services\\" + std::u16string(name);
  Key key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, key.out()) != ERROR_SUCCESS) {
    error = ERROR_FILE_NOT_FOUND;
    return std::nullopt;
  }
  ServiceKey service;
  auto library = ReadString(key.get(), u"Dll");
  auto prefix = ReadString(key.get(), u"Prefix");
  if (!library || library->empty()) {
    error = ERROR_FILE_NOT_FOUND;
    return std::nullopt;
  }
  service.library = std::move(*library);
  service.index = ReadDword(key.get(), u"Index", 0);
  service.context = ReadDword(key.get(), u"Context", 0);
  // The prefix names the entry points ("TST_Init"), so it is three letters or digits.
  const auto is_name_char = [](char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
  };
  if (!prefix || prefix->size() != 3 || !std::all_of(prefix->begin(), prefix->end(), is_name_char) ||
      service.index > 9) {
    error = ERROR_INVALID_DATA;
    return std::nullopt;
  }
  service.prefix = std::move(*prefix);
  return service;
}

}  // namespace services_host
