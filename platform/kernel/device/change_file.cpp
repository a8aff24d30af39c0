/*
 * Drains an inotify descriptor and reports whether an event named the given file.
 */
#include "kernel/device/change_file.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace ce {

bool ChangeFileWritten(int inotify, std::string_view file_name) {
  alignas(inotify_event) char buffer[4096];
  bool written = false;
  for (;;) {
    const ssize_t length = ::read(inotify, buffer, sizeof(buffer));
    // The only way out: an empty non-blocking queue makes read return -1. A blocking descriptor
    // would wait here instead.
    if (length <= 0) return written;
    for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
      inotify_event event;
      std::memcpy(&event, buffer + offset, sizeof(event));
      const ssize_t name_offset = offset + static_cast<ssize_t>(sizeof(inotify_event));
      if (event.len > 0 && name_offset + static_cast<ssize_t>(event.len) <= length) {
        // The kernel pads names with NULs: "pim.changes" has 11 characters in a len of 16.
        const std::string_view name(buffer + name_offset, ::strnlen(buffer + name_offset, event.len));
        written = written || name == file_name;
      }
      offset = name_offset + event.len;
    }
  }
}

}  // namespace ce
