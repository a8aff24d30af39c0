/*
 * Stores, reads and deletes one registry key per package, which is how a later run knows what an
 * earlier one installed. Strings pass through as raw UTF-16 units: the helpers deal in bytes and
 * terminators, and the public functions turn them into fields and lists. Reading and writing must
 * agree on value names, types and terminators, because a value of another type reads as missing.
 */
#include "installation_record.h"

#include <algorithm>

#include "windows.h"

namespace cabinstall {
namespace {

std::u16string KeyPath(const std::u16string& package_name) { return u"Software\\Apps\\" + package_name; }

// Closes the key on every way out. The pointer from out() is for one open or create call; a second
// one would overwrite the first handle without closing it.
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

// A value's bytes as UTF-16 units; nullopt when it is missing or of another type.
std::optional<std::u16string> ReadUnits(HKEY key, const char16_t* name, DWORD wanted_type) {
  DWORD type = 0;
  DWORD size = 0;
  // This call only asks for type and size, so that the buffer can be made to fit.
  if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != wanted_type) {
    return std::nullopt;
  }
  std::u16string units(size / sizeof(char16_t), u'\0');
  // An odd byte count was rounded down to whole units, so the size passed on is the buffer's real
  // one.
  size = static_cast<DWORD>(units.size() * sizeof(char16_t));
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(units.data()), &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The second call reports how much it stored, which can be less than what was measured.
  units.resize(size / sizeof(char16_t));
  return units;
}

// Without a null, find gives npos and the whole text is kept.
std::u16string UpToNull(const std::u16string& units) { return units.substr(0, units.find(u'\0')); }

bool SetUnits(HKEY key, const char16_t* name, DWORD type, const std::u16string& units) {
  // The extra unit is the terminator from c_str(). For the multi-string it becomes the closing
  // null after the last path's own.
  return RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(units.c_str()),
                       static_cast<DWORD>((units.size() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
}

}  // namespace

std::optional<InstallationRecord> ReadInstallationRecord(const std::u16string& package_name) {
  Key key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, KeyPath(package_name).c_str(), 0, KEY_READ, key.out()) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD installed = 0;
  DWORD type = 0;
  DWORD size = sizeof installed;
  // The flag decides whether the package counts as installed: a key without it, or with another
  // type or number, is treated like no key.
  if (RegQueryValueEx(key.get(), u"Instl", nullptr, &type, reinterpret_cast<BYTE*>(&installed), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || installed != 1) {
    return std::nullopt;
  }
  InstallationRecord record;
  // A missing or mistyped value leaves its field empty and does not make the record invalid.
  if (const auto dir = ReadUnits(key.get(), u"InstlDir", REG_SZ)) record.install_dir = UpToNull(*dir);
  if (const auto setup = ReadUnits(key.get(), u"Setup", REG_SZ)) record.setup = UpToNull(*setup);
  if (const auto files = ReadUnits(key.get(), u"Files", REG_MULTI_SZ)) {
    std::size_t start = 0;
    while (start < files->size()) {
      // An empty string ends the list: for "A", null, "B", null, null the starts are 0, 2 and 4,
      // and at 4 the end equals the start. The min covers a last path without a terminator.
      const std::size_t end = std::min(files->find(u'\0', start), files->size());
      if (end == start) break;
      record.files.push_back(files->substr(start, end - start));
      start = end + 1;
    }
  }
  return record;
}

bool WriteInstallationRecord(const std::u16string& package_name, const InstallationRecord& record) {
  Key key;
  DWORD disposition = 0;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, KeyPath(package_name).c_str(), 0, nullptr, 0, 0, nullptr, key.out(),
                     &disposition) != ERROR_SUCCESS) {
    return false;
  }
  const DWORD installed = 1;
  std::u16string files;
  // Each path brings its own null, so the reader can split the list again.
  for (const auto& file : record.files) files += file + u'\0';
  return RegSetValueEx(key.get(), u"Instl", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&installed),
                       sizeof installed) == ERROR_SUCCESS &&
         SetUnits(key.get(), u"InstlDir", REG_SZ, record.install_dir) &&
         SetUnits(key.get(), u"Setup", REG_SZ, record.setup) &&
         SetUnits(key.get(), u"Files", REG_MULTI_SZ, files);
}

void DeleteInstallationRecord(const std::u16string& package_name) {
  RegDeleteKey(HKEY_LOCAL_MACHINE, KeyPath(package_name).c_str());
}

}  // namespace cabinstall
