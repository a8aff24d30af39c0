// Window properties: handles stored under a name or an atom.
#include <algorithm>

#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

// An atom name carries its number in the pointer itself, so it is told apart before anything is
// read as a string. An empty stored name marks an atom entry, which keeps the two kinds from
// matching each other. Strings compare exactly, case included.
bool Matches(const WindowProp& prop, LPCWSTR name) {
  if (IsAtomName(name)) return prop.name.empty() && prop.atom == static_cast<ATOM>(reinterpret_cast<UINT_PTR>(name));
  return !prop.name.empty() && prop.name == name;
}

}  // namespace
}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

BOOL SetProp(HWND hwnd, LPCWSTR name, HANDLE data) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window || !name) return FALSE;
  auto it = std::find_if(window->props.begin(), window->props.end(),
                         [name](const WindowProp& p) { return Matches(p, name); });
  // Replacing in place keeps one entry per name, so GetProp and RemoveProp can stop at the first
  // match.
  if (it != window->props.end()) {
    it->data = data;
    return TRUE;
  }
  WindowProp prop;
  if (IsAtomName(name)) prop.atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(name));
  else prop.name = name;
  // An empty string would leave the stored name empty, the mark of an atom entry, so it is
  // refused.
  if (!IsAtomName(name) && prop.name.empty()) return FALSE;
  prop.data = data;
  window->props.push_back(std::move(prop));
  return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCWSTR name) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window || !name) return nullptr;
  auto it = std::find_if(window->props.begin(), window->props.end(),
                         [name](const WindowProp& p) { return Matches(p, name); });
  // Null means either no such property or a stored null handle.
  return it == window->props.end() ? nullptr : it->data;
}

HANDLE RemoveProp(HWND hwnd, LPCWSTR name) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window || !name) return nullptr;
  auto it = std::find_if(window->props.begin(), window->props.end(),
                         [name](const WindowProp& p) { return Matches(p, name); });
  if (it == window->props.end()) return nullptr;
  // Copied out first, because erase invalidates the iterator.
  HANDLE data = it->data;
  window->props.erase(it);
  return data;
}

}  // extern "C"
