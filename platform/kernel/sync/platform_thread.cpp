#include "kernel/sync/platform_thread.h"

#include <pthread.h>

#include <algorithm>

#include <string>

namespace ce {

void NamePlatformThread(std::string_view role) {
  constexpr std::size_t kMaxName = 15;
  std::string name(kPlatformThreadPrefix);
  name += role;
  name.resize(std::min(name.size(), kMaxName));
  ::pthread_setname_np(::pthread_self(), name.c_str());
}

bool IsPlatformThreadName(std::string_view name) { return name.starts_with(kPlatformThreadPrefix); }

}  // namespace ce
