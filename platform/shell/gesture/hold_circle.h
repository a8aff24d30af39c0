// The animated circle that shows a hold building up: dots appear round the press point one by
// one until the circle closes, and the window repaints the spot once the gesture is over.
#pragma once

#include "ce/window.h"

namespace ce::shell {

class HoldCircle {
 public:
  HoldCircle(HWND hwnd, POINT centre);
  ~HoldCircle();
  HoldCircle(const HoldCircle&) = delete;
  HoldCircle& operator=(const HoldCircle&) = delete;

  // Shows the dots for a fraction (0 to 1) of the hold.
  void Show(double fraction);

 private:
  RECT Area() const;

  HWND hwnd_;
  POINT centre_;
  int shown_ = 0;
};

}  // namespace ce::shell
