/*
 * Turns the bytes of a menu resource into live menus. LoadMenu finds the resource,
 * MenuFromTemplate checks the header, and ReadLevel adds items through AppendMenu, calling itself
 * for each popup. One TemplateReader is passed through all levels, so reading carries on where a
 * nested level stopped.
 */
#include "menus/menu_template.h"

#include <cstring>
#include <string>

#include "menus/menu.h"

namespace ce::menus {
namespace {

// Popups nest no deeper than this; deeper templates are refused rather than recursed into.
constexpr int kMaxDepth = 16;

class TemplateReader {
 public:
  explicit TemplateReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  bool Word(WORD* value) {
    // at_ never passes the end, so the subtraction cannot wrap; memcpy allows for words at odd
    // addresses.
    if (bytes_.size() - at_ < 2) return false;
    std::memcpy(value, bytes_.data() + at_, 2);
    at_ += 2;
    return true;
  }
  bool Text(std::u16string* text) {
    text->clear();
    for (WORD c = 0;;) {
      if (!Word(&c)) return false;
      if (c == 0) return true;
      text->push_back(static_cast<char16_t>(c));
    }
  }
  bool Skip(std::size_t count) {
    if (bytes_.size() - at_ < count) return false;
    at_ += count;
    return true;
  }

 private:
  std::span<const std::byte> bytes_;
  std::size_t at_ = 0;
};

// Reads one level's items into `menu`; false when the template breaks off.
bool ReadLevel(TemplateReader& reader, HMENU menu, int depth) {
  if (depth > kMaxDepth) return false;
  for (;;) {
    WORD flags = 0;
    WORD id = 0;
    std::u16string text;
    if (!reader.Word(&flags)) return false;
    const bool popup = (flags & MF_POPUP) != 0;
    if (!popup && !reader.Word(&id)) return false;
    if (!reader.Text(&text)) return false;
    // MF_END and MF_HILITE are the same bit, so the end mark must not reach AppendMenu, where it
    // would be stored as a lit item.
    const UINT item_flags = flags & ~MF_END & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBREAK |
                                                MF_MENUBARBREAK | MF_HILITE | MF_DEFAULT);
    if (popup) {
      HMENU sub = NewMenu(true);
      if (!ReadLevel(reader, sub, depth + 1)) {
        // The popup is not attached to its parent yet, so freeing the parent would miss it.
        FreeMenu(sub);
        return false;
      }
      AppendMenu(menu, item_flags & ~MF_HILITE, reinterpret_cast<UINT_PTR>(sub), text.c_str());
    } else if (id == 0 && text.empty() && (flags & ~MF_END) == 0) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);  // a MENUITEM SEPARATOR
    } else {
      AppendMenu(menu, item_flags & ~MF_HILITE, id, text.c_str());
    }
    // Tested after a popup's contents were read: with File (popup, end) holding Open (end), Open's
    // mark ends the inner level and File's mark then ends the outer one.
    if (flags & MF_END) return true;
  }
}

}  // namespace

HMENU MenuFromTemplate(std::span<const std::byte> bytes) {
  TemplateReader reader(bytes);
  WORD version = 0;
  WORD header_size = 0;
  if (!reader.Word(&version) || !reader.Word(&header_size) || version != 0 || !reader.Skip(header_size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HMENU menu = NewMenu(false);
  if (!ReadLevel(reader, menu, 0)) {
    // Also frees the popups already attached.
    FreeMenu(menu);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return menu;
}

}  // namespace ce::menus

using namespace ce::menus;

extern "C" {

HMENU LoadMenu(HINSTANCE module, LPCWSTR name) {
  HRSRC found = FindResource(module, name, RT_MENU);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return nullptr;
  const DWORD size = SizeofResource(module, found);
  return MenuFromTemplate(std::span(static_cast<const std::byte*>(data), size));
}

}  // extern "C"
