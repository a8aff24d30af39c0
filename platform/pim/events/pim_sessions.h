// The process's logons that have a window: the windows that hear of item changes. Each is also a
// row of the store's session table, which `cectl pim sessions` lists and which says how far each
// has read the journal. The first one starts the process's notification thread (pim_watcher.h),
// the last one gone stops it.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "pim/events/pim_session.h"

namespace ce::pim {

class PimWatcher;

class PimSessions {
 public:
  static PimSessions& Instance();

  // A session without a window is kept by its application alone and hears nothing.
  void Add(std::shared_ptr<PimSession> session);
  void Remove(const std::shared_ptr<PimSession>& session);
  // After a folder's notification mode changed.
  void ModesChanged(const PimSession& session);
  std::vector<std::shared_ptr<PimSession>> Snapshot();

 private:
  PimSessions() = default;

  std::mutex mutex_;
  std::vector<std::shared_ptr<PimSession>> sessions_;
  std::unique_ptr<PimWatcher> watcher_;
};

}  // namespace ce::pim
