// The text of a WM_COPYDATA record another process sent: read within its byte count, so a record
// without a terminator, or one that claims less than it holds, never leads the read astray.
#pragma once

#include <string>

#include <windows.h>

// The UTF-16 text up to the first terminator within cbData bytes (an odd last byte is not part of
// the text); empty when the record has no data.
std::u16string ReadCopyDataText(const COPYDATASTRUCT* record);
