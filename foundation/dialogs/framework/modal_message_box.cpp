/*
 * Wraps MessageBox in a ModalLoop, after a Closing test so that a refused box is never counted.
 */
#include "foundation/dialogs/framework/modal_message_box.h"

#include "foundation/dialogs/framework/modal_loop.h"

namespace foundation::dialogs {

int ModalMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT flags) {
  if (ModalLoop::Closing()) return IDCANCEL;
  const ModalLoop loop;
  return MessageBox(owner, text, caption, flags);
}

}  // namespace foundation::dialogs
