// Modal dialogs: the owner is disabled while the dialog's own message loop runs; EndDialog ends
// the loop, which may be nested inside another dialog's.
#include "ce/errors.h"
#include "ce/sync.h"
#include "dialogs/dialog_create.h"
#include "dialogs/dialog_state.h"
#include "resources/module_resources.h"

namespace ce::dialogs {
namespace {

// The owner is enabled again and, when the dialog has the keys, takes them before the dialog
// leaves the screen: hidden first, the dialog would hand them to another program's window for a
// moment, and that program would keep them.
void ReturnToOwner(DialogState& state, HWND dialog) {
  const HWND owner = state.disabled_owner;
  state.disabled_owner = nullptr;
  if (!owner || !IsWindow(owner)) return;
  EnableWindow(owner, TRUE);
  if (GetActiveWindow() == dialog) SetActiveWindow(owner);
}

INT_PTR RunModal(HINSTANCE module, std::span<const std::uint8_t> bytes, HWND parent, DLGPROC proc, LPARAM param) {
  // The owner of a dialog is a top-level window.
  HWND owner = parent;
  while (owner && (GetWindowLong(owner, GWL_STYLE) & WS_CHILD)) owner = GetParent(owner);
  const HWND dialog = CreateDialogFromTemplate(module, bytes, owner, proc, param, true);
  if (!dialog) return -1;
  const auto state = FindDialogState(dialog);
  if (owner && IsWindowEnabled(owner)) {
    state->disabled_owner = owner;
    EnableWindow(owner, FALSE);
  }
  if (!state->ended) {
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
  }
  MSG msg{};
  while (!state->ended && IsWindow(dialog)) {
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop sees it too
      break;
    }
    if (!IsDialogMessage(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  ReturnToOwner(*state, dialog);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  const INT_PTR result = state->ended ? state->result : -1;
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

}  // namespace
}  // namespace ce::dialogs

using namespace ce::dialogs;

extern "C" {

INT_PTR DialogBoxIndirectParam(HINSTANCE module, LPCDLGTEMPLATE dialog, HWND parent, DLGPROC proc, LPARAM param) {
  if (!dialog) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  return RunModal(module, TemplateBytes(dialog), parent, proc, param);
}

INT_PTR DialogBoxParam(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  const auto bytes = ce::resources::FindResourceBytes(module, name, RT_DIALOG);
  if (bytes.empty()) return -1;
  return RunModal(module, bytes, parent, proc, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  const auto state = FindDialogState(dialog);
  if (!state) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  state->ended = true;
  state->result = result;
  if (state->modal) {
    // Another thread may end the dialog; the window is then hidden by its own loop.
    if (GetWindowThreadProcessId(dialog, nullptr) == GetCurrentThreadId()) {
      ReturnToOwner(*state, dialog);
      ShowWindow(dialog, SW_HIDE);
    }
    PostMessage(dialog, WM_NULL, 0, 0);  // wakes the dialog's loop
  } else {
    DestroyWindow(dialog);
  }
  return TRUE;
}

}  // extern "C"
