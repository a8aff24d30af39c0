/*
 * Keeps a fixed table of New menu entries and makes each one usable in two ways. When the library
 * loads, a creation function per entry joins the COM class table; the NewItemServer it makes
 * starts the entry's program. SeedNewMenuExtensions, called separately, writes the registry keys
 * for entries that have none yet. Both sides go by the same class id, so the table is the one
 * place to add or change an entry.
 */
#include "shell/newmenu/new_menu_extensions.h"

#include <array>
#include <string>

#include "ce/handle.h"
#include "ce/process.h"
#include "ce/registry.h"
#include "kernel/com/com_class_table.h"
#include "kernel/com/single_interface_object.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"

namespace ce::shell {
namespace {

// Kept apart from 0, which is a real value: the Note entry gets no "Enabled" at all, while Excel
// Workbook gets 0.
constexpr int kNoEnabledValue = -1;

// Each class id stands here twice, as a structure for the class table and as text for the registry
// path. The two must match, or the key would name a class that is not registered.
constexpr std::array kExtensions = {
    NewMenuExtension{{0x6E3A0F01, 0x5C1B, 0x4E7A, {0x9D, 0x10, 0x4B, 0x31, 0x7A, 0x52, 0x00, 0x01}},
                     u"{6E3A0F01-5C1B-4E7A-9D10-4B317A520001}", u"Note", u"\\Windows\\notes.exe", u"note", kNoEnabledValue},
    NewMenuExtension{{0x6E3A0F01, 0x5C1B, 0x4E7A, {0x9D, 0x10, 0x4B, 0x31, 0x7A, 0x52, 0x00, 0x02}},
                     u"{6E3A0F01-5C1B-4E7A-9D10-4B317A520002}", u"Word Document", u"\\Windows\\pword.exe", u"document", 1},
    NewMenuExtension{{0x6E3A0F01, 0x5C1B, 0x4E7A, {0x9D, 0x10, 0x4B, 0x31, 0x7A, 0x52, 0x00, 0x03}},
                     u"{6E3A0F01-5C1B-4E7A-9D10-4B317A520003}", u"Excel Workbook", u"\\Windows\\pxl.exe", u"workbook", 0},
    NewMenuExtension{{0x6E3A0F01, 0x5C1B, 0x4E7A, {0x9D, 0x10, 0x4B, 0x31, 0x7A, 0x52, 0x00, 0x04}},
                     u"{6E3A0F01-5C1B-4E7A-9D10-4B317A520004}", u"E-mail", u"\\Windows\\tmail.exe", u"message", 1},
};

// The item server of one extension: it starts the extension's program for a new item.
class NewItemServer final : public SingleInterfaceObject<INewMenuItemServer, IID_INewMenuItemServer> {
 public:
  explicit NewItemServer(const NewMenuExtension& extension) : extension_(extension) {}

  HRESULT CreateNewItem(HWND) override {
    // A local, writable string, because CreateProcess may modify its command line. For the first
    // entry it reads "-new note".
    std::u16string arguments = std::u16string(u"-new ") + extension_.what;
    PROCESS_INFORMATION started{};
    if (!CreateProcess(extension_.program, arguments.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                       &started)) {
      AppendDeviceLog("newmenu", "cannot start " + WideToUtf8(extension_.program));
      return E_FAIL;
    }
    // Closing the handles does not end the program. S_OK thus means that it was started, not that
    // an item was made.
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    AppendDeviceLog("newmenu", "new " + WideToUtf8(extension_.what));
    return S_OK;
  }

 private:
  ~NewItemServer() override = default;

  // Refers into kExtensions, which lives as long as the library; a temporary entry would leave
  // this dangling.
  const NewMenuExtension& extension_;
};

// The class table takes a plain function that cannot carry an entry along, so the index is built
// in and each entry gets its own function.
template <std::size_t Index>
HRESULT CreateServer(IUnknown* outer, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  auto* server = new NewItemServer(kExtensions[Index]);
  const HRESULT result = server->QueryInterface(riid, object);
  // Drops the creator's reference. After a successful QueryInterface the caller's own keeps the
  // server alive; after a failed one this frees it.
  server->Release();
  return result;
}

template <std::size_t... Index>
bool RegisterServers(std::index_sequence<Index...>) {
  (RegisterComClass(kExtensions[Index].clsid, &CreateServer<Index>), ...);
  return true;
}

// The classes join the platform's class table when the library loads.
const bool registered = RegisterServers(std::make_index_sequence<kExtensions.size()>());

bool SetDword(HKEY key, const char16_t* name, DWORD value) {
  return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) == ERROR_SUCCESS;
}

bool SetText(HKEY key, const char16_t* name, const std::u16string& value) {
  // The size is in bytes and includes the terminator: "Note" gives (4 + 1) * 2 = 10.
  return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
}

bool SeedExtension(const NewMenuExtension& extension) {
  const std::u16string path = std::u16string(kNewMenuExtensionsKey) + u"\\" + extension.clsid_text;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, 0, &key) == ERROR_SUCCESS) {
    // An existing key is left as it is, so seeding again does not overwrite values changed since.
    RegCloseKey(key);
    return true;
  }
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, 0, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  bool written = SetText(key, u"", extension.text);
  // The write stands before "&& written" so that it is tried even when the text could not be
  // stored.
  if (extension.enabled != kNoEnabledValue) written = SetDword(key, u"Enabled", static_cast<DWORD>(extension.enabled)) && written;
  RegCloseKey(key);
  return written;
}

}  // namespace

std::span<const NewMenuExtension> NewMenuExtensions() { return kExtensions; }

bool SeedNewMenuExtensions() {
  bool written = registered;
  // The same order again: one entry's failure is reported but does not keep the rest from being
  // seeded.
  for (const NewMenuExtension& extension : kExtensions) written = SeedExtension(extension) && written;
  return written;
}

}  // namespace ce::shell
