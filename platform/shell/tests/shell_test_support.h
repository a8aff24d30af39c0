// What the shell windows' tests share: reading the composed screen back and a fixture that leaves
// no window behind.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "testing/input_injection.h"
#include "testing/screen_pixels.h"
#include "windows.h"

namespace ce::shell::testing {

using ce::testing::Pump;
using ce::testing::PumpUntil;
using ce::testing::SameColour;
using ce::testing::ScreenPixel;

void FillScreen(COLORREF colour);

// A plain top-level window that paints itself in one colour, with a title.
HWND MakeColourWindow(RECT rect, COLORREF colour, const char16_t* title);

class ShellWindowTest : public ::testing::Test {
 protected:
  void TearDown() override;
  // Windows the test made, destroyed after it.
  HWND Keep(HWND hwnd);

 private:
  std::vector<HWND> windows_;
};

}  // namespace ce::shell::testing
