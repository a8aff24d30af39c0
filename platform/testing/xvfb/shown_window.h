// The top-level window of a title as the X server shows it at each look. The renderer may make its
// window anew (the window found first can be replaced by another of the same title a moment later),
// so a test that keeps the first one it found would read or type into a window that has gone.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "testing/xvfb/x_display.h"

namespace ce::testing::xvfb {

class ShownWindow {
 public:
  ShownWindow(XClient& client, std::string title) : client_(client), title_(std::move(title)) {}

  // The window shown now; the last one found while none is; nothing before the first is found.
  std::optional<unsigned long> Now() {
    if (const auto now = client_.FindWindow(title_)) last_ = now;
    return last_;
  }

 private:
  XClient& client_;
  std::string title_;
  std::optional<unsigned long> last_;
};

}  // namespace ce::testing::xvfb
