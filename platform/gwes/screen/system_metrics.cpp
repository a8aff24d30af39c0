// GetSystemMetrics and SystemParametersInfo: sizes designed at 96 DPI, scaled to the screen's.
#include <array>
#include <cstring>

#include "ce/errors.h"
#include "gwes/screen/display_config.h"
#include "gwes/server/window_server.h"

namespace ce::gwes {
namespace {

struct Metric {
  int index;
  int at_96;  // pixels at 96 DPI
};

// Searched in order by GetSystemMetrics for an index that its switch does not answer; the values
// are scaled at each call.
constexpr std::array kScaledMetrics{
    Metric{SM_CXVSCROLL, 13},   Metric{SM_CYHSCROLL, 13},   Metric{SM_CYVSCROLL, 13},
    Metric{SM_CXHSCROLL, 13},   Metric{SM_CYCAPTION, 26},   Metric{SM_CXBORDER, 1},
    Metric{SM_CYBORDER, 1},     Metric{SM_CXDLGFRAME, 1},   Metric{SM_CYDLGFRAME, 1},
    Metric{SM_CYVTHUMB, 13},    Metric{SM_CXHTHUMB, 13},    Metric{SM_CXICON, 32},
    Metric{SM_CYICON, 32},      Metric{SM_CXCURSOR, 32},    Metric{SM_CYCURSOR, 32},
    Metric{SM_CYMENU, 26},      Metric{SM_CXSMICON, 16},    Metric{SM_CYSMICON, 16},
    Metric{SM_CXEDGE, 2},       Metric{SM_CYEDGE, 2},       Metric{SM_CXDOUBLECLK, 4},
    Metric{SM_CYDOUBLECLK, 4},  Metric{SM_CXICONSPACING, 75}, Metric{SM_CYICONSPACING, 75},
    Metric{SM_CXDRAG, 4},       Metric{SM_CYDRAG, 4},
};

}  // namespace
}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

// Screen sides are already real pixels and come back unscaled. Table entries are scaled, so
// SM_CYCAPTION at 192 DPI gives 26 * 192 / 96 = 52. An unknown index gives 0.
int GetSystemMetrics(int index) {
  const SIZE screen = Server().ScreenSize();
  switch (index) {
    case SM_CXSCREEN: return screen.cx;
    case SM_CYSCREEN: return screen.cy;
    case SM_CXFULLSCREEN: {
      const RECT work = WorkArea();
      return work.right - work.left;
    }
    // The height between the two bars: 640 rows at 192 DPI leave 640 - 52 - 52 = 536.
    case SM_CYFULLSCREEN: {
      const RECT work = WorkArea();
      return work.bottom - work.top;
    }
    case SM_CMONITORS: return 1;
    case SM_DEBUG: return 0;
    default: break;
  }
  for (const Metric& m : kScaledMetrics)
    if (m.index == index) return ScaleForDpi(m.at_96);
  return 0;
}

// Answers the work area query alone; another action or a null pointer ends in
// ERROR_INVALID_PARAMETER.
BOOL SystemParametersInfo(UINT action, UINT, PVOID data, UINT) {
  switch (action) {
    case SPI_GETWORKAREA: {
      if (!data) break;
      const RECT work = WorkArea();
      // The pointer is untyped, so the caller must supply room for a whole RECT.
      std::memcpy(data, &work, sizeof work);
      return TRUE;
    }
    default: break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

}  // extern "C"
