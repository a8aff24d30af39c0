/*
 * Keeps a fixed table of named objects in a file mapped by each process that uses it.
 * OpenNamedObject finds or creates a slot and records the calling process as a holder; the
 * NamedObjectRef it returns gives that count back when released, and the last holder to leave
 * frees the slot. Slots are read and changed under the one table lock, except for the cells, whose
 * contents their users guard themselves. A reference carries the slot's generation, so one that
 * outlives its slot's use is recognised and ignored.
 */
#include "kernel/sync/named_object.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "ce/errors.h"
#include "kernel/device/device_root.h"
#include "kernel/sync/shared_lock.h"
#include "kernel/sync/thread_identity.h"

namespace ce {
namespace {

constexpr std::uint32_t kMagic = 0x544F4543;  // "CEOT"
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kSlots = 256;
constexpr std::uint32_t kHolders = 32;
constexpr std::size_t kMaxName = MAX_PATH - 1;

struct Holder {
  std::int32_t pid;
  // Indexed by HolderRole; kHandle and kReader share index 0, kWriter has index 1.
  std::uint32_t counts[2];
  std::uint32_t reserved;
  // Compared along with pid, so a new process that was given a dead holder's pid is not taken for
  // it.
  std::uint64_t start_time;
};

struct Slot {
  NamedKind kind;
  std::uint32_t generation;
  std::uint32_t name_length;
  std::uint32_t reserved;
  char16_t name[kMaxName];
  Holder holders[kHolders];
  // Laid out by the object's kind, for example as a MutexCell; cell<>() checks at compile time
  // that the type fits.
  alignas(64) unsigned char cell[kNamedCellSize];
};

struct Table {
  std::uint32_t magic;
  std::uint32_t version;
  std::uint32_t next_generation;
  std::uint32_t reserved;
  pthread_mutex_t lock;
  Slot slots[kSlots];
};

// Kinds with a file of their own in run/ (the file's name carries slot and generation, so a new
// object under a reused slot never opens an old one's file).
struct BackingKind {
  NamedKind kind;
  const char* prefix;
};
constexpr BackingKind kBackingKinds[] = {
    {NamedKind::kMapping, "mapping"},
    {NamedKind::kQueue, "msgqueue"},
};

// The first process to open the file sets it up; flock orders the processes doing so.
Table* MapTable() {
  const auto path = DeviceRunDir() / "objects";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  void* mapped = MAP_FAILED;
  if (::flock(fd, LOCK_EX) == 0) {
    struct stat info {};
    // A file of another size is cut or extended to fit. A new file reads as zeros, so its magic
    // does not match and the setup below runs.
    const bool sized =
        ::fstat(fd, &info) == 0 &&
        (info.st_size == static_cast<off_t>(sizeof(Table)) || ::ftruncate(fd, sizeof(Table)) == 0);
    if (sized) mapped = ::mmap(nullptr, sizeof(Table), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped != MAP_FAILED) {
      auto* table = static_cast<Table*>(mapped);
      if (table->magic != kMagic || table->version != kVersion) {
        std::memset(table, 0, sizeof(Table));
        InitSharedLock(table->lock);
        table->version = kVersion;
        // The magic goes in last, so a setup cut short before this point is done again by the next
        // process that opens the table.
        table->magic = kMagic;
      }
    }
    ::flock(fd, LOCK_UN);
  }
  ::close(fd);
  // The mapping stays valid after its descriptor is closed.
  return mapped == MAP_FAILED ? nullptr : static_cast<Table*>(mapped);
}

Table* TheTable() {
  // Runs once per process. A failure is kept too: later calls return null without trying again.
  static Table* const table = MapTable();
  return table;
}

std::filesystem::path BackingPath(NamedKind kind, std::uint32_t slot, std::uint32_t generation) {
  for (const auto& backing : kBackingKinds) {
    if (backing.kind == kind) {
      return DeviceRunDir() / (std::string(backing.prefix) + "-" + std::to_string(slot) + "-" +
                               std::to_string(generation));
    }
  }
  return {};
}

bool IsMe(const Holder& holder) {
  const auto& me = CurrentProcessIdentity();
  return holder.pid == me.pid && holder.start_time == me.start_time;
}

bool HolderAlive(const Holder& holder) {
  // A process is looked up as its first thread, whose thread id equals the pid.
  return IsMe(holder) || IsAlive(ThreadIdentity{holder.pid, holder.pid, holder.start_time});
}

void FreeSlot(Table& table, std::uint32_t index) {
  Slot& slot = table.slots[index];
  // The path is built from the kind and generation, so this has to come before the slot is
  // cleared.
  if (const auto backing = BackingPath(slot.kind, index, slot.generation); !backing.empty())
    ::unlink(backing.c_str());
  // Zeroing also sets the kind to kFree and the generation to 0, a value OpenNamedObject never
  // hands out, so old references stop matching.
  std::memset(&slot, 0, sizeof(Slot));
}

// Drops dead holders; frees the slot when none is left. True when the slot is still in use.
bool SweepSlot(Table& table, std::uint32_t index) {
  Slot& slot = table.slots[index];
  bool held = false;
  for (Holder& holder : slot.holders) {
    if (holder.pid == 0) continue;
    if (HolderAlive(holder)) {
      held = true;
    } else {
      holder = Holder{};
    }
  }
  if (!held) FreeSlot(table, index);
  return held;
}

// Each process has one entry per slot, with its handles counted inside: opening the same name
// twice as kHandle gives counts {2, 0}. Returns null when the process has no entry yet and all
// kHolders entries are taken.
Holder* AddHolder(Table& table, std::uint32_t index, HolderRole role) {
  Slot& slot = table.slots[index];
  Holder* mine = nullptr;
  for (Holder& holder : slot.holders) {
    if (holder.pid != 0 && IsMe(holder)) mine = &holder;
  }
  if (!mine) {
    auto free = std::find_if(std::begin(slot.holders), std::end(slot.holders),
                             [](const Holder& holder) { return holder.pid == 0; });
    if (free == std::end(slot.holders)) return nullptr;
    mine = &*free;
    *mine = Holder{CurrentProcessIdentity().pid, {0, 0}, 0, CurrentProcessIdentity().start_time};
  }
  ++mine->counts[static_cast<std::uint32_t>(role)];
  return mine;
}

// Sweeping checks every holder in the table, so it is left until no slot is free. If all 256 are
// in use and only slot 7 has nothing but dead holders, the first pass finds none, the sweep frees
// 7 and the second pass returns it.
std::optional<std::uint32_t> FindFree(Table& table) {
  for (int pass = 0; pass < 2; ++pass) {
    for (std::uint32_t i = 0; i < kSlots; ++i) {
      if (table.slots[i].kind == NamedKind::kFree) return i;
    }
    for (std::uint32_t i = 0; i < kSlots; ++i) SweepSlot(table, i);
  }
  return std::nullopt;
}

bool NameIs(const Slot& slot, std::u16string_view name) {
  return slot.name_length == name.size() && std::equal(name.begin(), name.end(), slot.name);
}

}  // namespace

NamedObjectRef& NamedObjectRef::operator=(NamedObjectRef&& other) noexcept {
  if (this != &other) {
    Release();
    slot_ = other.slot_;
    generation_ = other.generation_;
    role_ = other.role_;
    held_ = std::exchange(other.held_, false);
  }
  return *this;
}

NamedObjectRef::~NamedObjectRef() { Release(); }

void NamedObjectRef::Release() {
  // Clearing held_ first makes a second release, or that of a moved-from reference, do nothing.
  if (!std::exchange(held_, false)) return;
  Table& table = *TheTable();
  SharedLockGuard lock(table.lock);
  Slot& slot = table.slots[slot_];
  // The slot was freed since, and may now belong to another object whose counts must not be
  // touched.
  if (slot.generation != generation_) return;
  for (Holder& holder : slot.holders) {
    if (holder.pid == 0 || !IsMe(holder)) continue;
    auto& count = holder.counts[static_cast<std::uint32_t>(role_)];
    if (count > 0) --count;
    // The entry goes only when both roles are at zero, so closing a queue's reader keeps a process
    // that still has its writer.
    if (holder.counts[0] == 0 && holder.counts[1] == 0) holder = Holder{};
  }
  const bool held = std::any_of(std::begin(slot.holders), std::end(slot.holders),
                                [](const Holder& holder) { return holder.pid != 0; });
  if (!held) FreeSlot(table, slot_);
}

std::filesystem::path NamedObjectRef::BackingFile(NamedKind kind) const {
  return BackingPath(kind, slot_, generation_);
}

std::uint32_t NamedObjectRef::LiveHolders(HolderRole role) const {
  Table& table = *TheTable();
  SharedLockGuard lock(table.lock);
  const Slot& slot = table.slots[slot_];
  if (slot.generation != generation_) return 0;
  std::uint32_t live = 0;
  for (const Holder& holder : slot.holders) {
    // Counts processes rather than handles: one with three handles in this role adds 1.
    if (holder.pid != 0 && holder.counts[static_cast<std::uint32_t>(role)] > 0 &&
        HolderAlive(holder))
      ++live;
  }
  return live;
}

std::optional<NamedObjectRef> NamedObjectRef::Duplicate(HolderRole role) const {
  Table& table = *TheTable();
  SharedLockGuard lock(table.lock);
  if (!held_ || table.slots[slot_].generation != generation_ || !AddHolder(table, slot_, role)) {
    SetLastError(ERROR_OUTOFMEMORY);
    return std::nullopt;
  }
  return NamedObjectRef(slot_, generation_, role);
}

std::u16string NamedObjectRef::Name() const {
  Table& table = *TheTable();
  SharedLockGuard lock(table.lock);
  const Slot& slot = table.slots[slot_];
  if (!held_ || slot.generation != generation_) return {};
  // The stored name has no terminator, so its length decides; the limit keeps the copy inside the
  // array.
  return std::u16string(slot.name, std::min<std::size_t>(slot.name_length, kMaxName));
}

// Takes no lock: slots never move, so the address holds for as long as the table is mapped.
void* NamedObjectRef::raw_cell() const { return TheTable()->slots[slot_].cell; }

std::optional<NamedOpenResult> OpenNamedObject(NamedKind kind, std::u16string_view name,
                                               HolderRole role, NamedCreate create,
                                               const void* context) {
  if (name.size() > kMaxName) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return std::nullopt;
  }
  Table* table = TheTable();
  if (!table) {
    SetLastError(ERROR_OUTOFMEMORY);
    return std::nullopt;
  }
  SharedLockGuard lock(table->lock);
  if (!name.empty()) {
    for (std::uint32_t i = 0; i < kSlots; ++i) {
      Slot& slot = table->slots[i];
      // The sweep comes last, so only slots with this name pay for it. If it finds all holders
      // dead it frees the slot, and the search goes on to create a new object.
      if (slot.kind == NamedKind::kFree || !NameIs(slot, name) || !SweepSlot(*table, i)) continue;
      // Kinds share one set of names, so an event and a mutex cannot both have the same one.
      if (slot.kind != kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return std::nullopt;
      }
      if (!AddHolder(*table, i, role)) {
        SetLastError(ERROR_OUTOFMEMORY);
        return std::nullopt;
      }
      return NamedOpenResult{NamedObjectRef(i, slot.generation, role), true};
    }
  }
  if (!create) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return std::nullopt;
  }
  const auto index = FindFree(*table);
  if (!index) {
    SetLastError(ERROR_OUTOFMEMORY);
    return std::nullopt;
  }
  Slot& slot = table->slots[*index];
  std::memset(&slot, 0, sizeof(Slot));
  slot.generation = ++table->next_generation;
  // When the counter wraps round to 0 it is stepped once more, to 1, because 0 marks a cleared
  // slot.
  if (slot.generation == 0) slot.generation = ++table->next_generation;
  // The kind is still kFree here, so a process that dies inside create leaves a slot that counts
  // as free. No last error is set on failure; that is left to the callback.
  if (!create(slot.cell, BackingPath(kind, *index, slot.generation), context)) {
    std::memset(&slot, 0, sizeof(Slot));
    return std::nullopt;
  }
  slot.kind = kind;
  slot.name_length = static_cast<std::uint32_t>(name.size());
  std::copy(name.begin(), name.end(), slot.name);
  // Cannot run out of entries, as the slot was zeroed above.
  AddHolder(*table, *index, role);
  return NamedOpenResult{NamedObjectRef(*index, slot.generation, role), false};
}

}  // namespace ce
