/*
 * Keeps GDI objects in one table of slots and hands out handles that stop working once their
 * object is removed. Insert fills a slot, Lookup shares ownership of what is in it, and Delete
 * either empties it or, while the object is selected, leaves that to the last Release. One mutex
 * guards the slots and the objects' selection counts, and objects are destroyed only after it is
 * let go.
 */
#include "gdi/gdi_object.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace ce::gdi {

// Slot i's handle is ((generation & 0x7F) << 24) | ((i + 1) << 2): never NULL, 32-bit like the
// device's, and distinct from small kernel handle values.
class ObjectTable {
 public:
  static ObjectTable& Get() {
    static ObjectTable* table = new ObjectTable;  // outlives static destructors that delete objects
    return *table;
  }

  HGDIOBJ Insert(std::shared_ptr<GdiObject> object, bool stock) {
    std::lock_guard lock(mutex_);
    std::size_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      // A full table gives a null handle, and the object is not kept.
      if (slots_.size() >= kMaxSlots) return nullptr;
      index = slots_.size();
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // Each reuse of a slot changes the generation, so old handles to it no longer match until the
    // 7-bit counter comes round after 128 uses. The first object in slot 0 gets generation 1 and
    // the handle 0x01000004.
    slot.generation = (slot.generation + 1) & 0x7F;
    object->stock_ = stock;
    object->handle_ = reinterpret_cast<HGDIOBJ>(
        static_cast<std::uintptr_t>((slot.generation << 24) | ((index + 1) << 2)));
    slot.object = std::move(object);
    return slot.object->handle_;
  }

  std::shared_ptr<GdiObject> Lookup(HGDIOBJ handle) {
    std::lock_guard lock(mutex_);
    Slot* slot = Find(handle);
    return slot ? slot->object : nullptr;
  }

  bool Delete(HGDIOBJ handle) {
    std::shared_ptr<GdiObject> doomed;
    {
      std::lock_guard lock(mutex_);
      Slot* slot = Find(handle);
      if (!slot) return false;
      GdiObject& object = *slot->object;
      // Deleting a stock object reports success but leaves it in place.
      if (object.stock_) return true;
      if (object.selections_ > 0) {
        // The handle keeps working until the selection count falls to zero, when Release removes
        // the object.
        object.delete_pending_ = true;
        return true;
      }
      // `doomed` lives outside the locked block, so the destructor runs unlocked. If it ran inside
      // and released a selection, it would wait on the mutex its own thread holds.
      doomed = Remove(handle);
    }
    return true;
  }

  void Acquire(GdiObject& object) {
    std::lock_guard lock(mutex_);
    ++object.selections_;
  }

  void Release(GdiObject& object) {
    // Declared before the lock so that it is destroyed after it: locals go in reverse order.
    std::shared_ptr<GdiObject> doomed;
    std::lock_guard lock(mutex_);
    if (--object.selections_ == 0 && object.delete_pending_) doomed = Remove(object.handle_);
  }

  bool IsStock(const GdiObject& object) {
    std::lock_guard lock(mutex_);
    return object.stock_;
  }

 private:
  // The largest slot number that still fits between the two low zero bits and the generation in
  // bit 24.
  static constexpr std::size_t kMaxSlots = (1u << 22) - 1;
  struct Slot {
    std::shared_ptr<GdiObject> object;
    std::uint32_t generation = 0;
  };

  // The caller must hold the mutex, and the pointer is good only while it does, since an insert
  // may move the slots. Null, misaligned, out-of-range and outdated handles all give null.
  Slot* Find(HGDIOBJ handle) {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    if ((value & 3) != 0 || value > 0xFFFFFFFFu) return nullptr;
    const std::size_t index = ((value & 0xFFFFFF) >> 2);
    if (index == 0 || index > slots_.size()) return nullptr;
    Slot& slot = slots_[index - 1];
    if (!slot.object || slot.generation != (value >> 24)) return nullptr;
    return &slot;
  }

  // Returns the object so that it is destroyed after the lock is let go (its destructor may
  // release selections of its own).
  std::shared_ptr<GdiObject> Remove(HGDIOBJ handle) {
    Slot* slot = Find(handle);
    if (!slot) return nullptr;
    std::shared_ptr<GdiObject> object = std::move(slot->object);
    slot->object.reset();
    // The slot's position goes on the free list and its generation stays, so the next Insert there
    // continues the count.
    free_.push_back(static_cast<std::size_t>(slot - slots_.data()));
    return object;
  }

  std::mutex mutex_;
  std::vector<Slot> slots_;
  std::vector<std::size_t> free_;
};

HGDIOBJ InsertObject(std::shared_ptr<GdiObject> object, bool stock) {
  return ObjectTable::Get().Insert(std::move(object), stock);
}
std::shared_ptr<GdiObject> LookupObject(HGDIOBJ handle) { return ObjectTable::Get().Lookup(handle); }
bool DeleteGdiObject(HGDIOBJ handle) { return ObjectTable::Get().Delete(handle); }
bool IsStockObject(const GdiObject& object) { return ObjectTable::Get().IsStock(object); }
void AcquireSelection(GdiObject& object) { ObjectTable::Get().Acquire(object); }
void ReleaseSelection(GdiObject& object) { ObjectTable::Get().Release(object); }

}  // namespace ce::gdi
