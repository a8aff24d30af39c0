// The dialog manager's calls on one control of a dialog, by id.
#include <array>
#include <charconv>

#include "ce/controls.h"
#include "ce/errors.h"

namespace {

// Sets the error for a missing id in one place. CheckRadioButton calls GetDlgItem itself, so gaps
// in its range do not set it here.
HWND Item(HWND dialog, int id) {
  const HWND item = GetDlgItem(dialog, id);
  if (!item) SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return item;
}

}  // namespace

extern "C" {

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp) {
  const HWND item = Item(dialog, id);
  return item ? SendMessage(item, msg, wp, lp) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCWSTR text) {
  const HWND item = Item(dialog, id);
  return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPWSTR buffer, int count) {
  const HWND item = Item(dialog, id);
  if (!item) {
    if (buffer && count > 0) buffer[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowText(item, buffer, count));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
  // to_chars writes no terminator, but text is zeroed and longer than the digits: the longest
  // value, -2147483648, takes 11 of the 16 places.
  std::array<char, 16> digits{};
  const auto end = is_signed ? std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<int>(value)).ptr
                             : std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  std::array<WCHAR, 16> text{};
  std::copy(digits.data(), end, text.begin());
  return SetDlgItemText(dialog, id, text.data());
}

// Zero is both a valid number and the failure result, so translated tells them apart: it is FALSE
// from the start and turns TRUE only once the whole text has passed.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
  if (translated) *translated = FALSE;
  std::array<WCHAR, 32> text{};
  const HWND item = Item(dialog, id);
  if (!item) return 0;
  const int length = GetWindowText(item, text.data(), static_cast<int>(text.size()));
  int at = 0;
  while (at < length && text[at] == u' ') ++at;
  bool negative = false;
  if (is_signed && at < length && text[at] == u'-') {
    negative = true;
    ++at;
  }
  if (at >= length) return 0;
  unsigned long long value = 0;
  for (; at < length && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    value = value * 10 + (text[at] - u'0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is. The
    // signed limit lets 2147483648 through for the sake of -2147483648; without a minus it is
    // rejected below.
    if (value > (is_signed ? 0x80000000ull : 0xFFFFFFFFull)) return 0;
  }
  while (at < length && text[at] == u' ') ++at;
  // Anything left after the number and its trailing spaces, as in "12a", fails the whole text.
  if (at != length) return 0;
  if (is_signed && !negative && value > 0x7FFFFFFFull) return 0;
  if (translated) *translated = TRUE;
  return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  const HWND item = Item(dialog, id);
  if (!item) return FALSE;
  SendMessage(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  const HWND item = Item(dialog, id);
  return item ? static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
  // Ids with no control are skipped, and a check_id outside the range leaves the buttons found
  // unchecked.
  for (int id = first_id; id <= last_id; ++id) {
    if (const HWND item = GetDlgItem(dialog, id))
      SendMessage(item, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

}  // extern "C"
