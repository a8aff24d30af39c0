// Starting programs, documents, shortcuts and control-panel applets through the shell, as every
// launcher item, script command and the kernel do.
#pragma once

#include <optional>
#include <string_view>

// Waiting rule: a negative wait returns at once, 0 waits until the process ends, n > 0 waits at
// most n seconds. True when the start produced a process.
bool LaunchProgram(std::u16string_view command, std::optional<std::u16string_view> arguments, int wait);
// LaunchProgram with empty arguments counting as none.
bool RunProgram(std::u16string_view command, std::u16string_view arguments, int wait);
