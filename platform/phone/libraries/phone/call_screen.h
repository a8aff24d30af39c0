// The phone stand-in's call screen: a full-screen window over everything showing the number
// being called, with an "End" button along the bottom. F4 (the end key) or a tap on "End" ends
// the call. It runs on a thread of its own in the calling process; one call at a time.
#pragma once

#include <string_view>

#include "ce/types.h"

namespace ce::phone {

inline constexpr char16_t kCallScreenClass[] = u"MorvixCallScreen";

// Starts the call: the phone's status says a call is up, the call log has it, and the screen
// shows once this returns. ERROR_SUCCESS, or ERROR_BUSY when a call is up already, or
// ERROR_OUTOFMEMORY when the screen cannot be made.
DWORD StartCall(std::u16string_view number);

}  // namespace ce::phone
