/*
 * Runs the plugin host with sample libraries, registry keys and theme files on a test device. A
 * test registers its items first, then calls LoadPlugins, which sets the folder that
 * ApplyPluginList saves into. What happened is read from the host's list, from the placement files
 * and, through Counted, from the item's registry key. The host's state outlives the fixture, so
 * TearDown has to empty it for the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <windows.h>

#include "engine/pages/page.h"
#include "engine/plugins/plugin_host.h"
#include "engine/plugins/plugin_placement.h"
#include "engine/plugins/today_items.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/shell_context.h"
#include "engine/shell/tests/program_stand_in.h"
#include "foundation/registry/registry.h"
#include "foundation/system/display.h"
#include "testing/temp_device.h"

namespace {

// The package's sample Today item, registered under `name` with a height; it counts what the host
// sends it under its key.
class PluginHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sample libraries are taken from the folder of the test program itself and copied into
    // the device's Windows folder.
    const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const auto windows = ce::testing::TestDevicePath() / "fs" / "Windows";
    std::filesystem::create_directories(windows);
    for (const char* library : {"sampletoday.dll", "throwingtoday.dll"})
      std::filesystem::copy_file(build / library, windows / library, std::filesystem::copy_options::overwrite_existing);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = u"PluginHostTestMain";
    RegisterClass(&wc);
    main_ = CreateWindowEx(0, u"PluginHostTestMain", u"", WS_POPUP | WS_VISIBLE, 0, 0, GetScreenWidth(),
                           GetScreenHeight(), nullptr, nullptr, nullptr, nullptr);
    SetMainWindow(main_);
    CreateFolderPath(u"\\Theme\\Page_Home");
  }
  void TearDown() override {
    // Comes before the key is deleted, because the release writes Enabled back under the items'
    // keys.
    ReleasePlugins();
    SetMainWindow(nullptr);
    DestroyWindow(main_);
    CRegistry machine;
    machine.root = HKEY_LOCAL_MACHINE;
    machine.DeleteKey(std::u16string(kTodayItemsKey).c_str());
  }

  // Writes no Enabled value. The host treats such an item as switched on, which the last test
  // shows by finding 1 after the release.
  static void Register(const std::u16string& name, int height, const std::u16string& library = u"sampletoday.dll") {
    CRegistry key;
    key.root = HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(key.Open(TodayItemKey(name).c_str(), true));
    key.WriteString(u"DLL", library);
    key.WriteDWORD(u"Height", height);
  }
  static int Counted(const std::u16string& name, const char16_t* what) {
    CRegistry key;
    key.root = HKEY_LOCAL_MACHINE;
    // Stays -1 when the item's key does not open, which no expected count here matches.
    int value = -1;
    if (key.Open(TodayItemKey(name).c_str())) key.ReadDWORDDef(what, value, 0);
    return value;
  }

  // A file with the default placement, for tests that care only about the name.
  static Bytes PlacementBytes(const std::u16string& name) {
    const auto bytes = PlacementFileBytes(name, PluginPlacement{});
    return Bytes(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                 reinterpret_cast<const std::uint8_t*>(bytes.data()) + bytes.size());
  }

  HWND main_ = nullptr;
};

TEST_F(PluginHostTest, AHeightPastTheScreenIsHeldToIt) {
  Register(u"Tall", 100000);
  LoadPlugins(u"\\Theme\\");
  ApplyPluginList({u"Tall"}, {-1});
  // Looked up in lower case on purpose: names are found whatever their case.
  TodayPlugin* plugin = FindTodayPlugin(u"tall");
  ASSERT_NE(plugin, nullptr);
  ASSERT_TRUE(plugin->HasWindow());
  EXPECT_EQ(plugin->Rect().bottom - plugin->Rect().top, GetScreenHeight());
}

TEST_F(PluginHostTest, AnItemWithoutAKeyIsHostedWithoutWritingOne) {
  LoadPlugins(u"\\Theme\\");
  // ApplyPluginList keeps a plugin that has no window, unlike LoadPlugins, so the name is found in
  // the list afterwards.
  ApplyPluginList({u"Nobody"}, {-1});
  CRegistry key;
  key.root = HKEY_LOCAL_MACHINE;
  EXPECT_FALSE(key.KeyExists(TodayItemKey(u"Nobody").c_str()));
  ASSERT_NE(FindTodayPlugin(u"Nobody"), nullptr);
  EXPECT_FALSE(FindTodayPlugin(u"Nobody")->HasWindow());
}

TEST_F(PluginHostTest, SavingNumbersThePlacementsInListOrderAndDropsTheOnesPastIt) {
  Register(u"First", 20);
  Register(u"Second", 30);
  // 116 zero bytes have the size of a placement file, 100 + 4 + 12, but an empty name. Loading
  // skips the file, and the save removes it because the two plugins take numbers 0 and 1.
  PutFile(u"\\Theme\\Plugins\\7.plugin", Bytes(116, 0));
  LoadPlugins(u"\\Theme\\");
  // Both plugins are new, so this call also saves; the test needs no SavePlugins of its own.
  ApplyPluginList({u"First", u"Second"}, {-1, 0xFF});
  // The name is stored as UTF-16 with the low byte first, so the first byte is its first letter.
  const auto name = [](const Bytes& file) { return file.size() > 2 ? std::string(1, static_cast<char>(file[0])) : ""; };
  EXPECT_EQ(name(FileBytes(u"\\Theme\\Plugins\\0.plugin")), "F");
  EXPECT_EQ(name(FileBytes(u"\\Theme\\Plugins\\1.plugin")), "S");
  EXPECT_TRUE(FileBytes(u"\\Theme\\Plugins\\7.plugin").empty());
  // The second is placed below the first, which was shown when it came.
  EXPECT_EQ(FindTodayPlugin(u"Second")->placement.y, 20);
}

TEST_F(PluginHostTest, AWallpaperChangeReachesTheHostedPlugins) {
  Register(u"Sample", 20);
  LoadPlugins(u"\\Theme\\");
  ApplyPluginList({u"Sample"}, {-1});
  InstalledProgram installed;
  // Stands in for the user's edit: changes a colour and returns true to have it taken.
  installed.program.editWallpaper = [](WallpaperValues& values) {
    values.color1 = 0x00FF00;
    return true;
  };
  Page page(u"\\Theme\\Page_Home");
  page.record.pluginNames = {u"Sample"};
  page.EditWallpaper();
  // Exactly one message is expected, so a change passed on twice fails as well.
  EXPECT_EQ(Counted(u"Sample", u"SettingChanges"), 1);
  EXPECT_TRUE(FindTodayPlugin(u"Sample")->visible);
}

TEST_F(PluginHostTest, WhatAPluginThrowsEndsAtTheHost) {
  Register(u"Thrower", 20, u"throwingtoday.dll");
  Register(u"Stumbler", 20, u"throwingtoday.dll");
  LoadPlugins(u"\\Theme\\");
  // Both items use the same library. Thrower ends up without a window while Stumbler gets one, so
  // failures during creation and in later calls are both covered.
  ApplyPluginList({u"Thrower", u"Stumbler"}, {-1, -1});
  EXPECT_FALSE(FindTodayPlugin(u"Thrower")->HasWindow());
  TodayPlugin* stumbler = FindTodayPlugin(u"Stumbler");
  ASSERT_TRUE(stumbler->HasWindow());
  // No expectation is needed: an exception that got past the host would fail the test here.
  stumbler->Refresh();
  EXPECT_FALSE(stumbler->Navigate(0));
}

TEST_F(PluginHostTest, TheItemsSwitchedOffGoBackOnAtTheEndEvenWhenNotHosted) {
  Register(u"Sample", 20);
  Register(u"Thrower", 20, u"throwingtoday.dll");
  Register(u"Off", 20);
  CRegistry off;
  off.root = HKEY_LOCAL_MACHINE;
  ASSERT_TRUE(off.Open(TodayItemKey(u"Off").c_str()));
  // Switched off before loading, so the host finds it off and must not count it among those to
  // restore.
  off.WriteDWORD(u"Enabled", 0);
  PutFile(u"\\Theme\\Plugins\\0.plugin", PlacementBytes(u"Sample"));
  PutFile(u"\\Theme\\Plugins\\1.plugin", PlacementBytes(u"Thrower"));
  PutFile(u"\\Theme\\Plugins\\2.plugin", PlacementBytes(u"Off"));
  LoadPlugins(u"\\Theme\\");
  ASSERT_NE(FindTodayPlugin(u"Sample"), nullptr);
  // Thrower has no window and is dropped while loading, yet its item was switched off and has to
  // come back on.
  EXPECT_EQ(FindTodayPlugin(u"Thrower"), nullptr);
  for (const char16_t* name : {u"Sample", u"Thrower", u"Off"}) EXPECT_EQ(Counted(name, u"Enabled"), 0);
  ReleasePlugins();
  EXPECT_EQ(Counted(u"Sample", u"Enabled"), 1);
  EXPECT_EQ(Counted(u"Thrower", u"Enabled"), 1);
  // Stays 0: the release restores the earlier state instead of switching every item on.
  EXPECT_EQ(Counted(u"Off", u"Enabled"), 0);
}

}  // namespace
