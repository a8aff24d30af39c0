// A small theme on the test device for the export tests: a page with a picture item and its
// script, a pinned item, page and theme scripts, a picture and sounds outside the theme folder,
// a sound already inside it (as an imported theme has), and a weather icon folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/items/item.h"
#include "engine/items/item_factory.h"
#include "engine/pages/tests/theme_fixture.h"
#include "engine/scripts/item_script.h"
#include "engine/settings/program_settings.h"

inline constexpr std::int32_t kPictureItemType = 15;

// The base item's fields, then the path of its picture; its script travels beside it.
class PictureItem : public Item {
 public:
  void Draw(Surface*) override {}
  void Serialize(ISerializer* s) override {
    Item::Serialize(s);
    s->SerializeString(picture);
    SerializeItemScript(script, s, *this);
  }
  std::u16string picture;
  Script script;
};

inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline Bytes PictureItemPayload(int left, int top, int right, int bottom, int z, const std::string& picture) {
  return Concat({Int32(left), Int32(top), Int32(right), Int32(bottom), Int32(z), WireString(picture)});
}

inline Bytes ItemFile(std::int32_t type, const Bytes& payload) {
  return Concat({Int32(type), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

inline Bytes DatFile(const Bytes& payload) { return Concat({Int32(static_cast<std::uint32_t>(payload.size())), payload}); }

inline Bytes FontBytes(std::uint32_t size, std::uint32_t color) {
  return Concat({Int32(size), Int32(0), Int32(color), Int32(0), WireString("Tahoma")});
}

// "defaults.dat" of a theme that set nothing but its first page.
inline Bytes DefaultsPayload(const std::string& firstPage) {
  const Bytes tabs = Concat({WireString(""), WireString(""), WireString(""), FontBytes(6, 0), FontBytes(12, 0xFFFFFF), Int32(0)});
  return Concat({WireString(firstPage), Byte(0), Int32(0), Byte(1), Byte(0), Byte(0), Int32(1), tabs, Int32(7), Byte(0)});
}

inline std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

class ExportTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    ItemTypes().Register({.id = kPictureItemType,
                          .createItem = []() -> std::unique_ptr<Item> { return std::make_unique<PictureItem>(); }});
    saved = Settings();
  }
  void TearDown() override {
    Settings() = saved;
    ThemeTest::TearDown();
  }

  // Files outside the theme live in a folder of their own per test.
  std::u16string Outside(const std::u16string& relative) const { return u"\\Outside" + themeFolder + relative; }

  void MakeFixtureTheme() {
    PutFile(themeFolder + u"defaults.dat", DatFile(DefaultsPayload("Desktop")));
    PutFile(themeFolder + u"Page_Desktop\\page.dat", DatFile(DefaultPagePayload(10)));
    PutFile(themeFolder + u"Page_Desktop\\0.item",
            ItemFile(kPictureItemType, PictureItemPayload(10, 20, 110, 70, 0, Narrow(Outside(u"Pics\\sun.png")))));
    PutFile(themeFolder + u"Page_Desktop\\0.script",
            Concat({ScriptLine("PlaySound:" + Narrow(Outside(u"Sounds\\ding.wav"))), ScriptLine("??? no step"),
                    ScriptLine("Event:OnHold"), ScriptLine("Page:  Second ")}));
    PutFile(themeFolder + u"Page_Desktop\\left.script", ScriptLine("PlaySound:[Path2]\\_Sounds\\tick.wav"));
    PutFile(themeFolder + u"Pinned\\0.item",
            ItemFile(kPictureItemType, PictureItemPayload(0, 0, 40, 40, 0, Narrow(themeFolder) + "notes.txt")));
    PutFile(themeFolder + u"notes.txt", Text("notes"));
    PutFile(themeFolder + u"_Sounds\\tick.wav", Text("TICK"));
    PutFile(themeFolder + u"Startup.script", ScriptLine("??? nothing known"));
    PutFile(themeFolder + u"Wakeup.script", ScriptLine("Next:"));
    PutFile(Outside(u"Pics\\sun.png"), Text("SUNPNG"));
    PutFile(Outside(u"Sounds\\ding.wav"), Text("DING"));
    PutFile(Outside(u"Icons\\Large\\1.png"), Text("L1"));
  }

  // The weather settings of the loaded theme: one icon folder, of type 2.
  void UseWeatherFolder() {
    Settings().weatherSmallIconPath.clear();
    Settings().weatherMediumIconPath.clear();
    Settings().weatherIconPath = Outside(u"Icons\\Large");
    Settings().weatherIconType = 2;
  }

  ProgramSettings saved;
};
