// The screen's effects: black while the device is suspended, and moved a few pixels while the
// vibrator shakes it. They apply to the composed image, so every window (and every screenshot)
// shows them without knowing.
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "server_records.h"

namespace ce::gwes::device {

namespace {

constexpr std::uint16_t kBlack = 0x0000;

}  // namespace

void DeviceServer::SetScreenEffect(bool blank, POINT offset) {
  {
    std::lock_guard lock(input_mutex_);
    pending_effect_ = ScreenEffect{blank, offset};
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wake_.get(), &one, sizeof one);
}

void DeviceServer::TakeScreenEffect() {
  ScreenEffect wanted;
  {
    std::lock_guard lock(input_mutex_);
    wanted = pending_effect_;
  }
  if (wanted == effect_) return;
  effect_ = wanted;
  damage_.Union(screen_->Bounds());
}

void DeviceServer::ApplyScreenEffect() {
  Surface& screen = *screen_;
  if (effect_.blank) {
    screen.Fill(screen.Bounds(), kBlack);
    return;
  }
  const int dx = std::clamp(static_cast<int>(effect_.offset.x), -screen.width(), screen.width());
  const int dy = std::clamp(static_cast<int>(effect_.offset.y), -screen.height(), screen.height());
  if (dx == 0 && dy == 0) return;
  const int width = screen.width();
  const int height = screen.height();
  const int copy_width = width - std::abs(dx);
  // Rows move in the order that never reads a row already overwritten.
  const auto move_row = [&](int y) {
    std::uint16_t* row = screen.Row(y);
    const int source_y = y - dy;
    if (source_y < 0 || source_y >= height || copy_width <= 0) {
      std::fill(row, row + width, kBlack);
      return;
    }
    const std::uint16_t* source = screen.Row(source_y);
    std::memmove(row + std::max(dx, 0), source + std::max(-dx, 0), sizeof(std::uint16_t) * copy_width);
    if (dx > 0) std::fill(row, row + dx, kBlack);
    else std::fill(row + copy_width, row + width, kBlack);
  };
  if (dy > 0) {
    for (int y = height - 1; y >= 0; --y) move_row(y);
  } else {
    for (int y = 0; y < height; ++y) move_row(y);
  }
}

}  // namespace ce::gwes::device
