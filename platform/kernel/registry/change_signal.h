// The device-wide "registry changed" signal. A process that committed a change writes one byte to
// <device>/run/registry.changes; the notification threads of every process watch that file with
// inotify. The write comes after the commit is visible, which the database's own files cannot
// promise a watcher (its last write to the WAL precedes the commit mark in shared memory).
#pragma once

#include <string_view>

namespace ce::registry {

inline constexpr std::string_view kChangeFileName = "registry.changes";

void SignalRegistryChange();

}  // namespace ce::registry
