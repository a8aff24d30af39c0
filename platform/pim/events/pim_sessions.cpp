#include "pim/events/pim_sessions.h"

#include <algorithm>

namespace ce::pim {

PimSessions& PimSessions::Instance() {
  static auto* sessions = new PimSessions;  // applications may be released during static teardown
  return *sessions;
}

void PimSessions::Add(std::shared_ptr<PimSession> session) {
  if (!session->window) return;
  std::lock_guard lock(mutex_);
  sessions_.push_back(std::move(session));
}

void PimSessions::Remove(const std::shared_ptr<PimSession>& session) {
  std::lock_guard lock(mutex_);
  std::erase(sessions_, session);
}

std::vector<std::shared_ptr<PimSession>> PimSessions::Snapshot() {
  std::lock_guard lock(mutex_);
  return sessions_;
}

}  // namespace ce::pim
