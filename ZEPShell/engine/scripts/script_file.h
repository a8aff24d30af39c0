// Script text files: one step a line, in the device's ANSI code page, lines ended by CR LF. A
// label is "Event:" and its name; a command is its keyword with the argument directly behind it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scripts/script_entry.h"

// Far beyond any script written by hand or by the editors; a larger file is not read.
inline constexpr std::size_t kMaxScriptFileBytes = 1024 * 1024;

// Replaces the script with the steps of the file; a missing or unreadable file leaves it empty,
// and so does one over kMaxScriptFileBytes, which is reported in the device log. Lines that match
// neither "Event:" nor a keyword are dropped.
void ReadScriptFile(const std::u16string& path, Script& script);

// Writes every step, making the folder and its missing parents first; a file that cannot be
// created is not written.
void WriteScriptFile(const std::u16string& path, const Script& script);

// Parses one line of a script file into a step; none when it matches nothing.
std::optional<ScriptEntry> ParseScriptLine(std::u16string_view line);

// Script text as ".script" files and theme files carry it: the device's ANSI code page.
std::string EncodeScriptText(std::u16string_view text);
