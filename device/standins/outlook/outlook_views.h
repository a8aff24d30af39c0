// Pocket Outlook's windows for its front ends: what "calendar.exe", "tasks.exe" or "addrbook.exe"
// were started with (display_command.h) opens the view of a stored item, the editor of a new one,
// "Item not found", or, with nothing, the stand-in's plain window.
#pragma once

#include <string_view>

#include "outlook/outlook_session.h"
#include "standin_programs.h"
#include "windows.h"

namespace standins {

// False when no window could be opened. The windows use `session` while they are open.
bool OpenOutlookView(HINSTANCE instance, const Program& front_end, std::u16string_view arguments,
                     OutlookSession& session);

}  // namespace standins
