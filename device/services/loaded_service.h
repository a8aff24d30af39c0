// One running service: its library, its entry points and its device context. Calls into the
// service hold it; Stop waits for them, closes what is still open, calls Deinit, waits for the
// threads Init started and unloads the library.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "service_key.h"
#include "thread_census.h"
#include "windows.h"

namespace services_host {

class LoadedService {
 public:
  // Loads the library and runs Init; null with the error when that fails.
  static std::shared_ptr<LoadedService> Start(const ServiceKey& key, ThreadCensus& census, DWORD& error);
  ~LoadedService();
  LoadedService(const LoadedService&) = delete;
  LoadedService& operator=(const LoadedService&) = delete;

  // An open of the device: a token for the calls below, or nullopt with the error.
  std::optional<std::uint64_t> Open(DWORD access, DWORD share_mode, DWORD& error);
  // Prefix_IOControl; `returned` is bounded by the output's size.
  bool IoControl(std::uint64_t token, DWORD code, std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
                 DWORD& returned, DWORD& error);
  void Close(std::uint64_t token);

  void Stop();

 private:
  struct Entries {
    PFN_SERVICE_INIT init = nullptr;
    PFN_SERVICE_DEINIT deinit = nullptr;
    PFN_SERVICE_OPEN open = nullptr;
    PFN_SERVICE_CLOSE close = nullptr;
    PFN_SERVICE_IOCONTROL io_control = nullptr;
  };
  LoadedService(HMODULE library, const Entries& entries) : library_(library), entries_(entries) {}
  bool Enter();
  void Leave();

  HMODULE library_;
  const Entries entries_;
  DWORD_PTR device_context_ = 0;
  std::set<pid_t> threads_;

  std::mutex mutex_;
  std::condition_variable idle_;
  int calls_ = 0;
  bool stopping_ = false;
  std::uint64_t next_token_ = 1;
  std::map<std::uint64_t, DWORD_PTR> open_contexts_;
};

}  // namespace services_host
