// The system's list, combo, scroll bar, trackbar and menu classes are there in every process
// from the moment the library is loaded, as on the device, and the window system places
// windows' own scroll bars through the hook set here.
#include "controls/combobox/combo_box.h"
#include "controls/listbox/list_box.h"
#include "controls/scrollbar/scroll_bar.h"
#include "controls/scrollbar/window_bars.h"
#include "controls/trackbar/trackbar.h"
#include "gwes/window/window_bars.h"
#include "menus/menu_window.h"

namespace ce::controls {
namespace {

bool RegisterListAndScrollClasses() {
  ce::gwes::SetBarLayoutHook(&LayoutWindowBars);
  const bool scroll = RegisterScrollBarClass();
  const bool list = RegisterListBoxClass();
  const bool combo = RegisterComboBoxClass();
  const bool trackbar = RegisterTrackbarClass();
  const bool menu = ce::menus::RegisterMenuWindowClass();
  return scroll && list && combo && trackbar && menu;
}

[[maybe_unused]] const bool g_registered = RegisterListAndScrollClasses();

}  // namespace
}  // namespace ce::controls
