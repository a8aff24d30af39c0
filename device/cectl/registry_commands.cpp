// reg get / set / del on the device's registry (no running device needed).
#include <ostream>
#include <vector>

#include "arguments.h"
#include "commands.h"
#include "exit_codes.h"
#include "kernel/text/convert.h"

namespace cectl {
namespace {

// A value's data is at most this large in the device's registry tools.
constexpr DWORD kMaxDataBytes = 1 << 20;

// Owns one registry handle and closes it on every way out of a command, including the early
// returns. It starts out null, and then the destructor does nothing.
class Key {
 public:
  Key() = default;
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  // A copy would close the same handle twice.
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  // Meant to be filled once by an open or create call; filling it again would lose the earlier
  // handle without closing it.
  HKEY* Out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// Takes a code that is not ERROR_SUCCESS. "what" names the missing thing, so the caller decides
// whether "not found" refers to the key or the value, and scripts can tell that case by its own
// exit code.
int ReportError(Console& console, std::string_view what, LONG error) {
  if (error == ERROR_FILE_NOT_FOUND) {
    console.err << "cectl: no such " << what << '\n';
    return kExitNoWindow;
  }
  console.err << "cectl: registry error " << error << '\n';
  return kExitFailed;
}

// The message is already written when the result is empty, so callers just return kExitUsage.
std::optional<RegistryPath> PathOrComplain(const std::string& text, Console& console) {
  auto path = ParseRegistryPath(text);
  if (!path) console.err << "cectl: " << text << " is no registry key (HKCU\\..., HKLM\\..., HKCR\\..., HKU\\...)\n";
  return path;
}

// Asks for the size first and then for the data. On an empty result, error holds the reason; on
// success, type holds the value's type.
std::optional<std::vector<BYTE>> ReadValue(HKEY key, const std::u16string& name, DWORD& type, LONG& error) {
  DWORD size = 0;
  error = RegQueryValueEx(key, name.c_str(), nullptr, &type, nullptr, &size);
  if (error != ERROR_SUCCESS) return std::nullopt;
  // Tested before the buffer is allocated, so an oversized value costs no memory. It borrows a
  // registry error code so that ReportError can print it like the others.
  if (size > kMaxDataBytes) {
    error = ERROR_MORE_DATA;
    return std::nullopt;
  }
  std::vector<BYTE> data(size);
  error = RegQueryValueEx(key, name.c_str(), nullptr, &type, data.data(), &size);
  if (error != ERROR_SUCCESS) return std::nullopt;
  // The second query reports how many bytes it really wrote, which can be fewer than the first one
  // announced.
  data.resize(size);
  return data;
}

void ListKey(HKEY key, Console& console) {
  std::vector<char16_t> name(MAX_REG_KEY_NAME + 1);
  for (DWORD index = 0;; ++index) {
    // Must be reset on each turn: the call takes the buffer's capacity here and overwrites it with
    // the length of the name found. Without this a short name would shrink the room for the next
    // one.
    DWORD length = static_cast<DWORD>(name.size());
    if (RegEnumKeyEx(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    // The trailing backslash sets subkeys apart from the values listed after them.
    console.out << ce::WideToUtf8(std::u16string_view(name.data(), length)) << "\\\n";
  }
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    if (RegEnumValue(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    const std::u16string value_name(name.data(), length);
    DWORD type = 0;
    LONG error = ERROR_SUCCESS;
    const auto data = ReadValue(key, value_name, type, error);
    // A value that cannot be read is left out and the listing goes on with the next index.
    if (!data) continue;
    console.out << (value_name.empty() ? std::string("(default)") : ce::WideToUtf8(value_name)) << '\t'
                << FormatRegistryData(type, data->data(), data->size()) << '\n';
  }
}

}  // namespace

int RegGetCommand(Arguments args, Console& console) {
  const auto path = PathOrComplain(args[0], console);
  if (!path) return kExitUsage;
  Key key;
  if (const LONG error = RegOpenKeyEx(path->root, path->sub_key.c_str(), 0, KEY_READ, key.Out()))
    return ReportError(console, "key", error);
  // A key alone lists its contents; a second argument reads that one value.
  if (args.size() == 1) {
    ListKey(key.get(), console);
    return kExitOk;
  }
  DWORD type = 0;
  LONG error = ERROR_SUCCESS;
  const auto data = ReadValue(key.get(), ce::Utf8ToWide(args[1]), type, error);
  if (!data) return ReportError(console, "value", error);
  console.out << FormatRegistryData(type, data->data(), data->size()) << '\n';
  return kExitOk;
}

int RegSetCommand(Arguments args, Console& console) {
  const auto path = PathOrComplain(args[0], console);
  if (!path) return kExitUsage;
  // Parsed before the key is created, so unreadable data does not leave a new, empty key behind.
  const auto data = ParseRegistryData(args[2], args[3]);
  if (!data) {
    console.err << "cectl: cannot read \"" << args[3] << "\" as " << args[2] << '\n';
    return kExitUsage;
  }
  Key key;
  // Opens the key if it exists and creates it otherwise, so set needs no separate step for a new
  // key.
  if (const LONG error =
          RegCreateKeyEx(path->root, path->sub_key.c_str(), 0, nullptr, 0, 0, nullptr, key.Out(), nullptr))
    return ReportError(console, "key", error);
  const std::u16string name = ce::Utf8ToWide(args[1]);
  if (const LONG error = RegSetValueEx(key.get(), name.c_str(), 0, data->type, data->bytes.data(),
                                       static_cast<DWORD>(data->bytes.size())))
    return ReportError(console, "value", error);
  return kExitOk;
}

int RegDelCommand(Arguments args, Console& console) {
  const auto path = PathOrComplain(args[0], console);
  if (!path) return kExitUsage;
  // The number of arguments decides what is deleted: a path alone removes the key, a path with a
  // name removes just that value and keeps the key.
  if (args.size() == 1) {
    if (path->sub_key.empty()) {
      console.err << "cectl: a root key cannot be deleted\n";
      return kExitUsage;
    }
    if (const LONG error = RegDeleteKey(path->root, path->sub_key.c_str())) return ReportError(console, "key", error);
    return kExitOk;
  }
  Key key;
  if (const LONG error = RegOpenKeyEx(path->root, path->sub_key.c_str(), 0, KEY_WRITE, key.Out()))
    return ReportError(console, "key", error);
  if (const LONG error = RegDeleteValue(key.get(), ce::Utf8ToWide(args[1]).c_str()))
    return ReportError(console, "value", error);
  return kExitOk;
}

}  // namespace cectl
