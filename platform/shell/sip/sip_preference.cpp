// The input-panel preference control ("SIPPREF") that a dialog places among its items: it watches
// its parent's edits and raises the input panel while one has the focus, lowering it after, and
// when the dialog goes while the panel is up for one of its edits.
#include "ce/shell_sip.h"
#include "shell/sip/input_panel.h"
#include "windows.h"

namespace ce::shell {
namespace {

constexpr char16_t kParentProcProp[] = u"ShellSipPreferenceProc";
constexpr char16_t kControlProp[] = u"ShellSipPreference";
constexpr char16_t kRaisedProp[] = u"ShellSipPreferenceRaised";
constexpr UINT kReconsider = WM_USER + 1;

bool IsEdit(HWND hwnd) {
  WCHAR name[16] = {};
  return hwnd && GetClassName(hwnd, name, 16) > 0 && _wcsicmp(name, u"Edit") == 0;
}

// The parent's procedure in front of its own: an edit's focus change is looked at once the focus
// has settled, so moving between two edits leaves the panel up.
LRESULT CALLBACK ParentHook(HWND parent, UINT msg, WPARAM wp, LPARAM lp) {
  const auto original = reinterpret_cast<WNDPROC>(GetProp(parent, kParentProcProp));
  if (msg == WM_COMMAND && (HIWORD(wp) == EN_SETFOCUS || HIWORD(wp) == EN_KILLFOCUS)) {
    if (HWND control = static_cast<HWND>(GetProp(parent, kControlProp))) PostMessage(control, kReconsider, 0, 0);
  }
  return original ? CallWindowProc(original, parent, msg, wp, lp) : DefWindowProc(parent, msg, wp, lp);
}

void Hook(HWND control) {
  HWND parent = GetParent(control);
  if (!parent || GetProp(parent, kParentProcProp)) return;
  const LONG_PTR original = GetWindowLongPtr(parent, GWLP_WNDPROC);
  SetProp(parent, kParentProcProp, reinterpret_cast<HANDLE>(original));
  SetProp(parent, kControlProp, control);
  SetWindowLongPtr(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ParentHook));
}

void Unhook(HWND control) {
  HWND parent = GetParent(control);
  if (!parent || GetProp(parent, kControlProp) != control) return;
  const auto original = reinterpret_cast<LONG_PTR>(RemoveProp(parent, kParentProcProp));
  RemoveProp(parent, kControlProp);
  if (original) SetWindowLongPtr(parent, GWLP_WNDPROC, original);
}

LRESULT CALLBACK SipPreferenceProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      Hook(hwnd);
      return 0;
    case kReconsider: {
      HWND focus = GetFocus();
      const bool editing = IsEdit(focus) && GetParent(focus) == GetParent(hwnd);
      SipShowIM(editing ? SIPF_ON : SIPF_OFF);
      if (editing) {
        SetProp(hwnd, kRaisedProp, hwnd);
      } else {
        RemoveProp(hwnd, kRaisedProp);
      }
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      // The edit that had the panel goes with the dialog, whose focus change comes too late.
      if (RemoveProp(hwnd, kRaisedProp)) SipShowIM(SIPF_OFF);
      Unhook(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

void RegisterSipPreferenceClass() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = SipPreferenceProc;
    wc.lpszClassName = kSipPreferenceClass;
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace ce::shell
