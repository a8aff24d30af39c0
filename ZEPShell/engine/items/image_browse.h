// What the dialogs' image path rows browse with: the image filter and the name under which the
// file picker remembers the last folder of graphics.
#pragma once

#include <string_view>

inline constexpr std::u16string_view kImageFilter = u"Images|*.bmp;*.jpg;*.png;*.gif;*.tga;*.ico|All Files|*.*";
inline constexpr std::u16string_view kImageBrowseName = u"Graphics";
