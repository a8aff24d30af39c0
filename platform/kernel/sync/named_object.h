// The device's named kernel objects (events, mutexes, file mappings, message queues), kept in one
// table in shared memory, run/objects, so that every process of the device finds an object by its
// name. A slot records the object's kind, name, state cell and the processes that hold it (with
// handle counts); the slot is freed, and a backing file in run/ removed, when its last holder
// closes it or is found dead. Dead holders are noticed when their object's name is looked up or
// when the table is full.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ce/types.h"

namespace ce {

enum class NamedKind : std::uint32_t { kFree = 0, kEvent, kMutex, kMapping, kQueue };

// What a holder holds, counted apart (a queue's read and write ends).
enum class HolderRole : std::uint32_t { kHandle = 0, kReader = 0, kWriter = 1 };

inline constexpr std::size_t kNamedCellSize = 128;

// A process's counted reference to a slot; move-only, released on destruction.
class NamedObjectRef {
 public:
  NamedObjectRef() = default;
  NamedObjectRef(std::uint32_t slot, std::uint32_t generation, HolderRole role)
      : slot_(slot), generation_(generation), role_(role), held_(true) {}
  NamedObjectRef(NamedObjectRef&& other) noexcept { *this = std::move(other); }
  NamedObjectRef& operator=(NamedObjectRef&& other) noexcept;
  ~NamedObjectRef();

  explicit operator bool() const { return held_; }
  std::uint32_t wake_key() const { return slot_; }
  // The backing file of kinds that have one (mapping, queue).
  std::filesystem::path BackingFile(NamedKind kind) const;
  // Another reference to the same object from this process, in the given role.
  std::optional<NamedObjectRef> Duplicate(HolderRole role) const;
  // The object's name (empty for an object nobody can find).
  std::u16string Name() const;
  // Holders of the role that are still alive (dead ones are dropped on the way).
  std::uint32_t LiveHolders(HolderRole role) const;

  void* raw_cell() const;
  template <class Cell>
  Cell& cell() const {
    static_assert(sizeof(Cell) <= kNamedCellSize);
    return *static_cast<Cell*>(raw_cell());
  }

 private:
  void Release();

  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  HolderRole role_ = HolderRole::kHandle;
  bool held_ = false;
};

struct NamedOpenResult {
  NamedObjectRef reference;
  bool existed = false;
};

// Called once, under the table lock, to set up a new object's cell (zeroed before) and backing
// file; false abandons the creation.
using NamedCreate = bool (*)(void* cell, const std::filesystem::path& backing_file,
                             const void* context);

// Opens the object of this kind and name, or creates it when `create` is given. An empty name
// makes an object nobody else can find. Failures set the last error and return nothing:
// ERROR_INVALID_HANDLE for a name taken by another kind, ERROR_FILE_NOT_FOUND when the name is
// unknown and nothing is created, ERROR_FILENAME_EXCED_RANGE, ERROR_OUTOFMEMORY (table full).
std::optional<NamedOpenResult> OpenNamedObject(NamedKind kind, std::u16string_view name,
                                               HolderRole role, NamedCreate create,
                                               const void* context);

}  // namespace ce
