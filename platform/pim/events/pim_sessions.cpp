#include "pim/events/pim_sessions.h"

#include <unistd.h>

#include <algorithm>

#include "pim/events/pim_watcher.h"
#include "pim/store/process_pim_store.h"

namespace ce::pim {
namespace {

DWORD WindowValue(const PimSession& session) {
  return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(session.window));
}

void PutRow(const PimSession& session, bool read_now) {
  WithPimStore([&](PimDatabase& db) {
    SessionRow row;
    row.window = WindowValue(session);
    row.process = ::getpid();
    row.calendar_mode = session.calendar_mode;
    row.task_mode = session.task_mode;
    row.last_read = read_now ? db.LastJournalSequence() : session.since;
    return db.PutSession(row);
  });
}

}  // namespace

PimSessions& PimSessions::Instance() {
  static auto* sessions = new PimSessions;  // applications may be released during static teardown
  return *sessions;
}

void PimSessions::Add(std::shared_ptr<PimSession> session) {
  if (!session->window) return;
  session->since = WithPimStore([](PimDatabase& db) { return db.LastJournalSequence(); }).value_or(0);
  PutRow(*session, false);
  std::lock_guard lock(mutex_);
  sessions_.push_back(std::move(session));
  if (!watcher_) watcher_ = PimWatcher::Start();
}

void PimSessions::Remove(const std::shared_ptr<PimSession>& session) {
  if (!session->window) return;
  std::unique_ptr<PimWatcher> stopping;
  {
    std::lock_guard lock(mutex_);
    std::erase(sessions_, session);
    if (sessions_.empty()) stopping = std::move(watcher_);
  }
  stopping.reset();  // joins the thread, outside the lock it takes
  const DWORD window = WindowValue(*session);
  WithPimStore([&](PimDatabase& db) {
    db.RemoveSession(window);
    db.TrimJournal();
    return true;
  });
}

void PimSessions::ModesChanged(const PimSession& session) {
  if (session.window) PutRow(session, true);
}

std::vector<std::shared_ptr<PimSession>> PimSessions::Snapshot() {
  std::lock_guard lock(mutex_);
  return sessions_;
}

}  // namespace ce::pim
