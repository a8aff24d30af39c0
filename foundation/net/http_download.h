// HTTP GET into an open file, one transfer at a time across the device's programs (the download
// mutex of network.h), each guarded by a watchdog that cuts it off when it holds the mutex too long.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include <windows.h>

// Called with the bytes written so far after each chunk; may be null.
using HttpProgress = void (*)(std::int32_t total);

// How long a transfer may hold the download mutex before its watchdog cuts it off.
inline constexpr DWORD kDownloadWatchdogMs = 10000;
// The largest chunk read and written at a time.
inline constexpr DWORD kDownloadChunk = 1023;

// Fetches `url` and appends the body to `file` (opened and closed by the caller). True only when
// the server answered with a success status and the whole body arrived and was written; an error
// page, a transfer cut short (by the server or the watchdog) or an empty body is a failure, and an
// unsuccessful status writes nothing. `bytes`, when given, receives the bytes written to the file.
// `accept_types` is a null-terminated list of media types, or null. `watchdog_ms` is for tests.
bool HttpGetToFile(std::u16string url, std::int32_t* bytes, FILE* file, LPCWSTR* accept_types,
                   HttpProgress progress, DWORD watchdog_ms = kDownloadWatchdogMs);

// The watchdog's thread procedure; `transfer` is the DownloadTransfer it guards.
DWORD DownloadWatchdog(LPVOID transfer);
