/*
 * Checks where the volume window's pictures come from: the choice of folder, the file name built
 * for a density, and the loading itself with and without pictures present. Load returns a message
 * for each missing picture, so an empty result means a complete skin. The tests share the device's
 * Windows folder and the registry, so each sets up or clears what it depends on.
 */
#include "ZEPAudio/volume_skin.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/files/file_system.h"
#include "foundation/images/imaging_factory.h"
#include "kernel/device/device_root.h"

namespace {

TEST(VolumeSkinTest, SkinFolderWithOrWithoutTrailingBackslashIsTheSame) {
  // The folder has to exist, because a setting that names a missing one falls back to "\Windows",
  // as the third check shows.
  CreateFolderPath(u"\\Skins\\Volume");
  EXPECT_EQ(SkinFolderOf(u"\\Skins\\Volume"), u"\\Skins\\Volume");
  EXPECT_EQ(SkinFolderOf(u"\\Skins\\Volume\\"), u"\\Skins\\Volume");
  EXPECT_EQ(SkinFolderOf(u"\\No Such Folder"), u"\\Windows");
  EXPECT_EQ(SkinFolderOf(std::nullopt), u"\\Windows");
  EXPECT_EQ(SkinFolderOf(u""), u"\\Windows");
}

TEST(VolumeSkinTest, SkinFilesStayWithinMaxPath) {
  EXPECT_EQ(SkinFile(u"\\Skins", u"QZTVolLeft", 192), u"\\Skins\\QZTVolLeft_192.png");
  // The file part is 18 characters long, so with a MAX_PATH of 260 the folder gets 241. Together
  // with the closing null that fills the limit exactly, and one more letter is refused.
  const std::u16string longest(MAX_PATH - 1 - std::u16string(u"\\QZTVolLeft_96.png").size(), u'a');
  EXPECT_TRUE(SkinFile(longest, u"QZTVolLeft", 96).has_value());
  EXPECT_FALSE(SkinFile(longest + u"a", u"QZTVolLeft", 96).has_value());
}

TEST(VolumeSkinTest, TooLongSettingCountsAsMissingAndMessagesComeInOrder) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSkinSettingsKey, 0, nullptr, 0, 0, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  // Longer than MAX_PATH, so the setting cannot be read as a path and the folder checked below is
  // the default one.
  const std::u16string tooLong(400, u'x');
  RegSetValueEx(key, kSkinValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(tooLong.c_str()),
                static_cast<DWORD>((tooLong.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);

  VolumeSkin skin;
  // No pictures in this device's "\Windows": every one but the made-up background is missing.
  const auto missing = skin.Load(0, 96, 240, 320);
  EXPECT_EQ(skin.Folder(), u"\\Windows");
  ASSERT_EQ(missing.size(), 5u);
  EXPECT_EQ(std::u16string(missing[0]), u"No arrow");
  EXPECT_EQ(std::u16string(missing[1]), u"No button");
  EXPECT_EQ(std::u16string(missing[2]), u"No pressed");
  EXPECT_EQ(std::u16string(missing[3]), u"No slide on");
  EXPECT_EQ(std::u16string(missing[4]), u"No slide off");
  // The background made up in place of a picture takes the size passed to Load.
  EXPECT_EQ(skin.background.Width(), 240);
  EXPECT_EQ(skin.background.Height(), 320);
  EXPECT_EQ(skin.Load(2, 96, 240, 320).size(), 4u) << "Call mode has no arrow to miss";
}

}  // namespace

namespace {

TEST(VolumeSkinTest, SystemPicturesServeEveryDensity) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  const ImagingFactoryUse imaging;
  const auto windows = ce::DeviceFsRoot() / "Windows";
  for (const auto& entry : std::filesystem::directory_iterator(ZEPAUDIO_ART_DIR))
    if (entry.path().extension() == ".png")
      std::filesystem::copy_file(entry.path(), windows / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  // Removes the overlong setting another test writes, so that the pictures are looked for in
  // "\Windows" with no setting at all.
  RegDeleteKey(HKEY_CURRENT_USER, kSkinSettingsKey);
  for (const int dpi : {96, 128, 192}) {
    // System and ringer mode, the two that show an arrow; call mode would have no arrow width to
    // check.
    for (const int mode : {0, 1}) {
      // A new skin each time, so pictures from the round before cannot stand in for missing ones.
      VolumeSkin skin;
      const auto missing = skin.Load(mode, dpi, 240, 320);
      EXPECT_TRUE(missing.empty()) << dpi << " mode " << mode << ": " << " missing " << missing.size();
      // The arrow is 26 pixels wide at 96 dpi, rounded to 35 at 128 and exactly 52 at 192.
      EXPECT_EQ(skin.arrow.Width(), (26 * dpi + 48) / 96) << dpi;
      EXPECT_GT(skin.slideOff.Height(), 0);
    }
  }
  // The pictures are moved aside again for the tests that expect none.
  for (const auto& entry : std::filesystem::directory_iterator(windows))
    if (entry.path().extension() == ".png") std::filesystem::remove(entry.path());
  CoUninitialize();
}

}  // namespace
