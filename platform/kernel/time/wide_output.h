// Writes a result into a caller's character buffer the platform's way: with a buffer size of 0
// nothing is written and only the length is counted; the length returned includes the terminator.
#pragma once

#include <string_view>

#include "ce/errors.h"
#include "ce/types.h"

namespace ce {

class WideOutput {
 public:
  WideOutput(LPWSTR buffer, int capacity) : buffer_(buffer), capacity_(capacity) {}

  void Put(WCHAR c) {
    if (length_ < capacity_) buffer_[length_] = c;
    ++length_;
  }
  void Put(std::u16string_view text) {
    for (const WCHAR c : text) Put(c);
  }
  // Decimal, at least min_digits wide with leading zeros.
  void PutNumber(unsigned value, int min_digits) {
    WCHAR digits[10];
    int count = 0;
    do {
      digits[count++] = static_cast<WCHAR>(u'0' + value % 10);
      value /= 10;
    } while (value != 0 && count < 10);
    for (int i = count; i < min_digits; ++i) Put(u'0');
    while (count > 0) Put(digits[--count]);
  }

  int Length() const { return length_; }
  // Drops what was written after a mark taken with Length().
  void TruncateTo(int length) { length_ = length; }

  // The call's result: the length with the terminator, or 0 with ERROR_INSUFFICIENT_BUFFER.
  int Finish() {
    if (capacity_ == 0) return length_ + 1;
    if (length_ >= capacity_) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    buffer_[length_] = 0;
    return length_ + 1;
  }

 private:
  LPWSTR buffer_;
  int capacity_;
  int length_ = 0;
};

}  // namespace ce
