// Dialogs from template bytes, for the calls that take a template or a resource name.
#pragma once

#include <cstdint>
#include <span>

#include "ce/dialog.h"

namespace ce::dialogs {

// The dialog, after WM_INITDIALOG; null when the template is broken or a control cannot be made.
HWND CreateDialogFromTemplate(HINSTANCE module, std::span<const std::uint8_t> bytes, HWND parent, DLGPROC proc,
                              LPARAM param, bool modal);

// A caller's template in memory as bytes the parser may read.
std::span<const std::uint8_t> TemplateBytes(LPCDLGTEMPLATE dialog);

}  // namespace ce::dialogs
