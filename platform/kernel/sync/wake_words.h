// The device's wake words: futexes in the shared file run/wake that waits sleep on and state
// changes bump. A key maps to one of kWakeChannels words; a wait on objects of several channels
// sleeps on the extra "any" word, which every bump also touches while someone sleeps on it.
// Sleepers announce themselves in a counter, so a bump with nobody asleep costs no system call.
#pragma once

#include <atomic>
#include <cstdint>

namespace ce {

inline constexpr std::uint32_t kWakeChannels = 64;
inline constexpr std::uint32_t kAnyWakeChannel = kWakeChannels;

struct WakeWord {
  std::atomic<std::uint32_t> sequence;
  std::atomic<std::uint32_t> sleepers;
};

// The channel's word in the device's shared file; a process-private word when the file cannot
// be mapped (then waits still work within the process).
WakeWord& DeviceWakeWord(std::uint32_t channel);

inline std::uint32_t WakeChannelOf(std::uint32_t key) { return key % kWakeChannels; }

// Bumps the channel's word and the "any" word, waking their sleepers.
void BumpWakeChannel(std::uint32_t channel);

// Sleeps while the word still holds `seen`, at most timeout_ms (or without limit for INFINITE).
void SleepOnWakeWord(WakeWord& word, std::uint32_t seen, std::uint32_t timeout_ms);

}  // namespace ce
