#include "pim/events/pim_watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <string_view>

#include "kernel/device/change_file.h"
#include "kernel/device/device_root.h"
#include "pim/events/pim_sessions.h"
#include "pim/store/pim_database.h"
#include "pimstore.h"
#include "windows.h"

namespace ce::pim {
namespace {

constexpr int kJournalBatch = 256;

UINT MessageFor(ChangeKind change, bool local) {
  switch (change) {
    case ChangeKind::kCreated: return local ? PIM_ITEM_CREATED_LOCAL : PIM_ITEM_CREATED_REMOTE;
    case ChangeKind::kDeleted: return local ? PIM_ITEM_DELETED_LOCAL : PIM_ITEM_DELETED_REMOTE;
    case ChangeKind::kChanged: return local ? PIM_ITEM_CHANGED_LOCAL : PIM_ITEM_CHANGED_REMOTE;
  }
  return 0;
}

void Tell(const JournalEntry& entry) {
  if (entry.oid == 0 || entry.kind == ItemKind::kContact) return;
  const bool local = entry.process == ::getpid();
  const ULONG wanted = local ? PIMFOLDERNOTIFICATION_LOCAL : PIMFOLDERNOTIFICATION_REMOTE;
  const bool calendar = entry.kind == ItemKind::kAppointment;
  for (const auto& session : PimSessions::Instance().Snapshot()) {
    if (entry.sequence <= session->since) continue;
    const ULONG mode = calendar ? session->calendar_mode.load() : session->task_mode.load();
    if (!(mode & wanted)) continue;
    PostMessage(session->window, MessageFor(entry.change, local), entry.oid,
                calendar ? olFolderCalendar : olFolderTasks);
  }
}

}  // namespace

std::unique_ptr<PimWatcher> PimWatcher::Start() {
  std::unique_ptr<PimWatcher> watcher(new PimWatcher);
  watcher->inotify_ = UniqueFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  watcher->stop_ = UniqueFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  if (!watcher->inotify_.valid() || !watcher->stop_.valid()) return nullptr;
  if (::inotify_add_watch(watcher->inotify_.get(), DeviceRunDir().c_str(), IN_MODIFY | IN_CREATE | IN_MOVED_TO) < 0)
    return nullptr;
  watcher->thread_ = std::thread(&PimWatcher::Run, watcher.get());
  return watcher;
}

PimWatcher::~PimWatcher() {
  if (!thread_.joinable()) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(stop_.get(), &one, sizeof(one));
  thread_.join();
}

void PimWatcher::Run() {
  // A connection of its own: the object model's calls go on meanwhile.
  auto db = PimDatabase::Open(DeviceRoot() / "pim.db");
  if (!db) return;
  std::int64_t read = db->LastJournalSequence();
  std::array<pollfd, 2> fds{{{inotify_.get(), POLLIN, 0}, {stop_.get(), POLLIN, 0}}};
  for (;;) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents & POLLIN) return;
    if (!(fds[0].revents & POLLIN) || !ChangeFileWritten(inotify_.get(), kPimChangeFileName)) continue;
    const std::int64_t before = read;
    for (;;) {
      const auto entries = db->ReadJournal(read, kJournalBatch);
      for (const auto& entry : entries) {
        Tell(entry);
        read = entry.sequence;
      }
      if (entries.size() < static_cast<std::size_t>(kJournalBatch)) break;
    }
    if (read == before) continue;
    // Say how far this process has read, so entries every session has seen can go.
    for (const auto& session : PimSessions::Instance().Snapshot()) {
      SessionRow row{static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(session->window)), ::getpid(),
                     session->calendar_mode, session->task_mode, read};
      db->PutSession(row);
    }
    db->TrimJournal();
  }
}

}  // namespace ce::pim
