/*
 * Shows the modal Yes/No box and returns true for IDYES alone, so every other result counts as No.
 */
#include "engine/settings/low_memory_prompt.h"

#include <windows.h>

#include "foundation/dialogs/framework/modal_message_box.h"

bool ShowLowMemoryPrompt() {
  return foundation::dialogs::ModalMessageBox(GetDesktopWindow(), kLowMemoryText, kLowMemoryCaption,
                                              MB_YESNO | MB_ICONQUESTION) == IDYES;
}
