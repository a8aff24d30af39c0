/*
 * Runs two background threads that turn device changes into system events. One wakes at a fixed
 * interval, samples the network and the two volumes, and dispatches an event for a sample that
 * differs from its cached value. The other sleeps on a message queue that receives power
 * notifications and on a stop event. Starting fills the caches before the poll thread exists;
 * stopping signals both threads, joins them and then releases the handles they used. One mutex
 * serialises starting and stopping, and the cached samples are atomics that can be read without
 * it.
 */
#include "engine/events/monitor_threads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <mmsystem.h>
#include <pm.h>
#include <windows.h>

#include "engine/events/power_state.h"
#include "engine/events/system_event_hub.h"
#include "foundation/handles/unique_handle.h"
#include "foundation/net/network.h"
#include "foundation/sound/sound_settings.h"

namespace {

inline constexpr auto kPollInterval = std::chrono::milliseconds(5000);
inline constexpr DWORD kPowerQueueMessages = 20;
inline constexpr DWORD kPowerQueueMessageBytes = 10000;
inline constexpr DWORD kPowerMessageBuffer = 44;
inline constexpr DWORD kMsgQueueNoPrecommit = 1;
inline constexpr DWORD kAllPowerNotifications = 0xFFFFFFFF;

struct EventTraits {
  using Handle = HANDLE;
  // CreateEvent reports failure with null, not with INVALID_HANDLE_VALUE.
  static HANDLE Invalid() { return nullptr; }
  static void Close(HANDLE event) { CloseHandle(event); }
};
struct QueueTraits {
  using Handle = HANDLE;
  static HANDLE Invalid() { return nullptr; }
  static void Close(HANDLE queue) { CloseMsgQueue(queue); }
};
struct PowerRequestTraits {
  using Handle = HANDLE;
  static HANDLE Invalid() { return nullptr; }
  static void Close(HANDLE request) { StopPowerNotifications(request); }
};

DWORD WaveOutVolume() {
  // Starts at 0 so that a failed call yields a defined value to compare.
  DWORD volume = 0;
  waveOutGetVolume(nullptr, &volume);
  return volume;
}

// The threads must be joined before this object is destroyed, since destroying a joinable
// std::thread terminates the program.
struct Monitors {
  std::mutex lock;  // starting and stopping
  std::atomic<bool> networkConnected{false};
  std::atomic<DWORD> systemVolume{0};
  std::atomic<DWORD> ringerVolume{0};

  std::mutex pollLock;
  std::condition_variable pollWake;
  bool pollRun = false;
  std::thread poll;

  foundation::UniqueHandle<QueueTraits> powerQueue;
  foundation::UniqueHandle<EventTraits> powerStop;
  foundation::UniqueHandle<PowerRequestTraits> powerRequest;
  std::thread power;
};

Monitors& TheMonitors() {
  static Monitors monitors;
  return monitors;
}

void PollLoop() {
  Monitors& monitors = TheMonitors();
  // The caches were primed just before the thread started: the first sample is due a turn later.
  std::unique_lock guard(monitors.pollLock);
  // wait_for returns the predicate's value: false after a full interval, which means poll, and
  // true once pollRun is cleared, which ends the loop.
  while (!monitors.pollWake.wait_for(guard, kPollInterval, [&] { return !monitors.pollRun; })) {
    // Released while polling, so that listeners run without the lock and StopMonitorThreads can
    // clear pollRun meanwhile.
    guard.unlock();
    PollDeviceState();
    guard.lock();
  }
}

void PowerLoop(HANDLE queue, HANDLE stop) {
  const HANDLE waits[] = {queue, stop};
  // The queue comes first in the array, so when both handles are signalled the waiting message is
  // handled before the stop. A stop or a failed wait returns another value and ends the loop.
  while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) {
    alignas(POWER_BROADCAST) BYTE buffer[kPowerMessageBuffer] = {};
    DWORD read = 0;
    DWORD flags = 0;
    if (!ReadMsgQueue(queue, buffer, sizeof buffer, &read, 0, &flags)) continue;
    RefreshPowerStatus();
    DispatchSystemEvent(kEventPowerStatus);
    // A message shorter than the header still refreshes the power status, but its Message and
    // Flags fields must not be read.
    if (read < POWER_BROADCAST_HEADER_BYTES) continue;
    const auto* broadcast = reinterpret_cast<const POWER_BROADCAST*>(buffer);
    if ((broadcast->Message & PBT_TRANSITION) && (broadcast->Flags & POWER_STATE_SUSPEND))
      DispatchSystemEvent(kEventSuspend);
  }
}

}  // namespace

void PollDeviceState() {
  Monitors& monitors = TheMonitors();
  const bool connected = IsNetworkConnected();
  const DWORD volume = WaveOutVolume();
  const DWORD ringer = GetRingerVolume();
  // exchange stores the new sample and returns the old one in a single step, so a change is
  // reported once even if two threads poll together. Going from false to true dispatches here; the
  // next poll gets true back and stays quiet.
  if (monitors.networkConnected.exchange(connected) != connected) DispatchSystemEvent(kEventNetworkConnection);
  if (monitors.systemVolume.exchange(volume) != volume) DispatchSystemEvent(kEventSystemVolume);
  if (monitors.ringerVolume.exchange(ringer) != ringer) DispatchSystemEvent(kEventRingerVolume);
}

// Returns the cached sample, which can be one poll interval old.
bool GetNetworkState() { return TheMonitors().networkConnected; }

void StartMonitorThreads() {
  RefreshPowerStatus();
  Monitors& monitors = TheMonitors();
  {
    // The scope ends before StartPowerThread, which takes the same non-recursive mutex and would
    // otherwise deadlock.
    const std::lock_guard guard(monitors.lock);
    monitors.networkConnected = IsNetworkConnected();
    monitors.systemVolume = WaveOutVolume();
    monitors.ringerVolume = GetRingerVolume();
  }
  StartPowerThread();
  const std::lock_guard guard(monitors.lock);
  if (monitors.poll.joinable()) return;
  {
    const std::lock_guard run(monitors.pollLock);
    // Must be set before the thread starts, or its first wait would see a stop request and return
    // at once.
    monitors.pollRun = true;
  }
  monitors.poll = std::thread(PollLoop);
}

void StartPowerThread() {
  Monitors& monitors = TheMonitors();
  const std::lock_guard guard(monitors.lock);
  // Each piece is created if it is still missing, so a later call retries what failed. The queue
  // comes first because the notification request delivers into it.
  if (!monitors.powerQueue) {
    MSGQUEUEOPTIONS options{};
    options.dwSize = sizeof options;
    options.dwFlags = kMsgQueueNoPrecommit;
    options.dwMaxMessages = kPowerQueueMessages;
    options.cbMaxMessage = kPowerQueueMessageBytes;
    options.bReadAccess = TRUE;
    monitors.powerQueue.reset(CreateMsgQueue(u"ZEP_Power", &options));
  }
  if (!monitors.powerStop) monitors.powerStop.reset(CreateEvent(nullptr, FALSE, FALSE, u"ZEP_PowerEvent"));
  if (!monitors.powerRequest && monitors.powerQueue)
    monitors.powerRequest.reset(RequestPowerNotifications(monitors.powerQueue.get(), kAllPowerNotifications));
  if (!monitors.power.joinable() && monitors.powerQueue && monitors.powerStop)
    monitors.power = std::thread(PowerLoop, monitors.powerQueue.get(), monitors.powerStop.get());
}

void StopMonitorThreads() {
  Monitors& monitors = TheMonitors();
  const std::lock_guard guard(monitors.lock);
  // Both threads are told to stop before either is joined, so they wind down side by side.
  if (monitors.powerStop) SetEvent(monitors.powerStop.get());
  {
    const std::lock_guard run(monitors.pollLock);
    monitors.pollRun = false;
  }
  monitors.pollWake.notify_all();
  // The joins happen with the lock held, so nothing that runs on these threads may start or stop
  // the monitors.
  if (monitors.power.joinable()) monitors.power.join();
  if (monitors.poll.joinable()) monitors.poll.join();
  // Released after the joins, because the power thread uses the raw handles. The request goes
  // before the queue it delivers into.
  monitors.powerRequest.reset();
  monitors.powerQueue.reset();
  monitors.powerStop.reset();
}
