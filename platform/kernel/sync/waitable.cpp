#include "kernel/sync/waitable.h"

#include <chrono>
#include <mutex>

#include "ce/errors.h"
#include "ce/sync.h"
#include "kernel/sync/wake_words.h"

namespace ce {
namespace {

// Heap addresses share their low bits; a multiplicative hash spreads them over the channels.
std::uint32_t KeyOfAddress(const void* address) {
  const auto bits = reinterpret_cast<std::uintptr_t>(address) >> 4;
  return static_cast<std::uint32_t>((bits * 0x9E3779B97F4A7C15ull) >> 32);
}

bool HasDuplicates(std::span<Waitable* const> objects) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    for (std::size_t j = i + 1; j < objects.size(); ++j) {
      if (objects[i] == objects[j]) return true;
    }
  }
  return false;
}

DWORD ResultOf(Waitable::Acquire acquired, std::size_t index) {
  return (acquired == Waitable::Acquire::kAbandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) +
         static_cast<DWORD>(index);
}

DWORD TryAny(std::span<Waitable* const> objects) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto acquired = objects[i]->TryAcquire();
    if (acquired != Waitable::Acquire::kNotSignalled) return ResultOf(acquired, i);
  }
  return WAIT_TIMEOUT;
}

// Checks first, so a set that is not complete takes nothing; acquires only when every object is
// signalled, and gives back what it took if another thread won one of them in between. The
// process's wait-all attempts take turns, so two of them over the same objects cannot keep
// undoing each other.
DWORD TryAll(std::span<Waitable* const> objects) {
  static std::mutex turns;
  std::lock_guard turn(turns);
  for (Waitable* object : objects) {
    if (!object->IsSignalled()) return WAIT_TIMEOUT;
  }
  DWORD result = WAIT_OBJECT_0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto acquired = objects[i]->TryAcquire();
    if (acquired == Waitable::Acquire::kNotSignalled) {
      while (i-- > 0) objects[i]->Undo();
      return WAIT_TIMEOUT;
    }
    if (acquired == Waitable::Acquire::kAbandoned && result == WAIT_OBJECT_0)
      result = ResultOf(acquired, i);
  }
  return result;
}

}  // namespace

Waitable::Waitable() : wake_key_(KeyOfAddress(this)) {}

void Waitable::WakeWaiters() const { WakeKey(wake_key_); }

void WakeKey(std::uint32_t key) { BumpWakeChannel(WakeChannelOf(key)); }

DWORD WaitForWaitables(std::span<Waitable* const> objects, bool wait_all, DWORD timeout_ms) {
  if (objects.empty() || objects.size() > kMaxWaitObjects || (wait_all && HasDuplicates(objects))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::uint32_t channel = WakeChannelOf(objects.front()->wake_key());
  for (const Waitable* object : objects) {
    if (WakeChannelOf(object->wake_key()) != channel) channel = kAnyWakeChannel;
  }
  WakeWord& word = DeviceWakeWord(channel);
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    // Announce the sleep before reading the sequence and the states: a change made after the
    // read bumps the sequence, so the sleep below returns at once.
    word.sleepers.fetch_add(1, std::memory_order_seq_cst);
    const std::uint32_t seen = word.sequence.load(std::memory_order_seq_cst);
    const DWORD result = wait_all ? TryAll(objects) : TryAny(objects);
    DWORD sleep = INFINITE;
    if (result == WAIT_TIMEOUT && timeout_ms != INFINITE) {
      const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count();
      sleep = elapsed >= timeout_ms ? 0 : timeout_ms - static_cast<DWORD>(elapsed);
    }
    if (result != WAIT_TIMEOUT || sleep == 0) {
      word.sleepers.fetch_sub(1, std::memory_order_seq_cst);
      return result;
    }
    for (const Waitable* object : objects) {
      const DWORD recheck = object->RecheckAfter();
      if (recheck != 0 && recheck < sleep) sleep = recheck;
    }
    SleepOnWakeWord(word, seen, sleep);
    word.sleepers.fetch_sub(1, std::memory_order_seq_cst);
  }
}

}  // namespace ce
