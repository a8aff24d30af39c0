// What the sound tests share: WAV images made in memory, installed on the test device, and the
// disk audio output that captures what was played (SDL's "disk" driver, chosen before the first
// sound of the test program).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace sound_test {

struct WaveSpec {
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
};

// A RIFF WAVE image of that format holding `frames` frames of the constant samples given (one per
// channel; 8-bit samples are given as the unsigned byte value).
std::vector<std::uint8_t> MakeWave(const WaveSpec& spec, std::size_t frames,
                                   const std::vector<int>& channel_samples);

// Writes the image as a file of the device's \Windows folder; returns its device path.
std::u16string InstallWave(const std::string& name, const std::vector<std::uint8_t>& image);

// The stereo 16-bit frames the disk output holds.
struct OutputFrame {
  std::int16_t left;
  std::int16_t right;
};
std::vector<OutputFrame> ReadOutput();
std::uintmax_t OutputBytes();

// Frames whose left magnitude lies within 3% of `level` (and above silence).
std::size_t FramesNear(const std::vector<OutputFrame>& frames, int level);
// The median magnitude of each channel over the frames that are not silent.
struct Levels {
  int left;
  int right;
};
Levels MedianLevels(const std::vector<OutputFrame>& frames);

// Waits until the condition holds or the time is up; the result of the last check.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class SoundTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
};

}  // namespace sound_test
