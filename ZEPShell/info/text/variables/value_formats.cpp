/*
 * Turns numbers into UTF-16 text by widening ASCII digits, computes whole percentages, and reads
 * registry strings with a fallback.
 */
#include "info/text/variables/value_formats.h"

#include <cmath>
#include <cstdio>

#include "foundation/registry/registry.h"

std::u16string DecimalText(long long value) {
  const std::string narrow = std::to_string(value);
  return std::u16string(narrow.begin(), narrow.end());
}

std::u16string FixedText(double value, int decimals) {
  char text[64] = {};
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  const std::string narrow(text);
  return std::u16string(narrow.begin(), narrow.end());
}

long long PercentOf(double value, double whole) {
  // Written as a negation so that a NaN whole also gives 0.
  if (!(whole > 0)) return 0;
  const double percent = value / whole * 100.0;
  // Converting an infinite or NaN double to an integer is undefined, so an overflowing quotient
  // ends here.
  if (!std::isfinite(percent)) return 0;
  return static_cast<long long>(percent);
}

std::u16string ReadStateText(HKEY root, const char16_t* key, const char16_t* value, const std::u16string& fallback) {
  CRegistry registry;
  registry.root = root;
  std::u16string text;
  if (!registry.Open(key) || !registry.ReadString(value, text)) return fallback;
  return text;
}
