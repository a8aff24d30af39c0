// The key state table and the characters that keys type.
#pragma once

#include "ce/window.h"

namespace ce::gwes {

void SetKeyDown(BYTE vk, bool down);
bool IsKeyDown(BYTE vk);
// The character WM_KEYDOWN of this key types (with the shift state now), or 0.
WCHAR CharForKey(BYTE vk);

}  // namespace ce::gwes
