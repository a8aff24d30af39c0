/*
 * Keeps the process's window classes in one list, guarded by the tree lock, and finds them by atom
 * or by name. A lookup through FindClass first runs the system registrar once, then searches.
 * Adding checks the caller's description, rejects duplicates and hands out the next atom. Entries
 * are shared pointers, so a holder keeps its class alive after removal from the list.
 */
#include "gwes/window/window_class.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "ce/errors.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

// Class names and extra byte counts are checked against what a device accepts.
constexpr std::size_t kMaxClassName = 255;
constexpr int kMaxExtraBytes = 4096;

// The list is allocated once and not freed, so it stays usable while static objects are destroyed
// at exit.
std::vector<std::shared_ptr<WindowClass>>& Classes() {
  static auto* classes = new std::vector<std::shared_ptr<WindowClass>>;
  return *classes;
}

ATOM g_next_atom = 0xC000;

std::atomic<void (*)()> g_system_registrar{nullptr};

// This runs before FindClass takes the tree lock, because AddClass takes that lock itself. A
// registrar set after the first lookup is not run.
void EnsureSystemClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (auto* registrar = g_system_registrar.load()) registrar();
  });
}

// Only a to z are folded: "Button" equals "BUTTON", but accented letters must match exactly.
bool SameName(std::u16string_view a, std::u16string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
    auto fold = [](char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; };
    return fold(x) == fold(y);
  });
}

std::shared_ptr<WindowClass> FindLocked(LPCWSTR name) {
  if (!name) return nullptr;
  auto& classes = Classes();
  const auto it = std::find_if(classes.begin(), classes.end(), [name](const auto& c) {
    if (IsAtomName(name)) return c->atom == static_cast<ATOM>(reinterpret_cast<UINT_PTR>(name));
    return SameName(c->name, name);
  });
  return it == classes.end() ? nullptr : *it;
}

}  // namespace

// A value below 0x10000 is an atom carried in the pointer and must not be read as a string.
bool IsAtomName(LPCWSTR name) { return reinterpret_cast<UINT_PTR>(name) < 0x10000; }

void SetSystemClassRegistrar(void (*registrar)()) { g_system_registrar = registrar; }

std::shared_ptr<WindowClass> FindClass(LPCWSTR name) {
  EnsureSystemClasses();
  std::lock_guard lock(TreeMutex());
  return FindLocked(name);
}

ATOM AddClass(const WNDCLASS& wc) {
  if (!wc.lpszClassName || IsAtomName(wc.lpszClassName) || !wc.lpfnWndProc ||
      wc.cbWndExtra < 0 || wc.cbWndExtra > kMaxExtraBytes || wc.cbClsExtra < 0 ||
      wc.cbClsExtra > kMaxExtraBytes) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string name(wc.lpszClassName);
  if (name.empty() || name.size() > kMaxClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard lock(TreeMutex());
  if (FindLocked(wc.lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto cls = std::make_shared<WindowClass>();
  cls->atom = g_next_atom++;
  cls->name = std::move(name);
  cls->info = wc;
  // These pointers belong to the caller and may not outlive the call; the name lives on in
  // cls->name.
  cls->info.lpszClassName = nullptr;
  cls->info.lpszMenuName = nullptr;
  cls->extra.resize(static_cast<std::size_t>(wc.cbClsExtra));
  Classes().push_back(cls);
  return cls->atom;
}

bool RemoveClass(LPCWSTR name) {
  std::lock_guard lock(TreeMutex());
  auto cls = FindLocked(name);
  if (!cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return false;
  }
  // A class stays registered until FreeWindow has counted its last window out.
  if (cls->window_count > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return false;
  }
  std::erase(Classes(), cls);
  return true;
}

}  // namespace ce::gwes
