// Looking for a kind of pixel in a part of a screenshot.
#pragma once

#include <functional>

#include "testing/e2e/headless_device.h"

namespace ce::testing::e2e {

// Whether any pixel of `r` in `shot` satisfies `ok`; pixels outside the image are CLR_INVALID.
bool AnyPixel(const Image& shot, const RECT& r, const std::function<bool(COLORREF)>& ok);

}  // namespace ce::testing::e2e
