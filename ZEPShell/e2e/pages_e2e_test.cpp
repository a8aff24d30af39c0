#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "../engine/serial/tests/wire_bytes.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;

const std::string kProgramFolder = "\\Program Files\\Murrelkin\\Morvix Desktop\\";
const std::string kShell = kProgramFolder + "ZEPShell.exe";
const std::string kTheme = kProgramFolder + "Themes\\Default Portrait\\";
const std::string kSettingsKey = "HKCU\\Software\\Murrelkin\\Morvix Desktop";

Bytes FileBytes(const std::string& device_path) {
  std::ifstream in(HostPath(device_path), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutFile(const std::string& device_path, const Bytes& bytes) {
  const fs::path path = HostPath(device_path);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Byte(std::uint8_t value) { return {value}; }
Bytes Framed(const Bytes& payload) { return Concat({Int32(static_cast<std::uint32_t>(payload.size())), payload}); }

Bytes FontBytes(std::uint32_t size, std::uint32_t color) {
  return Concat({Int32(size), Int32(0), Int32(color), Int32(0), WireString("Tahoma")});
}

// "defaults.dat" of a theme that set nothing but its first page and author mode.
Bytes DefaultsFile(const std::string& firstPage, std::uint8_t authorMode) {
  const Bytes tabs = Concat({WireString(""), WireString(""), WireString(""), FontBytes(6, 0), FontBytes(12, 0xFFFFFF), Int32(0)});
  return Framed(Concat({WireString(firstPage), Byte(authorMode), Int32(0), Byte(1), Byte(0), Byte(0), Int32(1), tabs,
                        Int32(7), Byte(0)}));
}

// "page.dat" with the defaults but the soft keys.
Bytes PageFileWithSoftKeys(const std::string& left, const std::string& right) {
  return Framed(Concat({WireString(""), Int32(0), Int32(0), Byte(1), Byte(0), Int32(0), Int32(0), Int32(0), Byte(1), Byte(1),
                        WireString(left), WireString(right), Int32(0), Byte(0), Byte(0), Byte(0), Byte(0), WireString(""),
                        WireString(""), Int32(10)}));
}

// The host's file clock ticks in steps of milliseconds: a folder made right after another may
// carry the same time. Waits until a new file is stamped later than `made`.
bool ClockPassed(const fs::path& made) {
  const fs::path probe = made.parent_path() / "clock.probe";
  const bool passed = WaitFor([&] {
    std::ofstream(probe).put('x');
    return fs::last_write_time(probe) > fs::last_write_time(made);
  });
  fs::remove(probe);
  return passed;
}

bool Exists(const std::string& device_path) { return fs::exists(HostPath(device_path)); }

// The ZEPShell window's visible soft-key bar, from the window list.
bool SoftKeyBarShown(HeadlessDevice& device) {
  const std::string windows = device.Windows();
  std::size_t at = 0;
  while ((at = windows.find("\tmenu_worker\t", at)) != std::string::npos) {
    const std::size_t end = windows.find('\n', at);
    if (windows.substr(at, end - at).find("\tyes\t") != std::string::npos) return true;
    at = end;
  }
  return false;
}

std::string LastPage(HeadlessDevice& device) { return device.RegGet(kSettingsKey, "LastPage").value_or(""); }

TEST(PagesEndToEnd, EmptyThemeStartsOnTheDesktopPageAndOtherProgramsSwitchPages) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  ASSERT_TRUE(WaitFor([] { return Exists(kTheme + "weather.dat"); }));
  EXPECT_TRUE(fs::is_directory(HostPath(kTheme + "Page_Desktop")));
  EXPECT_EQ(FileBytes(kTheme + "defaults.dat"), DefaultsFile("Desktop", 0));
  EXPECT_EQ(FileBytes(kTheme + "weather.dat"),
            Framed(Concat({WireString(kProgramFolder + "SmallWeatherIconsVGA"),
                           WireString(kProgramFolder + "SmallWeatherIconsQVGA"), WireString(""), Int32(0), Int32(0),
                           Int32(0)})));
  EXPECT_FALSE(SoftKeyBarShown(device));

  // Two more pages, Beta made before Alpha, and the theme reloaded as the theme manager asks.
  PutFile(kTheme + "Page_Beta\\page.dat", PageFileWithSoftKeys("Menu", "Start"));
  ASSERT_TRUE(ClockPassed(HostPath(kTheme + "Page_Beta")));
  fs::create_directories(HostPath(kTheme + "Page_Alpha"));
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "ZEP_ReloadConfig"}).code, 0);

  // Next page in folder creation order: Desktop, Beta, Alpha.
  device.Run(kShell, {"vpNextPage"});
  ASSERT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Beta"; })) << LastPage(device);
  EXPECT_TRUE(WaitFor([&] { return SoftKeyBarShown(device); }));
  device.Run(kShell, {"vpNextPage"});
  ASSERT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Alpha"; })) << LastPage(device);

  // By name, in any letter case.
  device.Run(kShell, {"--page=beta"});
  ASSERT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Beta"; })) << LastPage(device);
  EXPECT_TRUE(WaitFor([&] { return SoftKeyBarShown(device); }));
  device.Run(kShell, {"--page=Nowhere"});
  device.Run(kShell, {"--page=Desktop"});
  ASSERT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Desktop"; })) << LastPage(device);
  EXPECT_EQ(FileBytes(kTheme + "defaults.dat"), DefaultsFile("Desktop", 0));
}

}  // namespace
