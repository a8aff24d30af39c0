// The values of the text variables, read from the device at each call: the clock, the state
// broker's registry values, the memory and storage figures, the battery, the sound settings, the
// PIM layer and the weather store. Nothing is cached between calls.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "info/text/variables/text_variable_table.h"

using VariableValueReader = std::u16string (*)(std::u16string_view parameter);
using VariableValueReaders = std::array<VariableValueReader, kTextVariableCount>;

// The value of the row now, for the parameter typed after its key.
std::u16string ReadVariableValue(int row, std::u16string_view parameter);

// Each family fills in the readers of its rows.
void AddClockValues(VariableValueReaders& readers);
void AddSystemValues(VariableValueReaders& readers);
void AddMessagingValues(VariableValueReaders& readers);
void AddMediaValues(VariableValueReaders& readers);
void AddPimValues(VariableValueReaders& readers);
void AddWeatherValues(VariableValueReaders& readers);
