#include "kernel/registry/notifier.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>

#include <array>
#include <atomic>
#include <string_view>
#include <vector>

#include "kernel/device/change_file.h"
#include "kernel/device/device_root.h"
#include "kernel/registry/change_signal.h"
#include "kernel/sync/platform_thread.h"
#include "kernel/registry/process_registry.h"
#include "kernel/core/unique_fd.h"

namespace ce::registry {
namespace {

thread_local bool t_on_notification_thread = false;

std::int64_t DataVersion(Database& db) {
  auto statement = db.Prepared(Query::kDataVersion);
  return statement.Step() == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : -1;
}

}  // namespace

// What one notification thread sleeps on; the thread and the notifier share it, so a thread that
// was told to stop keeps its descriptors until it has gone.
struct Notifier::Wakeup {
  // A copy: the thread may still run while the process's static objects are destroyed at exit.
  std::filesystem::path database;
  UniqueFd inotify;
  UniqueFd event;  // counts watches added (scan them at once) and the stop request
  std::atomic<bool> stop{false};

  void Signal() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(event.get(), &one, sizeof(one));
  }
};

Notifier& Notifier::Instance() {
  static auto* notifier = new Notifier;  // never destroyed: its thread may outlive static teardown
  return *notifier;
}

bool Notifier::StartThread() {
  auto wakeup = std::make_shared<Wakeup>();
  wakeup->database = DeviceRoot() / "registry.db";
  wakeup->inotify = UniqueFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  wakeup->event = UniqueFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  if (!wakeup->inotify.valid() || !wakeup->event.valid()) return false;
  if (::inotify_add_watch(wakeup->inotify.get(), DeviceRunDir().c_str(),
                          IN_MODIFY | IN_CREATE | IN_MOVED_TO) < 0)
    return false;
  wakeup_ = wakeup;
  thread_ = std::thread(&Notifier::Run, std::move(wakeup));
  return true;
}

HREGNOTIFY Notifier::Add(WatchSpec spec) {
  auto watch = std::make_shared<Watch>(std::move(spec));
  std::lock_guard lock(mutex_);
  // The thread watches the files before the first state is read, so no later write is missed.
  if (!wakeup_ && !StartThread()) return nullptr;
  const LONG read = WithStore([&](Store& store) {
    watch->last = ReadWatched(store, watch->spec);
    return ERROR_SUCCESS;
  });
  if (read != ERROR_SUCCESS) return nullptr;
  const ULONG_PTR value = next_handle_++;
  watch->handle = reinterpret_cast<HREGNOTIFY>(value);
  watches_.emplace(value, watch);
  wakeup_->Signal();
  return watch->handle;
}

bool Notifier::Remove(HREGNOTIFY handle) {
  std::shared_ptr<Wakeup> stopping;
  std::thread thread;
  {
    std::lock_guard lock(mutex_);
    auto it = watches_.find(reinterpret_cast<ULONG_PTR>(handle));
    if (it == watches_.end()) return false;
    it->second->closed = true;
    watches_.erase(it);
    if (watches_.empty()) {
      stopping = std::move(wakeup_);
      thread = std::move(thread_);
    }
  }
  if (!t_on_notification_thread) std::lock_guard wait_for_callback(dispatch_mutex_);
  if (stopping) {
    stopping->stop = true;
    stopping->Signal();
    if (t_on_notification_thread)
      thread.detach();  // this very thread: it ends after the callback returns
    else
      thread.join();
  }
  return true;
}

void Notifier::Run(std::shared_ptr<Wakeup> wakeup) {
  NamePlatformThread("regnotify");
  t_on_notification_thread = true;
  auto db = Database::Open(wakeup->database);
  if (!db) return;
  Store store(*db);
  std::int64_t seen_version = DataVersion(*db);
  std::array<pollfd, 2> fds{{{wakeup->inotify.get(), POLLIN, 0}, {wakeup->event.get(), POLLIN, 0}}};
  while (!wakeup->stop) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bool rescan = false;
    if (fds[1].revents & POLLIN) {
      std::uint64_t count = 0;
      rescan = ::read(wakeup->event.get(), &count, sizeof(count)) == sizeof(count);
    }
    if (wakeup->stop) return;
    const bool written = (fds[0].revents & POLLIN) && ChangeFileWritten(wakeup->inotify.get(), kChangeFileName);
    if (!written && !rescan) continue;
    // The counter moves only with another connection's commit; a signal whose commit an earlier
    // scan already saw costs this one query.
    const std::int64_t version = DataVersion(*db);
    if (!rescan && version == seen_version) continue;
    seen_version = version;
    Instance().Scan(store);
  }
}

void Notifier::Scan(Store& store) {
  std::vector<std::shared_ptr<Watch>> watches;
  {
    std::lock_guard lock(mutex_);
    watches.reserve(watches_.size());
    for (const auto& [value, watch] : watches_) watches.push_back(watch);
  }
  std::lock_guard dispatching(dispatch_mutex_);
  for (const auto& watch : watches) {
    if (watch->closed) continue;
    auto now = ReadWatched(store, watch->spec);
    if (now == watch->last) continue;
    watch->last = std::move(now);
    if (watch->closed || !ConditionHolds(watch->spec.condition, watch->last)) continue;
    BYTE* data = nullptr;
    UINT size = 0;
    if (watch->last && watch->spec.value_name) {
      data = watch->last->data.data();
      size = static_cast<UINT>(watch->last->data.size());
    }
    watch->spec.callback(watch->handle, watch->spec.user_data, data, size);
  }
}

}  // namespace ce::registry
