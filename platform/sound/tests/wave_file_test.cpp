/*
 * Runs ce::ParseWave over WAV images that MakeWave builds in memory. Two tests feed it sound
 * images, one with an extra chunk spliced in; a table of small edits must each turn a good image
 * into a refused one; a random loop then checks that whatever is accepted still points inside the
 * buffer. The edits go through Set16 and Set32, which write at fixed offsets without a bounds
 * check, so they need an image of full length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "sound/wave_file.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

using Image = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its numbers: 1000 (0x03E8) is written as E8 03.
void Set16(Image& image, std::size_t at, std::uint16_t v) {
  image[at] = static_cast<std::uint8_t>(v);
  image[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Set32(Image& image, std::size_t at, std::uint32_t v) {
  Set16(image, at, static_cast<std::uint16_t>(v));
  Set16(image, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// Offsets in MakeWave's image: RIFF size 4, format tag 20, channels 22, rate 24, block align 32,
// bits 34, data size 40, samples 44.
struct Damage {
  const char* what;
  std::function<void(Image&)> apply;
};

TEST(WaveFile, PlainImageGivesItsFormatAndSamples) {
  const auto image = MakeWave({2, 8000, 16}, 10, {1, 2});
  const auto wave = ce::ParseWave(image);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->format.channels, 2);
  EXPECT_EQ(wave->format.rate, 8000u);
  EXPECT_EQ(wave->format.bits, 16);
  // 10 frames of 2 channels at 2 bytes each.
  EXPECT_EQ(wave->samples.size(), 40u);
  // Comparing the pointers proves that the samples are a view into the image and not a copy.
  EXPECT_EQ(wave->samples.data(), image.data() + 44);
}

TEST(WaveFile, UnknownChunksAreSkippedWithTheirPadding) {
  auto image = MakeWave({1, 8000, 8}, 4, {128});
  // The chunk declares 3 bytes and carries a fourth as padding; stepping by the bare 3 would read
  // the next header one byte early.
  const Image extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  image.insert(image.begin() + 12, extra.begin(), extra.end());
  // The RIFF size leaves out its own 8 bytes and must grow with the insertion, or the body would
  // end before the data chunk.
  Set32(image, 4, static_cast<std::uint32_t>(image.size() - 8));
  const auto wave = ce::ParseWave(image);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->samples.size(), 4u);
}

TEST(WaveFile, DamagedImagesAreRefused) {
  const Damage damages[] = {
      {"data longer than the file", [](Image& i) { Set32(i, 40, 1000); }},
      {"riff longer than the file", [](Image& i) { Set32(i, 4, static_cast<std::uint32_t>(i.size())); }},
      {"riff size huge", [](Image& i) { Set32(i, 4, 0xFFFFFFF0); }},
      {"format chunk too short", [](Image& i) { Set32(i, 16, 14); }},
      {"format chunk huge", [](Image& i) { Set32(i, 16, 0xFFFFFFFF); }},
      {"compressed", [](Image& i) { Set16(i, 20, 2); }},
      {"no channels", [](Image& i) { Set16(i, 22, 0); }},
      {"three channels", [](Image& i) { Set16(i, 22, 3); }},
      {"24-bit", [](Image& i) { Set16(i, 34, 24); }},
      {"rate zero", [](Image& i) { Set32(i, 24, 0); }},
      {"block align wrong", [](Image& i) { Set16(i, 32, 3); }},
      {"not RIFF", [](Image& i) { i[0] = 'X'; }},
      {"not WAVE", [](Image& i) { i[8] = 'X'; }},
      {"data before format", [](Image& i) { i[12] = 'x'; }},
      {"header only", [](Image& i) { i.resize(11); }},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.what);
    auto image = MakeWave({1, 8000, 16}, 8, {100});
    damage.apply(image);
    EXPECT_FALSE(ce::ParseWave(image));
  }
}

TEST(WaveFile, RandomDamageNeverReadsOutsideTheImage) {
  // A fixed seed repeats the same damage in each run, so a failure can be reproduced.
  std::mt19937 random(7);
  const auto good = MakeWave({2, 22050, 16}, 16, {5, 6});
  for (int round = 0; round < 2000; ++round) {
    Image image = good;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) image[random() % image.size()] = static_cast<std::uint8_t>(random());
    // The cut leaves any length from 0 up to the full image.
    image.resize(random() % (image.size() + 1));
    const auto wave = ce::ParseWave(image);
    if (wave) {
      EXPECT_GE(wave->samples.data(), image.data());
      EXPECT_LE(wave->samples.data() + wave->samples.size(), image.data() + image.size());
    }
  }
}

}  // namespace
}  // namespace sound_test
