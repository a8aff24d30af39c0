// The process's GDI objects (pens, brushes, fonts, bitmaps, regions, icons, DCs) and their handle
// table. A handle is a small tagged index with a generation, so a stale handle does not reach a new
// object. DeleteObject of an object selected into a DC is deferred: the call succeeds, the handle
// stays valid while the object is selected (in a DC or a SaveDC level), and the object goes away
// when the last selection ends.
#pragma once

#include <memory>

#include "ce/gdi.h"

namespace ce::gdi {

enum class ObjectKind { kPen = 1, kBrush = 2, kDc = 3, kFont = 6, kBitmap = 7, kRegion = 8, kIcon = 20 };

class GdiObject {
 public:
  explicit GdiObject(ObjectKind kind) : kind_(kind) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  ObjectKind kind() const { return kind_; }
  HGDIOBJ handle() const { return handle_; }

 private:
  friend class ObjectTable;
  ObjectKind kind_;
  HGDIOBJ handle_ = nullptr;
  int selections_ = 0;
  bool stock_ = false;
  bool delete_pending_ = false;
};

// Adds the object; NULL when the table is full. Stock objects are never deleted.
HGDIOBJ InsertObject(std::shared_ptr<GdiObject> object, bool stock = false);
std::shared_ptr<GdiObject> LookupObject(HGDIOBJ handle);
// Deletes (or, while selected, marks for deletion); false for a handle that is not open.
bool DeleteGdiObject(HGDIOBJ handle);
bool IsStockObject(const GdiObject& object);

template <class T>
std::shared_ptr<T> LookupAs(const void* handle) {
  return std::dynamic_pointer_cast<T>(LookupObject(const_cast<void*>(handle)));
}

// An object selected into a DC (or kept by one of its saved levels): while any selection holds it,
// DeleteObject only marks it.
template <class T>
class Selection {
 public:
  Selection() = default;
  explicit Selection(std::shared_ptr<T> object) : object_(std::move(object)) { Acquire(); }
  Selection(const Selection& other) : object_(other.object_) { Acquire(); }
  Selection& operator=(const Selection& other) {
    if (this != &other) {
      Release();
      object_ = other.object_;
      Acquire();
    }
    return *this;
  }
  ~Selection() { Release(); }

  T* get() const { return object_.get(); }
  T* operator->() const { return object_.get(); }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  const std::shared_ptr<T>& shared() const { return object_; }
  HGDIOBJ handle() const { return object_ ? object_->handle() : nullptr; }

 private:
  void Acquire();
  void Release();
  std::shared_ptr<T> object_;
};

void AcquireSelection(GdiObject& object);
void ReleaseSelection(GdiObject& object);

template <class T>
void Selection<T>::Acquire() {
  if (object_) AcquireSelection(*object_);
}
template <class T>
void Selection<T>::Release() {
  if (object_) ReleaseSelection(*object_);
  object_.reset();
}

}  // namespace ce::gdi
