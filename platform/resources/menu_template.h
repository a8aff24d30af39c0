// The standard menu template (RT_MENU) as a tree, for the menu code that builds HMENUs from it:
// a header of two words (version 0, header size 0), then items; each has flags, a command id
// unless it opens a submenu, and its text; MF_END marks the last item of each level.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ce/types.h"

namespace ce::resources {

inline constexpr WORD kMenuFlagGrayed = 0x0001;
inline constexpr WORD kMenuFlagDisabled = 0x0002;
inline constexpr WORD kMenuFlagChecked = 0x0008;
inline constexpr WORD kMenuFlagPopup = 0x0010;
inline constexpr WORD kMenuFlagMenuBarBreak = 0x0020;
inline constexpr WORD kMenuFlagMenuBreak = 0x0040;
inline constexpr WORD kMenuFlagEnd = 0x0080;

struct MenuTemplateItem {
  WORD flags = 0;  // as stored, MF_END cleared
  WORD id = 0;     // 0 for a popup, and for a separator
  std::u16string text;
  std::vector<MenuTemplateItem> children;  // a popup's items

  bool IsPopup() const { return (flags & kMenuFlagPopup) != 0; }
  bool IsSeparator() const { return !IsPopup() && id == 0 && text.empty(); }
};

// The top level's items; nullopt when the template is broken or nests deeper than menus go.
std::optional<std::vector<MenuTemplateItem>> ParseMenuTemplate(std::span<const std::uint8_t> bytes);

}  // namespace ce::resources
