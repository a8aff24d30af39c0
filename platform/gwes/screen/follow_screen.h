// After the screen changed size (a rotation, here or in another process): this process's
// top-level windows that filled the old screen, or its whole width, take the new sides (they get
// WM_SIZE), and every top-level window gets WM_SETTINGCHANGE.
#pragma once

#include "ce/window.h"

namespace ce::gwes {

void FollowScreenResize(SIZE old_size, SIZE new_size);

}  // namespace ce::gwes
