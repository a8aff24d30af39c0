/*
 * Maps a row number to its current text through an array of readers that the six family functions
 * fill once, on first use.
 */
#include "info/text/variables/variable_values.h"

#include <cassert>

namespace {

const VariableValueReaders& Readers() {
  static const VariableValueReaders readers = [] {
    VariableValueReaders all{};
    AddClockValues(all);
    AddSystemValues(all);
    AddMessagingValues(all);
    AddMediaValues(all);
    AddPimValues(all);
    AddWeatherValues(all);
    for (const VariableValueReader reader : all) assert(reader != nullptr);
    return all;
  }();
  return readers;
}

}  // namespace

std::u16string ReadVariableValue(int row, std::u16string_view parameter) {
  if (row < 0 || row >= kTextVariableCount) return {};
  const VariableValueReader reader = Readers()[static_cast<std::size_t>(row)];
  // Under NDEBUG the assert is gone, so an unfilled row gives empty text here.
  return reader ? reader(parameter) : std::u16string();
}
