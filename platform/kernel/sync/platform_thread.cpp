#include "kernel/sync/platform_thread.h"

#include <errno.h>
#include <pthread.h>

#include <algorithm>
#include <string>
#include <utility>

namespace ce {
namespace {

constexpr std::size_t kMaxName = 15;  // what the kernel keeps of a thread's name

void NameThread(std::string name) {
  name.resize(std::min(name.size(), kMaxName));
  ::pthread_setname_np(::pthread_self(), name.c_str());
}

}  // namespace

void NamePlatformThread(std::string_view role) {
  std::string name(kPlatformThreadPrefix);
  name += role;
  NameThread(std::move(name));
}

bool IsPlatformThreadName(std::string_view name) { return name.starts_with(kPlatformThreadPrefix); }

void LeavePlatformThreadName() {
  char name[kMaxName + 1] = {};
  if (::pthread_getname_np(::pthread_self(), name, sizeof name) == 0 && IsPlatformThreadName(name))
    NameThread(program_invocation_short_name);  // the name the process's first thread has
}

}  // namespace ce
