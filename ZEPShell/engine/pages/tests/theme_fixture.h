// A fresh theme folder per test, named by the test, chosen through the settings' "Portrait Theme"
// value as a user's theme is; and a small item type that records what happens to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "engine/items/item.h"
#include "engine/items/item_factory.h"
#include "engine/serial/serializer.h"
#include "engine/serial/tests/device_files.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/shell_context.h"
#include "engine/shell/tests/program_stand_in.h"
#include "engine/wallpaper/wallpaper_engine.h"
#include "foundation/registry/registry.h"

inline constexpr std::int32_t kTestItemType = 6;

// Its payload is the base item's: rect and z-order.
class TestItem : public Item {
 public:
  void Draw(Surface*) override { ++draws; }
  void Unload() override { ++unloads; }
  void Reload() override { ++reloads; }
  int draws = 0;
  int unloads = 0;
  int reloads = 0;
};

inline void RegisterTestItem() {
  ItemTypes().Register(
      {.id = kTestItemType, .name = u"Test", .createItem = []() -> std::unique_ptr<Item> { return std::make_unique<TestItem>(); }});
}

// Pages paint over the wallpaper: a white one lets a test see only what the page draws.
inline void UseWhiteWallpaper() {
  COLORREF white = 0xFFFFFF;
  SetWallpaper(u"", 0, &white, &white, 0, false);
}

inline std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

inline void WriteRegString(LPCWSTR name, const std::u16string& value) {
  CRegistry key;
  ASSERT_TRUE(key.Open(kSettingsKey, true));
  key.WriteString(name, value);
}

inline std::u16string ReadRegString(LPCWSTR name) {
  CRegistry key;
  std::u16string value;
  if (key.Open(kSettingsKey, true)) key.ReadStringDef(name, value, u"<none>");
  return value;
}

// A script file's one line, in the device's 8-bit text.
inline Bytes ScriptLine(const std::string& line) {
  Bytes bytes(line.begin(), line.end());
  bytes.push_back('\r');
  bytes.push_back('\n');
  return bytes;
}

inline Bytes Byte(std::uint8_t value) { return {value}; }

// "page.dat" of a page that has all its defaults, field by field.
inline Bytes DefaultPagePayload(std::uint32_t interval) {
  return Concat({WireString(""), Int32(0), Int32(0), Byte(1), Byte(0), Int32(0), Int32(0), Int32(0), Byte(1), Byte(0),
                 WireString(""), WireString(""), Int32(0), Byte(0), Byte(0), Byte(0), Byte(0), WireString(""),
                 WireString(""), Int32(interval)});
}

// An item file as the format spells it: type, length, rect and z-order.
inline Bytes ItemFileBytes(std::int32_t type, int left, int top, int right, int bottom, int z) {
  return Concat({Int32(type), Int32(20), Int32(left), Int32(top), Int32(right), Int32(bottom), Int32(z)});
}

class ThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestItem();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    themeFolder = u"\\Themes\\" + Wide(info->name()) + u"\\";
    WriteRegString(u"Portrait Theme", themeFolder.substr(0, themeFolder.size() - 1));
    // The theme's storage is there: loads do not wait for a card.
    CreateFolderPath(u"\\Themes");
    SetThemeFolder(themeFolder);
    ResetWallpaper();
    hooks.program.runScript = [this](const Script& script) {
      for (const auto& step : script) ranScripts.push_back(step.argument);
    };
    hooks.program.publishPageName = [this](const std::u16string& name) { published.push_back(name); };
  }

  void TearDown() override {
    GetScreenMetrics() = ScreenMetrics{};
  }

  // A folder made now, so that creation order is the order of the calls.
  void MakeFolder(const std::u16string& relative) { CreateFolderPath(themeFolder + relative); }

  InstalledProgram hooks;
  std::u16string themeFolder;
  std::vector<std::u16string> ranScripts;
  std::vector<std::u16string> published;
};
