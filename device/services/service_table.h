// The host's running services by id, key name and device name ("TST0:", any case).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loaded_service.h"
#include "thread_census.h"

namespace services_host {

class ServiceTable {
 public:
  explicit ServiceTable(ThreadCensus& census) : census_(census) {}

  // The new service's id (never 0), or 0 with the error.
  std::uint32_t Activate(std::u16string_view key_name, DWORD& error);
  bool Deregister(std::uint32_t id, DWORD& error);

  struct Found {
    std::uint32_t id;
    std::u16string library;
    std::shared_ptr<LoadedService> service;
  };
  std::optional<Found> FindDevice(std::u16string_view device_name);
  bool Empty();

 private:
  struct Entry {
    std::uint32_t id;
    std::u16string key_name;
    std::u16string device_name;
    std::u16string library;
    std::shared_ptr<LoadedService> service;
  };

  ThreadCensus& census_;
  std::mutex activation_mutex_;  // one Init at a time, so the thread census is the service's alone
  std::mutex mutex_;
  std::vector<Entry> entries_;
  std::uint32_t next_id_ = 1;
};

}  // namespace services_host
