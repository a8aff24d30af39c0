// What ActivateService and GetServiceHandle return: the host's id of a running service.
#pragma once

#include <cstdint>

#include "kernel/core/handle_table.h"

namespace ce::services {

class ServiceHandle : public KernelObject {
 public:
  explicit ServiceHandle(std::uint32_t id) : id_(id) {}
  std::uint32_t id() const { return id_; }

 private:
  const std::uint32_t id_;
};

}  // namespace ce::services
