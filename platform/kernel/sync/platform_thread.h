// The platform's own threads (the device server connection's, the registry notifier, the sound
// player's, ...) start on first use and outlive whoever used them first. Each names itself with
// a "ce:" prefix, which /proc/self/task/<tid>/comm shows, so that a host counting a library's
// threads (the services host) can leave them out.
#pragma once

#include <string_view>

namespace ce {

inline constexpr std::string_view kPlatformThreadPrefix = "ce:";

// Names the calling thread "ce:<role>" (the kernel keeps 15 characters).
void NamePlatformThread(std::string_view role);

// Whether a thread name (as comm shows it, with or without its newline) is a platform thread's.
bool IsPlatformThreadName(std::string_view name);

// A new thread starts with the name of the thread that started it: one that CreateThread starts
// for a program (from a registry callback, say) takes the program's name instead of a platform
// thread's.
void LeavePlatformThreadName();

}  // namespace ce
