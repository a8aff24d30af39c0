/*
 * Writes small manifests into a temporary device folder and checks what cabinstall::ReadPackage
 * makes of them. The fixture's Read helper saves the text, parses the folder and requires an error
 * text with each refusal. One test compares the fields of an accepted package; the others expect
 * no package at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "manifest.h"
#include "testing/temp_device.h"

namespace {

namespace fs = std::filesystem;

class ManifestTest : public ::testing::Test {
 protected:
  // Each test gets its own folder, and the destructor removes it even when an ASSERT has ended the
  // test early.
  ManifestTest() : folder_(ce::testing::MakeTempDeviceFolder()) {}
  ~ManifestTest() override { fs::remove_all(folder_); }

  std::optional<cabinstall::Package> Read(const std::string& manifest) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // ReadPackage opens the file. Binary mode keeps "\r\n" and "\n" exactly as the test wrote
    // them.
    std::ofstream(folder_ / "manifest.txt", std::ios::binary | std::ios::trunc) << manifest;
    std::string error;
    auto package = cabinstall::ReadPackage(folder_, error);
    if (!package) {
      EXPECT_FALSE(error.empty());
    }
    return package;
  }

  fs::path folder_;
};

// The trailing backslash is deliberate: the first test expects install_dir without it.
const std::string kHead = "Name\tApp\nInstallDir\t\\Program Files\\App\\\n";

TEST_F(ManifestTest, RelativeDevicePathsGoIntoTheInstallationFolder) {
  // None of the listed files is created, so acceptance here rests on the manifest text alone.
  const auto package =
      Read(kHead + "Setup\tsetup.dll\nFile\ta.exe\ta.exe\t\r\nFile\tb.ini\tData\\b.ini\tkeep\nFile\tc.dll\t\\Windows\\c.dll\n");
  ASSERT_TRUE(package);
  EXPECT_EQ(package->name, u"App");
  EXPECT_EQ(package->install_dir, u"\\Program Files\\App");
  EXPECT_EQ(package->setup, folder_ / "setup.dll");
  // ASSERT stops the test before the indexing below could run past a shorter list.
  ASSERT_EQ(package->files.size(), 3u);
  EXPECT_EQ(package->files[0].device_path, u"\\Program Files\\App\\a.exe");
  EXPECT_EQ(package->files[0].source, folder_ / "a.exe");
  EXPECT_FALSE(package->files[0].keep);
  EXPECT_EQ(package->files[1].device_path, u"\\Program Files\\App\\Data\\b.ini");
  EXPECT_TRUE(package->files[1].keep);
  EXPECT_EQ(package->files[2].device_path, u"\\Windows\\c.dll");
}

TEST_F(ManifestTest, MalformedManifestsAreRefused) {
  const std::string cases[] = {
      "InstallDir\t\\App\n",                                   // no name
      "Name\tApp\n",                                           // no installation folder
      "Name\tA\\B\nInstallDir\t\\App\n",                       // a name that would be a registry path
      "Name\tApp\nInstallDir\tApp\n",                          // a relative installation folder
      kHead + "File\t../escape\ta.exe\t\n",                    // a package file outside the package
      kHead + "File\ta.exe\n",                                 // fields missing
      kHead + "Setup\tsub/setup.dll\n",                        // setup outside the package folder
      kHead + "Unknown\tline\n",                               // an unknown line
      kHead + "File\ta.exe\t" + std::string(300, 'x') + "\t\n",  // a device path over MAX_PATH
  };
  for (const auto& manifest : cases) {
    // Prints the manifest with a failure, since all the cases share one EXPECT line.
    SCOPED_TRACE(manifest);
    EXPECT_FALSE(Read(manifest));
  }
}

TEST_F(ManifestTest, MissingOrOversizedManifestIsRefused) {
  std::string error;
  EXPECT_FALSE(cabinstall::ReadPackage(folder_ / "nowhere", error));
  // 2 << 20 is 2,097,152 bytes.
  std::ofstream(folder_ / "manifest.txt") << std::string(2 << 20, '#');
  EXPECT_FALSE(cabinstall::ReadPackage(folder_, error));
}

}  // namespace
