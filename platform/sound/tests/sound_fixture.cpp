/*
 * Builds WAV images in memory, installs them in the test device's Windows folder and measures the
 * raw output SDL's disk driver writes. The suite's setup selects that driver and its file before
 * any sound starts, and each test's setup returns the player to a silent, closed state at full
 * volume. OutputPath ties the two sides together: the driver writes the file that ReadOutput and
 * OutputBytes read.
 */
#include "sound_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "ce/sound.h"
#include "kernel/device/device_root.h"
#include "kernel/text/convert.h"
#include "sound/sound_player.h"
#include "testing/temp_device.h"

namespace sound_test {
namespace {

// RIFF numbers are little-endian whatever the host is: 22050, or 0x5622, is written as 0x22, 0x56.
// Put32 keeps the order by writing its low half first.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}
// Copies exactly four characters, so `tag` must have at least four; the terminator is left out.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::filesystem::path OutputPath() { return ce::testing::TestDevicePath() / "audio-output.raw"; }

}  // namespace

std::vector<std::uint8_t> MakeWave(const WaveSpec& spec, std::size_t frames,
                                   const std::vector<int>& channel_samples) {
  // For example, 2 channels of 8 bits make a frame of 2 bytes, and 1 channel of 16 bits does too.
  const std::uint32_t frame_bytes = spec.channels * spec.bits / 8u;
  const auto data_bytes = static_cast<std::uint32_t>(frames * frame_bytes);
  std::vector<std::uint8_t> out;
  PutTag(out, "RIFF");
  // The RIFF size counts what follows it: "WAVE", the format chunk's header and 16-byte body, the
  // data chunk's header, and the samples.
  Put32(out, 4 + 8 + 16 + 8 + data_bytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  // Format tag 1 is uncompressed PCM.
  Put16(out, 1);
  Put16(out, spec.channels);
  Put32(out, spec.rate);
  Put32(out, spec.rate * frame_bytes);
  Put16(out, static_cast<std::uint16_t>(frame_bytes));
  Put16(out, spec.bits);
  PutTag(out, "data");
  Put32(out, data_bytes);
  for (std::size_t frame = 0; frame < frames; ++frame)
    for (std::uint16_t channel = 0; channel < spec.channels; ++channel) {
      // The values repeat when there are fewer than channels, so one value serves them all. The
      // list must not be empty, as its size is the divisor.
      const int sample = channel_samples[channel % channel_samples.size()];
      if (spec.bits == 8)
        out.push_back(static_cast<std::uint8_t>(sample));
      else
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(sample)));
    }
  return out;
}

std::u16string InstallWave(const std::string& name, const std::vector<std::uint8_t>& image) {
  const auto folder = ce::DeviceFsRoot() / "Windows";
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // name is returned.
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  // This is the path as the device sees it, which PlaySound expects, not the host's path.
  return u"\\Windows\\" + ce::Utf8ToWide(name);
}

std::vector<OutputFrame> ReadOutput() {
  std::ifstream in(OutputPath(), std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The division drops a frame that is only partly written, as can happen while a sound is
  // playing. A missing file gives no frames.
  std::vector<OutputFrame> frames(bytes.size() / sizeof(OutputFrame));
  if (!frames.empty()) std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(OutputFrame));
  return frames;
}

std::uintmax_t OutputBytes() {
  std::error_code error;
  const auto size = std::filesystem::file_size(OutputPath(), error);
  // The file does not exist before the first opening of the device; 0 lets callers poll from the
  // start.
  return error ? 0 : size;
}

std::size_t FramesNear(const std::vector<OutputFrame>& frames, int level) {
  return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(), [&](const OutputFrame& f) {
    // Looks at the left channel's magnitude, so -3000 counts for level 3000 too. The band there is
    // 90 either way.
    return std::abs(std::abs(f.left) - level) <= level * 3 / 100;
  }));
}

Levels MedianLevels(const std::vector<OutputFrame>& frames) {
  std::vector<int> left;
  std::vector<int> right;
  for (const auto& frame : frames) {
    // Silence before or after the sound would pull the median down, so frames with both channels
    // at zero are left out.
    if (frame.left == 0 && frame.right == 0) continue;
    left.push_back(std::abs(frame.left));
    right.push_back(std::abs(frame.right));
  }
  if (left.empty()) return {0, 0};
  std::nth_element(left.begin(), left.begin() + left.size() / 2, left.end());
  std::nth_element(right.begin(), right.begin() + right.size() / 2, right.end());
  return {left[left.size() / 2], right[right.size() / 2]};
}

// The environment variable takes precedence over the device's "sound.driver" setting.
void SoundTest::SetUpTestSuite() {
  // Before the program's first sound: SDL reads these when its audio starts.
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", OutputPath().c_str(), 1);
}

void SoundTest::SetUp() {
  PlaySound(nullptr, nullptr, 0);
  // Stopping leaves the closing to another thread. Waiting for it makes the test's first sound
  // open the device again and so begin a new output file.
  ce::SoundPlayer::Instance().WaitUntilClosed();
  // At full volume samples pass unchanged, and a volume set by an earlier test does not carry
  // over.
  ASSERT_EQ(waveOutSetVolume(nullptr, 0xFFFFFFFF), MMSYSERR_NOERROR);
}

}  // namespace sound_test
