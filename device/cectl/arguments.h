// Reading cectl's arguments: numbers, key names, message names, registry paths and data. Each
// returns nullopt for text it does not take, so the command can say what was wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows.h"

namespace cectl {

// Decimal, or hexadecimal after "0x"; an optional leading '-'.
std::optional<long long> ParseInteger(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text, long long low, long long high);

// A count of bytes: decimal digits, optionally followed by K, M or G (binary: 1024, 1024², 1024³;
// any case, a "B" may follow); nullopt past 2^62 bytes.
std::optional<std::uint64_t> ParseByteSize(std::string_view text);

// The device's keys by name (rule of the platform: arrows are the d-pad, Enter the action,
// F1/F2 the soft keys, F3/F4 talk and end, PageUp/PageDown the volume), letters and digits.
std::optional<BYTE> ParseKeyName(std::string_view name);

// A message as a number or a WM_ name the table knows; nullopt for anything else (which the
// caller may then register as a message name).
std::optional<UINT> ParseMessageNumber(std::string_view text);

struct RegistryPath {
  HKEY root = nullptr;
  std::u16string sub_key;
};
// "HKCU\Software\X", "HKEY_CURRENT_USER\Software\X" (HKLM, HKCR, HKU likewise), or a root alone.
std::optional<RegistryPath> ParseRegistryPath(std::string_view text);

struct RegistryData {
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;
};
// TYPE is REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ (entries separated by "\0" written as two
// characters), REG_DWORD (a number) or REG_BINARY (hex digits, spaces allowed).
std::optional<RegistryData> ParseRegistryData(std::string_view type, std::string_view data);
// "REG_DWORD 5", "REG_SZ text", "REG_BINARY 0a1b", ... as `reg get` prints a value.
std::string FormatRegistryData(DWORD type, const BYTE* bytes, std::size_t size);

// "2026-12-17T08:30:00Z", "2026-12-17T08:30:00+02:00" or "2026-12-17T08:30:00" (UTC), seconds
// optional: the UTC time in 100 ns ticks since 1601.
std::optional<std::int64_t> ParseIsoTime(std::string_view text);

}  // namespace cectl
