// Dialling a number through the phone library's make-call entry, reached by ordinal, with the call
// made at once: as the "Call:" command, the shortcut and the speed dial do.
#pragma once

#include <string>
#include <string_view>

// The number without a leading double quote and then without a trailing one; either may be
// missing, and a lone quote leaves nothing.
std::u16string StripNumberQuotes(std::u16string_view stored);

// Dials `number` as it is (an empty number still reaches the phone, which refuses it). The
// library stays loaded once found: its call screen runs on after the call returns. False when the
// library or its entry is missing or the phone refuses the call.
bool MakePhoneCall(const std::u16string& number);

// Dials the stored number without its quotes. False, and nothing dialled, when the number is empty
// once unquoted, or as MakePhoneCall.
bool DialNumber(std::u16string_view stored);
