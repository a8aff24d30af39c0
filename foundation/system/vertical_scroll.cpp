/*
 * Turns a scroll request into a new bar position and reports the positions before and after, so a
 * caller can move its content by the difference.
 */
#include "foundation/system/vertical_scroll.h"

std::optional<ScrollMove> ApplyVerticalScroll(HWND hwnd, WORD request, int line) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(hwnd, SB_VERT, &info)) return std::nullopt;
  const int before = info.nPos;
  int position = before;
  switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    // SB_THUMBPOSITION and SB_ENDSCROLL end here too, leaving the bar untouched.
    default: return std::nullopt;
  }
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
  // SetScrollInfo limits the position to the range, so it is read back: from 5, with a minimum of
  // 0, a line up of 20 asks for -15 and settles at 0.
  GetScrollInfo(hwnd, SB_VERT, &info);
  return ScrollMove{before, info.nPos};
}
