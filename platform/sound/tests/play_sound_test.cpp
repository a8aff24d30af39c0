/*
 * Plays sounds through the public calls and checks the samples that SDL's disk driver wrote to a
 * file, along with return values, last errors and the device log. The driver starts its file anew
 * whenever the device is opened, so ReadOutput sees what was played since the latest opening.
 * Synchronous calls return after the device has closed, when the file is complete; asynchronous
 * tests poll with WaitFor or stop the sound and wait for the closing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ce/errors.h"
#include "ce/registry_broker.h"
#include "ce/sound.h"
#include "kernel/device/device_root.h"
#include "sound/sound_player.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

// In frames at the device's 22050 Hz.
constexpr std::size_t kTenthSecond = 2205;

bool LogHas(const std::string& text) {
  std::ifstream log(ce::DeviceRunDir() / "device.log");
  for (std::string line; std::getline(log, line);)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// A volume and the levels it should make of a sample of 20000. The low word scales the left
// channel, the high word the right: 0x4000FFFF leaves 20000 on the left and a quarter, 5000, on
// the right.
struct VolumeCase {
  DWORD volume;
  int left;
  int right;
};

TEST_F(SoundTest, PlayedWaveReachesOutputScaledByWaveOutVolume) {
  // Mono at half the device's rate, so the sound must also be resampled and copied to both
  // channels: 1102 frames become about 2204.
  const auto path = InstallWave("level.wav", MakeWave({1, 11025, 16}, 1102, {20000}));
  for (const auto& c : {VolumeCase{0xFFFFFFFF, 20000, 20000}, VolumeCase{0x80008000, 10000, 10000},
                        VolumeCase{0x4000FFFF, 20000, 5000}}) {
    SCOPED_TRACE(c.volume);
    ASSERT_EQ(waveOutSetVolume(nullptr, c.volume), MMSYSERR_NOERROR);
    ASSERT_TRUE(PlaySound(path.c_str(), nullptr, SND_FILENAME | SND_SYNC));
    const auto levels = MedianLevels(ReadOutput());
    // The tolerance is 2 percent, for instance 400 around 20000.
    EXPECT_NEAR(levels.left, c.left, c.left / 50);
    EXPECT_NEAR(levels.right, c.right, c.right / 50);
  }
}

TEST_F(SoundTest, EightBitStereoKeepsItsChannels) {
  // 8-bit samples are unsigned: 192 is a quarter above the middle, 64 a quarter below it.
  const auto path = InstallWave("stereo8.wav", MakeWave({2, 44100, 8}, 4410, {192, 64}));
  // Neither SND_ALIAS nor SND_FILENAME is given, so this also covers the fallback from system
  // sound names to files.
  ASSERT_TRUE(sndPlaySound(path.c_str(), SND_SYNC));
  const auto frames = ReadOutput();
  ASSERT_GT(frames.size(), kTenthSecond / 2);
  // A frame from the middle lies well away from the sound's edges, where resampling and padding
  // with silence alter the level.
  const auto& middle = frames[frames.size() / 2];
  // (192 - 128) * 256 is 16384 and (64 - 128) * 256 is -16384. The opposite signs would show
  // swapped or mixed channels.
  EXPECT_NEAR(middle.left, 16384, 400);
  EXPECT_NEAR(middle.right, -16384, 400);
}

TEST_F(SoundTest, SecondSoundCutsTheFirst) {
  const auto long_sound = InstallWave("long.wav", MakeWave({1, 22050, 16}, 22050 * 3, {3000}));
  const auto short_sound = InstallWave("short.wav", MakeWave({1, 22050, 16}, kTenthSecond, {12000}));
  ASSERT_TRUE(PlaySound(long_sound.c_str(), nullptr, SND_FILENAME | SND_ASYNC));
  // A frame takes 4 bytes, so this waits for a tenth of a second of output and the first sound has
  // surely started.
  ASSERT_TRUE(WaitFor([] { return OutputBytes() >= kTenthSecond * 4; }));
  // The device is still open from the first sound, so both sounds land in the same output file.
  ASSERT_TRUE(PlaySound(short_sound.c_str(), nullptr, SND_FILENAME | SND_SYNC));

  const auto frames = ReadOutput();
  const std::size_t first = FramesNear(frames, 3000);
  EXPECT_GT(first, 0u);
  // Half of the 66150 frames the first sound would have if it were not cut.
  EXPECT_LT(first, 22050u * 3 / 2) << "the first sound played on";
  EXPECT_NEAR(static_cast<double>(FramesNear(frames, 12000)), kTenthSecond, kTenthSecond / 10);
  // The second sound follows the first: nothing of the first comes after it.
  std::size_t last_first = 0;
  // The size stands for "not found" until the first frame of the second sound is met.
  std::size_t first_second = frames.size();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // The same 3 percent band as in FramesNear: 90 around 3000, and 360 around 12000 below.
    if (std::abs(frames[i].left - 3000) <= 90) last_first = i;
    if (std::abs(frames[i].left - 12000) <= 360 && first_second == frames.size()) first_second = i;
  }
  EXPECT_LT(last_first, first_second);
}

TEST_F(SoundTest, LoopPlaysUntilStopped) {
  const auto path = InstallWave("loop.wav", MakeWave({1, 22050, 16}, 441, {6000}));
  ASSERT_TRUE(PlaySound(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
  // The sound is 441 frames, or 20 ms, long; six times its bytes can only be reached by repeating
  // it.
  ASSERT_TRUE(WaitFor([] { return OutputBytes() >= 441 * 4 * 6; }));
  ASSERT_TRUE(PlaySound(nullptr, nullptr, 0));
  // Stopping does not wait for the device to close, so without this the file might still be
  // incomplete when read.
  ce::SoundPlayer::Instance().WaitUntilClosed();
  // Four rounds are asked for after waiting for six, which leaves room for silence in the output.
  EXPECT_GT(FramesNear(ReadOutput(), 6000), 441u * 4);
}

TEST_F(SoundTest, NoStopLeavesThePlayingSound) {
  const auto path = InstallWave("nostop.wav", MakeWave({1, 22050, 16}, 441, {6000}));
  // Looping guarantees that the sound is still playing when the next call is made.
  ASSERT_TRUE(PlaySound(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
  EXPECT_FALSE(PlaySound(u"SystemDefault", nullptr, SND_ALIAS | SND_ASYNC | SND_NOSTOP));
  ASSERT_TRUE(PlaySound(nullptr, nullptr, SND_PURGE));
}

TEST_F(SoundTest, MissingFilePlaysTheDefaultSoundUnlessNoDefault) {
  // Cleared first, so that the error checked below must come from this call.
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(PlaySound(u"\\Windows\\missing.wav", nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  // Without SND_NODEFAULT the same missing file counts as success, because the chime is played in
  // its place.
  ASSERT_TRUE(PlaySound(u"\\Windows\\missing.wav", nullptr, SND_FILENAME | SND_SYNC));
  const auto levels = MedianLevels(ReadOutput());
  // The chime is a sine with a peak of 12000, so its median lies far above 1000, while silence
  // gives 0.
  EXPECT_GT(levels.left, 1000);
  EXPECT_TRUE(LogHas("sound: play default"));
}

TEST_F(SoundTest, SystemSoundAliasPlaysTheDefaultSound) {
  ASSERT_TRUE(PlaySound(u"SystemAsterisk", nullptr, SND_ALIAS | SND_SYNC));
  EXPECT_GT(MedianLevels(ReadOutput()).left, 1000);
  // With SND_ALIAS an unknown name is not tried as a file, and SND_NODEFAULT keeps the chime from
  // turning the failure into success.
  EXPECT_FALSE(PlaySound(u"NoSuchSound", nullptr, SND_ALIAS | SND_SYNC | SND_NODEFAULT));
}

TEST_F(SoundTest, EachPlayedSoundIsLogged) {
  const auto path = InstallWave("logged.wav", MakeWave({1, 22050, 16}, 220, {1000}));
  ASSERT_TRUE(PlaySound(path.c_str(), nullptr, SND_FILENAME | SND_SYNC));
  EXPECT_TRUE(LogHas("sound: play \\Windows\\logged.wav"));
}

TEST_F(SoundTest, MalformedWaveFailsCleanly) {
  auto image = MakeWave({1, 22050, 16}, 100, {1000});
  // The intact image must play first, which shows that the later failure comes from the cut alone.
  ASSERT_TRUE(PlaySound(InstallWave("good.wav", image).c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT));
  image.resize(image.size() - 2);  // the data chunk now claims more than the file holds
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(PlaySound(InstallWave("cut.wav", image).c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT));
  // The file is found and read, so the error has to come from parsing or conversion and not from a
  // missing file.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
  EXPECT_TRUE(LogHas("sound: cannot play \\Windows\\cut.wav"));
}

TEST_F(SoundTest, VolumeRoundTripsAndIsKeptInTheRegistry) {
  // The two words differ, so swapped or merged channels would be noticed.
  ASSERT_EQ(waveOutSetVolume(nullptr, 0x12345678), MMSYSERR_NOERROR);
  DWORD volume = 0;
  ASSERT_EQ(waveOutGetVolume(nullptr, &volume), MMSYSERR_NOERROR);
  EXPECT_EQ(volume, 0x12345678u);
  DWORD kept = 0;
  ASSERT_EQ(RegistryGetDWORD(HKEY_CURRENT_USER, u"ControlPanel\\Volume", u"Volume", &kept), S_OK);
  EXPECT_EQ(kept, 0x12345678u);

  // Another program writes the registry, as the volume settings do.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"ControlPanel\\Volume", 0, 0, &key), ERROR_SUCCESS);
  const DWORD written = 0x40004000;
  ASSERT_EQ(RegSetValueEx(key, u"Volume", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&written), 4), ERROR_SUCCESS);
  RegCloseKey(key);
  // The value was written behind the wave-out calls; this call makes them take it up.
  AudioUpdateFromRegistry();
  ASSERT_EQ(waveOutGetVolume(nullptr, &volume), MMSYSERR_NOERROR);
  EXPECT_EQ(volume, 0x40004000u);
}

TEST_F(SoundTest, RegistryVolumeReachesThePlayingSoundOnUpdate) {
  const auto path = InstallWave("update.wav", MakeWave({1, 22050, 16}, 441, {6000}));
  ASSERT_TRUE(PlaySound(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
  // Waits until more than one round has come out at full volume, so that the change below meets a
  // sound already playing.
  ASSERT_TRUE(WaitFor([] { return FramesNear(ReadOutput(), 6000) > 441; }));
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"ControlPanel\\Volume", 0, 0, &key), ERROR_SUCCESS);
  const DWORD half = 0x80008000;
  ASSERT_EQ(RegSetValueEx(key, u"Volume", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&half), 4), ERROR_SUCCESS);
  RegCloseKey(key);
  AudioUpdateFromRegistry();
  // 6000 * 0x8000 / 0xFFFF is 3000. The loop goes on, so frames at the new level keep coming until
  // there are enough.
  EXPECT_TRUE(WaitFor([] { return FramesNear(ReadOutput(), 3000) > 441; }));
  ASSERT_TRUE(PlaySound(nullptr, nullptr, 0));
}

TEST_F(SoundTest, VolumeOfAnotherDeviceOrWithoutResultFails) {
  DWORD volume = 0;
  // The other tests use the null handle; here a handle of 1 must be refused for reading and for
  // setting.
  EXPECT_EQ(waveOutGetVolume(reinterpret_cast<HWAVEOUT>(1), &volume), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(waveOutSetVolume(reinterpret_cast<HWAVEOUT>(1), 0), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(waveOutGetVolume(nullptr, nullptr), MMSYSERR_INVALPARAM);
}

}  // namespace
}  // namespace sound_test
