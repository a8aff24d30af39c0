// What the shell windows' tests share: reading the composed screen back and a fixture that leaves
// no window behind.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "windows.h"

namespace ce::shell::testing {

// The screen holds RGB565, so a colour read back is within a few steps of the one painted.
bool Near(COLORREF actual, COLORREF expected);
COLORREF ScreenPixel(int x, int y);
void FillScreen(COLORREF colour);

void Pump();
bool PumpUntil(const std::function<bool()>& done);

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
