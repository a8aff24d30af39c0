/*
 * Draws and runs a band of up to two keys along the bottom of the screen. CreateMenuBarWindow
 * turns the menu's first entries into SoftKey records in a BarState, which hangs on the window's
 * user data until WM_NCDESTROY deletes it together with the menu. MenuBarProc uses that state for
 * painting, for mouse presses and for the toolbar messages that read or change a key. A tap and an
 * outside call both end in PressSoftKey, which posts the key's command to the owner or opens its
 * popup.
 */
#include "shell/menubar/menu_bar.h"

#include <algorithm>
#include <memory>

#include "controls/look.h"
#include "gwes/screen/display_config.h"
#include "menus/menu.h"
#include "shell/gdi_owner.h"

namespace ce::shell {
namespace {

constexpr COLORREF kBarColour = RGB(0x31, 0x4A, 0x7B);
constexpr COLORREF kPressedColour = RGB(0x18, 0x29, 0x52);
constexpr COLORREF kTextColour = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kDisabledColour = RGB(0x94, 0xA5, 0xC6);
// Both the resting value of BarState::pressed and the failure answer of TB_GETBUTTONINFO, which
// callers see as -1.
constexpr int kNoKey = -1;

// Destroying the state destroys the menu, and with it the popups its keys point to, so a key's
// popup handle must not be used after the bar is gone.
struct BarState {
  HWND owner = nullptr;
  HMENU menu = nullptr;
  std::vector<SoftKey> keys;
  // The key drawn as held down, by the mouse or while its popup is open.
  int pressed = kNoKey;

  ~BarState() {
    if (menu) DestroyMenu(menu);
  }
};

BarState* StateOf(HWND bar) { return reinterpret_cast<BarState*>(GetWindowLongPtr(bar, GWLP_USERDATA)); }

// Separators do not use up a key: Done, separator, Menu, Help gives Done and Menu. A null menu or
// a failed snapshot gives no keys, hence an empty bar.
std::vector<SoftKey> KeysOf(HMENU menu) {
  std::vector<SoftKey> keys;
  if (!menu) return keys;
  const auto items = menus::SnapshotMenu(menu);
  if (!items) return keys;
  for (const menus::MenuItem& item : *items) {
    if (keys.size() == 2) break;
    if (item.IsSeparator()) continue;
    SoftKey key;
    key.command = static_cast<int>(item.id);
    key.text = item.text;
    key.popup = item.popup;
    key.state = item.IsEnabled() ? TBSTATE_ENABLED : 0;
    keys.push_back(std::move(key));
  }
  return keys;
}

// Splits at the same middle as KeyAt, so the drawn key is the one that is hit: at width 241 the
// left key covers x 0 to 119 and the right one 120 to 240.
RECT KeyRect(HWND bar, int index) {
  RECT client{};
  GetClientRect(bar, &client);
  const int middle = client.right / 2;
  return index == 0 ? RECT{0, 0, middle, client.bottom} : RECT{middle, 0, client.right, client.bottom};
}

int KeyAt(HWND bar, LPARAM lp) {
  RECT client{};
  GetClientRect(bar, &client);
  const int x = GET_X_LPARAM(lp);
  const int y = GET_Y_LPARAM(lp);
  // While the mouse is captured the point can lie outside the bar, even at negative coordinates; a
  // release there must count as no key.
  if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return kNoKey;
  return x < client.right / 2 ? 0 : 1;
}

void OnPaint(HWND bar) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(bar, &ps);
  RECT client{};
  GetClientRect(bar, &client);
  // The whole client area is filled because WM_ERASEBKGND erases nothing. A hidden key then shows
  // as bare bar.
  controls::FillSolid(dc, client, kBarColour);
  if (const BarState* state = StateOf(bar)) {
    const SelectedObject font(dc, controls::DialogFont());
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < state->keys.size(); ++i) {
      const SoftKey& key = state->keys[i];
      if (key.state & TBSTATE_HIDDEN) continue;
      RECT rect = KeyRect(bar, static_cast<int>(i));
      if (state->pressed == static_cast<int>(i)) controls::FillSolid(dc, rect, kPressedColour);
      SetTextColor(dc, (key.state & TBSTATE_ENABLED) ? kTextColour : kDisabledColour);
      DrawText(dc, key.text.c_str(), static_cast<int>(key.text.size()), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  EndPaint(bar, &ps);
}

void SetPressed(HWND bar, BarState& state, int index) {
  if (state.pressed == index) return;
  state.pressed = index;
  InvalidateRect(bar, nullptr, FALSE);
}

// The key that wParam names: its command, or its index with TBIF_BYINDEX.
int FindKey(const BarState& state, WPARAM wp, DWORD mask) {
  if (mask & TBIF_BYINDEX) return wp < state.keys.size() ? static_cast<int>(wp) : kNoKey;
  // When both keys carry the same command the left one is found.
  for (size_t i = 0; i < state.keys.size(); ++i) {
    if (state.keys[i].command == static_cast<int>(wp)) return static_cast<int>(i);
  }
  return kNoKey;
}

LRESULT GetButtonInfo(const BarState& state, WPARAM wp, TBBUTTONINFO* info) {
  if (!info) return kNoKey;
  const int index = FindKey(state, wp, info->dwMask);
  if (index == kNoKey) return kNoKey;
  const SoftKey& key = state.keys[static_cast<size_t>(index)];
  if (info->dwMask & TBIF_COMMAND) info->idCommand = key.command;
  if (info->dwMask & TBIF_STATE) info->fsState = key.state;
  if (info->dwMask & TBIF_STYLE) info->fsStyle = 0;
  if (info->dwMask & TBIF_IMAGE) info->iImage = -1;
  if ((info->dwMask & TBIF_TEXT) && info->pszText && info->cchText > 0) {
    // One place is kept for the terminator: with cchText 4, "Finished" is cut to "Fin".
    const size_t count = std::min(key.text.size(), static_cast<size_t>(info->cchText - 1));
    std::copy_n(key.text.data(), count, info->pszText);
    info->pszText[count] = u'\0';
  }
  return index;
}

LRESULT SetButtonInfo(HWND bar, BarState& state, WPARAM wp, const TBBUTTONINFO* info) {
  if (!info) return FALSE;
  const int index = FindKey(state, wp, info->dwMask);
  if (index == kNoKey) return FALSE;
  SoftKey& key = state.keys[static_cast<size_t>(index)];
  // The lookup above used the old command; from here on the key answers to the new one.
  if (info->dwMask & TBIF_COMMAND) key.command = info->idCommand;
  if (info->dwMask & TBIF_STATE) key.state = info->fsState;
  if ((info->dwMask & TBIF_TEXT) && info->pszText) key.text = info->pszText;
  InvalidateRect(bar, nullptr, FALSE);
  return TRUE;
}

LRESULT CALLBACK MenuBarProc(HWND bar, UINT msg, WPARAM wp, LPARAM lp) {
  BarState* state = StateOf(bar);
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      OnPaint(bar);
      return 0;
    case WM_LBUTTONDOWN:
      if (state && KeyAt(bar, lp) != kNoKey) {
        SetCapture(bar);
        SetPressed(bar, *state, KeyAt(bar, lp));
      }
      return 0;
    case WM_LBUTTONUP:
      if (state && state->pressed != kNoKey) {
        const int index = state->pressed;
        // The capture goes before the press, since PressSoftKey may open a popup that needs the
        // mouse itself. The index was saved because SetPressed clears it, and a release away from
        // that key cancels the press.
        if (GetCapture() == bar) ReleaseCapture();
        SetPressed(bar, *state, kNoKey);
        if (KeyAt(bar, lp) == index) PressSoftKey(bar, index);
      }
      return 0;
    case WM_SETTINGCHANGE:
      // After a rotation the bar moves to the new bottom edge and takes the new width.
      SetWindowPos(bar, nullptr, 0, GetSystemMetrics(SM_CYSCREEN) - MenuBarHeight(), GetSystemMetrics(SM_CXSCREEN),
                   MenuBarHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    case TB_GETBUTTONINFO:
      return state ? GetButtonInfo(*state, wp, reinterpret_cast<TBBUTTONINFO*>(lp)) : kNoKey;
    case TB_SETBUTTONINFO:
      return state ? SetButtonInfo(bar, *state, wp, reinterpret_cast<const TBBUTTONINFO*>(lp)) : FALSE;
    case WM_NCDESTROY:
      // Cleared before the delete, so that a later StateOf gives null and not a freed pointer.
      SetWindowLongPtr(bar, GWLP_USERDATA, 0);
      delete state;
      return DefWindowProc(bar, msg, wp, lp);
    default:
      return DefWindowProc(bar, msg, wp, lp);
  }
}

bool RegisterMenuBarClass() {
  // The class is registered on the first call alone, and a failure is remembered too.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = MenuBarProc;
    wc.lpszClassName = kMenuBarClass;
    return RegisterClass(&wc) != 0;
  }();
  return registered;
}

}  // namespace

int MenuBarHeight() { return gwes::ScaleForDpi(kMenuBarHeightAt96); }

HWND CreateMenuBarWindow(HWND owner, HMENU menu, bool hidden) {
  auto state = std::make_unique<BarState>();
  state->owner = owner;
  state->menu = menu;
  state->keys = KeysOf(menu);
  if (!RegisterMenuBarClass()) return nullptr;
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = MenuBarHeight();
  const int top = GetSystemMetrics(SM_CYSCREEN) - height;
  HWND bar = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kMenuBarClass, u"", WS_POPUP, 0, top, width, height,
                            owner, nullptr, nullptr, nullptr);
  if (!bar) return nullptr;
  // The window owns the state from here. It is shown only afterwards, so that its first visible
  // paint finds the keys.
  SetWindowLongPtr(bar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
  if (!hidden) SetWindowPos(bar, HWND_TOPMOST, 0, top, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  return bar;
}

void PressSoftKey(HWND bar, int index) {
  BarState* state = StateOf(bar);
  // KeyAt answers 0 or 1 even on a bar with fewer keys, so this check is what makes a tap on an
  // empty bar do nothing.
  if (!state || index < 0 || static_cast<size_t>(index) >= state->keys.size()) return;
  const SoftKey key = state->keys[static_cast<size_t>(index)];
  if (!(key.state & TBSTATE_ENABLED) || (key.state & TBSTATE_HIDDEN)) return;
  if (!key.popup) {
    PostMessage(state->owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(key.command), 0), 0);
    return;
  }
  RECT window{};
  GetWindowRect(bar, &window);
  const RECT rect = KeyRect(bar, index);
  const UINT align = index == 0 ? TPM_LEFTALIGN : TPM_RIGHTALIGN;
  // The left key's popup starts at the bar's left edge and the right key's ends at its right edge,
  // so both open inwards, with their bottom on the bar's top.
  const int x = window.left + (index == 0 ? rect.left : rect.right);
  SetPressed(bar, *state, index);
  TrackPopupMenu(key.popup, align | TPM_BOTTOMALIGN, x, window.top, 0, state->owner, nullptr);
  // The owner can destroy the bar while the popup is open, which also deletes state, so state is
  // touched only if the window still exists.
  if (IsWindow(bar)) SetPressed(bar, *state, kNoKey);
}

}  // namespace ce::shell
