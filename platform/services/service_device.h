// A service opened as a device ("TST0:"): its connection to the services host is the open
// handle, so the host closes the service's open context when the handle is closed or the
// process ends.
#pragma once

#include <mutex>

#include "kernel/files/io_object.h"
#include "kernel/core/unique_fd.h"

namespace ce::services {

class ServiceDevice : public IoObject {
 public:
  explicit ServiceDevice(UniqueFd connection) : connection_(std::move(connection)) {}
  ~ServiceDevice() override;

  bool Read(void* buffer, DWORD size, DWORD& done) override;
  bool Write(const void* data, DWORD size, DWORD& done) override;
  // Prefix_IOControl in the host; sets the last error and returns false on failure.
  bool IoControl(DWORD code, const void* in, DWORD in_size, void* out, DWORD out_size, DWORD& returned);

 private:
  std::mutex mutex_;  // one request at a time on the connection
  UniqueFd connection_;
};

}  // namespace ce::services
