// The process's logons that have a window: the windows that hear of item changes.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "pim/events/pim_session.h"

namespace ce::pim {

class PimSessions {
 public:
  static PimSessions& Instance();

  // A session without a window is kept by its application alone and hears nothing.
  void Add(std::shared_ptr<PimSession> session);
  void Remove(const std::shared_ptr<PimSession>& session);
  std::vector<std::shared_ptr<PimSession>> Snapshot();

 private:
  PimSessions() = default;

  std::mutex mutex_;
  std::vector<std::shared_ptr<PimSession>> sessions_;
};

}  // namespace ce::pim
