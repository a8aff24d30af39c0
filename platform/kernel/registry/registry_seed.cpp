/*
 * Fills a new registry with its starting keys and values, once per device. Constant tables list
 * the bare keys, the numbers and the texts; Seed walks them in order through the store, then adds
 * the unread counts under both roots and the colour table. SeedRegistryIfNew wraps this in one
 * transaction: it looks for a mark in the store's meta data, and only when that is absent does it
 * seed, set the mark and commit. An error on the way returns before the commit, so the mark and
 * the seeded values are committed together.
 */
#include "kernel/registry/registry_seed.h"

#include <array>
#include <string_view>

#include "ce/registry.h"
#include "kernel/registry/process_registry.h"

namespace ce {
namespace {

using registry::KeyId;
using registry::Store;

// These are key ids in the store, not HKEY handles, and must match the ids under which the
// database holds its roots.
constexpr KeyId kMachine = 3;  // HKEY_LOCAL_MACHINE
constexpr KeyId kUser = 2;     // HKEY_CURRENT_USER

// Changing this name would make a registry that is already seeded look new, and the defaults would
// be written into it again.
constexpr std::string_view kSeededMark = "seeded";

// A wave-out volume word: the same level on both channels (80 percent).
constexpr DWORD kDefaultVolume = 0xCCCCCCCC;

// A key to create, with its path relative to `root`. The views point at string literals, so they
// stay valid for the whole run.
struct SeedKey {
  KeyId root;
  std::u16string_view path;
};

// A value stored as REG_DWORD. Its key is created along the way, so a row here needs no entry in
// kKeys.
struct SeedNumber {
  KeyId root;
  std::u16string_view path;
  std::u16string_view name;
  DWORD value;
};

// A value stored as REG_SZ. The view carries no terminator; Seed adds it when it writes the value.
struct SeedText {
  KeyId root;
  std::u16string_view path;
  std::u16string_view name;
  std::u16string_view value;
};

// Keys that exist empty until a program or a Today item fills them.
constexpr std::array kKeys = {
    SeedKey{kMachine, u"Software\\Microsoft\\Today\\Items"},
    SeedKey{kMachine, u"System\\State\\DateTime"},
    SeedKey{kMachine, u"System\\State\\Shell\\Notifications\\Active"},
    SeedKey{kUser, u"System\\State\\Shell\\Alarms"},
    SeedKey{kUser, u"System\\State\\Shell\\Reminders"},
    SeedKey{kUser, u"System\\State\\MediaPlayer"},
    SeedKey{kUser, u"System\\State\\Appointments\\Next"},
    SeedKey{kUser, u"System\\State\\Appointments\\Current"},
    SeedKey{kUser, u"System\\State\\Appointments\\Event"},
};

// Rows with the same root and path reach the same key, because CreateKey also succeeds on a key
// that exists. The same path under the other root is a separate key, as with the two "Missed Call
// Count" rows.
constexpr std::array kNumbers = {
    SeedNumber{kMachine, u"System\\GDI\\Rotation", u"Angle", 0},
    SeedNumber{kMachine, u"System\\GDI\\Rotation", u"LandscapeMode", 0},
    SeedNumber{kUser, u"ControlPanel\\Volume", u"Volume", kDefaultVolume},
    SeedNumber{kUser, u"ControlPanel\\Volume", u"Ringer", kDefaultVolume},
    SeedNumber{kUser, u"ControlPanel\\Notifications\\ShellOverrides", u"Mode", 0},
    SeedNumber{kUser, u"ControlPanel\\Notifications\\ShellOverrides", u"SavedVolume", kDefaultVolume},
    SeedNumber{kUser, u"ControlPanel\\Notifications\\ShellOverrides", u"SavedRingerVolume",
               kDefaultVolume},
    SeedNumber{kMachine, u"System\\State\\ActiveSync", u"Synchronizing", 0},
    SeedNumber{kMachine, u"System\\State\\Hardware", u"Bluetooth", 0},
    SeedNumber{kMachine, u"System\\State\\Hardware", u"WiFi", 0},
    SeedNumber{kMachine, u"System\\State\\Phone", u"Status", 0},
    SeedNumber{kMachine, u"System\\State\\Phone", u"Signal Strength", 0},
    SeedNumber{kMachine, u"System\\State\\Phone", u"Missed Call Count", 0},
    SeedNumber{kUser, u"System\\State\\Phone", u"Missed Call Count", 0},
    SeedNumber{kUser, u"System\\State\\Tasks", u"Overdue", 0},
    SeedNumber{kUser, u"System\\State\\Tasks", u"Active", 0},
    SeedNumber{kUser, u"System\\State\\Tasks", u"High Priority", 0},
    SeedNumber{kUser, u"System\\State\\Tasks", u"Due Today", 0},
};

// By the time these rows are used, the Phone key exists from kNumbers and the Shell key exists as
// a parent from kKeys. Only the Connections path is new.
constexpr std::array kTexts = {
    SeedText{kMachine, u"System\\State\\Phone", u"Current Operator Name", u""},
    SeedText{kMachine, u"System\\State\\Connections\\Network", u"Descriptions", u""},
    SeedText{kUser, u"System\\State\\Shell", u"Active Application", u""},
};

// The unread counts live under both roots.
constexpr std::array<std::u16string_view, 6> kMessageKeys = {
    u"System\\State\\Messages\\TotalEmail\\Unread", u"System\\State\\Messages\\MMS\\Unread",
    u"System\\State\\Messages\\OtherEmail\\Unread", u"System\\State\\Messages\\Sync\\Unread",
    u"System\\State\\Messages\\SMS\\Unread",        u"System\\State\\Messages\\VMail\\Total\\Unread",
};

// The Today theme's colour table: entry 4 is the Today screen's background.
constexpr std::array<DWORD, 8> kThemeColors = {0x00000000, 0x00FFFFFF, 0x00A0A0A0, 0x00C08040,
                                               0x00FFFFFF, 0x00000000, 0x00E0C090, 0x00804000};

// Creates the key if it is needed, then writes the number into it. Whether the key was new makes
// no difference, so `created` is dropped.
LONG SetNumber(Store& store, KeyId root, std::u16string_view path, std::u16string_view name,
               DWORD value) {
  KeyId key = 0;
  bool created = false;
  if (const LONG error = store.CreateKey(root, path, key, created); error != ERROR_SUCCESS)
    return error;
  // The four bytes are stored as they lie in memory, so a reader gets the number back by copying
  // them into a DWORD.
  return store.SetValue(key, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

// Stops at the first error and leaves the commit to its caller. CreateKey opens a Transaction of
// its own each time, so these run nested inside the caller's.
LONG Seed(Store& store) {
  KeyId key = 0;
  bool created = false;
  for (const auto& seed : kKeys)
    if (const LONG error = store.CreateKey(seed.root, seed.path, key, created); error) return error;
  for (const auto& seed : kNumbers)
    if (const LONG error = SetNumber(store, seed.root, seed.path, seed.name, seed.value); error)
      return error;
  for (const auto& seed : kTexts) {
    if (const LONG error = store.CreateKey(seed.root, seed.path, key, created); error) return error;
    // A view need not end in a zero, so the text is copied into a string whose c_str() does.
    // `text` has to live until SetValue has returned, since `bytes` points into it.
    std::u16string text(seed.value);
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    // The size is in bytes and counts the terminator: a text of 5 units gives (5 + 1) * 2 = 12.
    const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
    if (const LONG error = store.SetValue(key, seed.name, REG_SZ, bytes, size); error) return error;
  }
  // Two roots times six paths give twelve "Count" values.
  for (KeyId root : {kMachine, kUser})
    for (auto path : kMessageKeys)
      if (const LONG error = SetNumber(store, root, path, u"Count", 0); error) return error;
  if (const LONG error = store.CreateKey(kMachine, u"Software\\Microsoft\\Color", key, created))
    return error;
  // Eight DWORDs make 32 bytes without a header, so entry 4 starts at byte 16.
  return store.SetValue(key, u"SHColor", REG_BINARY,
                        reinterpret_cast<const BYTE*>(kThemeColors.data()),
                        static_cast<DWORD>(sizeof(kThemeColors)));
}

}  // namespace

bool SeedRegistryIfNew() {
  // The return type is spelled out because the returns mix LONG variables with error constants,
  // and a deduced type would need them all to agree.
  return registry::WithStore([](Store& store) -> LONG {
           // The mark is read inside the transaction, so the check and the seeding form one unit.
           // If it were read before, another process could seed in between.
           registry::Transaction transaction(store.database());
           if (!transaction.open()) return ERROR_REGISTRY_IO_FAILED;
           // Already seeded: this returns success without a commit, as nothing was written.
           if (store.GetMeta(kSeededMark)) return ERROR_SUCCESS;
           if (const LONG error = Seed(store); error != ERROR_SUCCESS) return error;
           // The mark is set last and in the same transaction, so it is committed only with a
           // complete set of values.
           if (!store.SetMeta(kSeededMark, "1")) return ERROR_REGISTRY_IO_FAILED;
           return transaction.Commit() ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
         }) == ERROR_SUCCESS;
}

}  // namespace ce
