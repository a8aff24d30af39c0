/*
 * Provides an IStream over a growing byte vector, and the calls that create one. The bytes and
 * their mutex sit in Storage, which a stream shares with its clones, while each stream has its own
 * position. Operations that touch the bytes or the position take that shared mutex, so a write
 * through one clone is seen by the others. A stream starts with one reference, owned by whoever
 * asked for it, and deletes itself when the last is released.
 */
#include "imaging/memory_stream.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace ce {
namespace {

// Streams in memory stay below what a ULONG read count and a 32-bit device can address.
constexpr std::uint64_t kMaxStreamSize = 0x7FFFFFFF;

// Held by shared_ptr, so the bytes outlive the stream that made them as long as a clone remains.
struct Storage {
  std::mutex mutex;
  std::vector<std::uint8_t> bytes;
};

class MemoryStream final : public IStream {
 public:
  explicit MemoryStream(std::shared_ptr<Storage> storage, std::uint64_t position = 0)
      : storage_(std::move(storage)), position_(position) {}

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_ISequentialStream) &&
        !IsEqualIID(riid, IID_IStream)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    // Kept in a local because references_ is gone once the object has deleted itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
    if (!buffer && count) return STG_E_INVALIDPOINTER;
    std::lock_guard guard(storage_->mutex);
    const auto& bytes = storage_->bytes;
    // A position at or past the end gives 0 bytes and S_OK, not an error; without the test the
    // unsigned subtraction would wrap there. ReadStream takes that zero count as the end.
    const std::uint64_t available = position_ < bytes.size() ? bytes.size() - position_ : 0;
    const auto n = static_cast<ULONG>(std::min<std::uint64_t>(count, available));
    if (n) std::memcpy(buffer, bytes.data() + position_, n);
    position_ += n;
    if (read) *read = n;
    return S_OK;
  }

  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override {
    if (written) *written = 0;
    if (!buffer && count) return STG_E_INVALIDPOINTER;
    std::lock_guard guard(storage_->mutex);
    auto& bytes = storage_->bytes;
    const std::uint64_t end = position_ + count;
    if (end > kMaxStreamSize) return STG_E_MEDIUMFULL;
    try {
      // Growing comes first, so a failed allocation leaves bytes and position as they were. With 4
      // bytes stored and the position at 10, writing 2 makes the size 12 and bytes 4 to 9 zero.
      if (end > bytes.size()) bytes.resize(static_cast<std::size_t>(end));
    } catch (const std::bad_alloc&) {
      return STG_E_MEDIUMFULL;
    }
    if (count) std::memcpy(bytes.data() + position_, buffer, count);
    position_ = end;
    if (written) *written = count;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* new_position) override {
    std::lock_guard guard(storage_->mutex);
    std::int64_t base = 0;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<std::int64_t>(position_); break;
      case STREAM_SEEK_END: base = static_cast<std::int64_t>(storage_->bytes.size()); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    // A position before the start is refused; one past the end is allowed (a write there fills
    // the gap with zeros).
    if ((move.QuadPart < 0 && -(move.QuadPart + 1) >= base) ||
        (move.QuadPart > 0 && static_cast<std::uint64_t>(move.QuadPart) > kMaxStreamSize))
      return STG_E_INVALIDFUNCTION;
    // With base 5, a move of -5 tests 4 >= 5 and lands on 0, while -6 tests 5 >= 5 and is refused.
    // Adding 1 before negating keeps the smallest 64-bit move from overflowing.
    position_ = static_cast<std::uint64_t>(base + move.QuadPart);
    if (new_position) new_position->QuadPart = position_;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER size) override {
    if (size.QuadPart > kMaxStreamSize) return STG_E_MEDIUMFULL;
    std::lock_guard guard(storage_->mutex);
    try {
      // Growth is filled with zeros. Positions are left alone, so after a shrink a stream may
      // stand past the end, where Read gives nothing.
      storage_->bytes.resize(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
      return STG_E_MEDIUMFULL;
    }
    return S_OK;
  }

  HRESULT CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override {
    if (!target) return STG_E_INVALIDPOINTER;
    // Copied out first so that copying a stream into a clone of itself cannot deadlock.
    std::vector<std::uint8_t> chunk;
    {
      std::lock_guard guard(storage_->mutex);
      const auto& bytes = storage_->bytes;
      const std::uint64_t available = position_ < bytes.size() ? bytes.size() - position_ : 0;
      // count may exceed what is left, so a huge value copies the rest of the stream.
      const std::uint64_t n = std::min(count.QuadPart, available);
      try {
        chunk.assign(bytes.begin() + static_cast<std::ptrdiff_t>(position_),
                     bytes.begin() + static_cast<std::ptrdiff_t>(position_ + n));
      } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
      }
      // The source moves on by what was copied out, even if the target then writes less; read and
      // written report the two counts separately.
      position_ += n;
    }
    ULONG done = 0;
    const HRESULT hr = target->Write(chunk.data(), static_cast<ULONG>(chunk.size()), &done);
    if (read) read->QuadPart = chunk.size();
    if (written) written->QuadPart = done;
    return hr;
  }

  // Writes go straight into the shared bytes, so there is nothing to commit, and Revert succeeds
  // without undoing anything.
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

  // The flag is ignored: the name field stays null with or without STATFLAG_NONAME, so a caller
  // has no name to free.
  HRESULT Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    std::lock_guard guard(storage_->mutex);
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = storage_->bytes.size();
    stat->grfMode = STGM_READWRITE;
    return S_OK;
  }

  HRESULT Clone(IStream** stream) override {
    if (!stream) return STG_E_INVALIDPOINTER;
    // The lock holds position_ steady while it is copied; afterwards the two positions move
    // independently.
    std::lock_guard guard(storage_->mutex);
    *stream = new (std::nothrow) MemoryStream(storage_, position_);
    return *stream ? S_OK : E_OUTOFMEMORY;
  }

 private:
  // Private, so a stream ends through Release and not by a caller's delete.
  ~MemoryStream() = default;

  std::atomic<ULONG> references_{1};
  std::shared_ptr<Storage> storage_;
  std::uint64_t position_;
};

}  // namespace

// Copies the contents, so the caller's buffer may go away afterwards. Returns null when memory
// runs out.
IStream* CreateMemoryStream(std::span<const std::uint8_t> contents) {
  try {
    auto storage = std::make_shared<Storage>();
    storage->bytes.assign(contents.begin(), contents.end());
    return new MemoryStream(std::move(storage));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace ce

extern "C" HRESULT CreateStreamOnHGlobal(HGLOBAL global, BOOL, LPSTREAM* stream) {
  if (!stream) return E_INVALIDARG;
  *stream = nullptr;
  // A null handle is the one accepted value: the stream keeps its own memory, and the BOOL has no
  // effect.
  if (global) return E_INVALIDARG;
  *stream = ce::CreateMemoryStream();
  return *stream ? S_OK : E_OUTOFMEMORY;
}
