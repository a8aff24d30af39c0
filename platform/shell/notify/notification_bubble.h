// The bubble ("NotificationBubble"): the newest undismissed notification's title and text in a
// box above the menu bar, with a "Dismiss" button. A tap on the text tells the sink SHNN_ACTIVATE;
// the button, or the end of the notification's duration, SHNN_DISMISS.
#pragma once

#include <string>

#include "ce/window.h"

namespace ce::shell {

inline constexpr char16_t kBubbleClass[] = u"NotificationBubble";

// Shows the notification that is due (or hides the bubble when none is), on this thread.
void RefreshBubble();
HWND BubbleWindow();

// The text of notification HTML without its tags and with the common entities decoded.
std::u16string PlainText(std::u16string_view html);

}  // namespace ce::shell
