// The host's socket: one thread per connection. The host ends once no service runs and no
// connection is open (the next ActivateService starts it again), so an idle device keeps no host.
#pragma once

#include <filesystem>
#include <mutex>

#include "kernel/core/unique_fd.h"
#include "service_table.h"
#include "thread_census.h"

namespace services_host {

class HostServer {
 public:
  // Takes the host's lock (waiting for an ending host to go), listens and tells starters.
  bool Listen();
  // Starts the boot services in their order (see boot_order.h), logging each to the device log;
  // the host is idle at once when none stays running.
  void StartBootServices();
  // Serves until the host is idle.
  void Run();

 private:
  void Serve(ce::UniqueFd connection);
  void ServeOpen(int fd, const std::shared_ptr<LoadedService>& service, std::uint64_t token);
  void ConnectionEnded();
  // With the mutex held: stops listening when no service runs and nobody is connected.
  void CloseIfIdle();

  ThreadCensus census_;
  ServiceTable table_{census_};
  ce::UniqueFd lock_;
  ce::UniqueFd listener_;
  std::filesystem::path socket_path_;
  std::mutex mutex_;
  int connections_ = 0;
  bool closing_ = false;
};

}  // namespace services_host
