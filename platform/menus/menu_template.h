// Reading a menu template (the MENU resource a resource compiler writes): a header of two words,
// then the items in order, each a flags word, a command word unless it opens a popup, and its
// text; a popup's items follow it; MF_END marks the last item of each level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "windows.h"

namespace ce::menus {

// Builds the menu (a menu bar's kind, whose items open popups); null when the template is cut
// short or malformed, with nothing left behind.
HMENU MenuFromTemplate(std::span<const std::byte> bytes);

}  // namespace ce::menus
