// Writes into a span while there is room and keeps counting past its end, so that a conversion
// or a formatter measures and fills in the same pass.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

namespace ce {

template <typename Unit>
class BoundedWriter {
 public:
  explicit BoundedWriter(std::span<Unit> target) : target_(target) {}

  void Put(Unit unit) {
    if (count_ < target_.size()) target_[count_] = unit;
    ++count_;
  }

  void Repeat(Unit unit, std::size_t times) {
    if (count_ < target_.size()) {
      const std::size_t room = std::min(times, target_.size() - count_);
      std::fill_n(target_.begin() + count_, room, unit);
    }
    count_ += times;
  }

  std::size_t count() const { return count_; }
  bool overflowed() const { return count_ > target_.size(); }

 private:
  std::span<Unit> target_;
  std::size_t count_ = 0;
};

}  // namespace ce
