/*
 * Checks how strings, scripts and weather folders are rewritten for a theme file. ExportString
 * asks the file system before it changes anything, so its tests need the files that the suite's
 * setup creates. The script and weather tests work on text alone and need none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/export/export_serializers.h"
#include "engine/export/script_rewrite.h"
#include "engine/export/weather_folders.h"
#include "engine/scripts/script_file.h"
#include "engine/serial/tests/device_files.h"

namespace {

using ZEPSkins::ExportString;
using ZEPSkins::SerialExporter;
using ZEPSkins::SerialExportSizer;

const std::u16string kBase = u"\\Strings\\Theme\\";

class ExportStringTest : public ::testing::Test {
 protected:
  // Runs once for the suite, as no test changes these files. One byte is enough content, since
  // only the existence and the name of a file matter here.
  static void SetUpTestSuite() {
    for (const auto* path : {u"\\Strings\\Theme\\notes.txt", u"\\Strings\\Theme\\Page_A\\face.PNG",
                             u"\\Strings\\Pics\\a.JPG", u"\\Strings\\Pics\\b.icon", u"\\Strings\\Pics\\c.ico2",
                             u"\\Strings\\Pics\\d.tga", u"\\Strings\\Pics\\e.gif", u"\\Strings\\Pics\\f.bmp",
                             u"\\Strings\\Pics\\g.pngx", u"\\Strings\\Pics\\.png", u"\\Strings\\Pics\\song.wav"}) {
      PutFile(path, Bytes{1});
    }
    // A folder counts as an existing path too, so "Dock_1" is rewritten like a file of the theme.
    CreateFolderPath(u"\\Strings\\Theme\\Dock_1");
  }
};

TEST_F(ExportStringTest, PathsAreRewrittenByKindAndPlace) {
  struct Case {
    std::u16string text;
    std::u16string exported;
    bool image;
  };
  // The unchanged rows each stop at a different test: "g.pngx" and "song.wav" exist but are
  // neither pictures nor inside the theme, while "missing.png" and "Tahoma" name no file.
  // "\strings\THEME\notes.txt" shows that the theme folder is matched without regard to letter
  // case.
  const Case cases[] = {
      {u"\\Strings\\Pics\\a.JPG", u"[Path2]\\_Images\\a.JPG", true},
      {u"\\Strings\\Pics\\b.icon", u"[Path2]\\_Images\\b.icon", true},
      {u"\\Strings\\Pics\\c.ico2", u"[Path2]\\_Images\\c.ico2", true},
      {u"\\Strings\\Pics\\d.tga", u"[Path2]\\_Images\\d.tga", true},
      {u"\\Strings\\Pics\\e.gif", u"[Path2]\\_Images\\e.gif", true},
      {u"\\Strings\\Pics\\f.bmp", u"[Path2]\\_Images\\f.bmp", true},
      // A picture inside the theme folder travels as a picture too.
      {u"\\Strings\\Theme\\Page_A\\face.PNG", u"[Path2]\\_Images\\face.PNG", true},
      {u"\\strings\\THEME\\notes.txt", u"[Path2]\\notes.txt", false},
      {u"\\Strings\\Theme\\Dock_1", u"[Path2]\\Dock_1", false},
      {u"\\Strings\\Pics\\g.pngx", u"\\Strings\\Pics\\g.pngx", false},
      {u"\\Strings\\Pics\\song.wav", u"\\Strings\\Pics\\song.wav", false},
      {u"\\Strings\\Pics\\missing.png", u"\\Strings\\Pics\\missing.png", false},
      {u"Tahoma", u"Tahoma", false},
      {u"", u"", false},
  };
  for (const Case& c : cases) {
    const auto exported = ExportString(c.text, kBase);
    EXPECT_EQ(exported.text, c.exported) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(exported.isImage, c.image) << std::string(c.text.begin(), c.text.end());
  }
  // Without a base path nothing is rewritten.
  EXPECT_EQ(ExportString(u"\\Strings\\Pics\\a.JPG", u"").text, u"\\Strings\\Pics\\a.JPG");
}

// The sizer counts exactly what the exporter writes, and both leave the caller's string alone.
TEST_F(ExportStringTest, SizerCountsWhatTheExporterWritesAndStringsStayAsHeld) {
  std::vector<std::u16string> texts = {u"\\Strings\\Pics\\a.JPG", u"\\Strings\\Theme\\notes.txt", u"plain", u""};
  // A copy to compare with after each pass, because SerializeString takes its argument by
  // reference and could change it.
  const std::vector<std::u16string> held = texts;
  SerialExportSizer sizer(kBase);
  for (auto& text : texts) sizer.SerializeString(text);
  EXPECT_EQ(texts, held);
  // The buffer has exactly the counted size: too large a count leaves filler at the end, too small
  // a one leaves no room for the last string. The 0xEE filler makes unwritten bytes stand out in
  // the comparison.
  Bytes buffer(static_cast<std::size_t>(sizer.count), 0xEE);
  SerialExporter exporter(buffer.data(), static_cast<std::int64_t>(buffer.size()), kBase);
  for (auto& text : texts) exporter.SerializeString(text);
  EXPECT_EQ(texts, held);
  EXPECT_FALSE(exporter.Failed());
  EXPECT_EQ(buffer, Concat({WireString("[Path2]\\_Images\\a.JPG"), WireString("[Path2]\\notes.txt"),
                            WireString("plain"), WireString("")}));
}

TEST(ScriptRewriteTest, SoundsMoveToTheThemeAndEveryStepGetsItsOwnLine) {
  // One sound has a folder and one has none, with a label between them to show that other steps
  // keep their place and their argument.
  const Script script = {{16, u"\\My Sounds\\ding.wav"}, {kScriptLabel, u"OnHold"}, {16, u"bare.wav"}, {1, u"Home"}};
  std::vector<std::u16string> sounds;
  EXPECT_EQ(ExportScriptText(script, sounds),
            "PlaySound:[Path2]\\_Sounds\\ding.wav\r\nEvent:OnHold\r\nPlaySound:[Path2]\\_Sounds\\bare.wav\r\nPage:Home\r\n");
  // The list holds the arguments as the script had them, not the rewritten ones, since these lead
  // to the files to pack.
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"\\My Sounds\\ding.wav", u"bare.wav"}));
  // Needed because ExportScriptText appends to the list and does not empty it.
  sounds.clear();
  EXPECT_EQ(ExportScriptText({}, sounds), "");
  EXPECT_TRUE(sounds.empty());
}

TEST(WeatherFolderTest, FoldersTravelUnderTheirLastName) {
  // A closing backslash must not give an empty last name, and an empty folder stays empty instead
  // of becoming a bare marker.
  EXPECT_EQ(ExportedWeatherFolder(u"\\Program Files\\Icons\\LargeVGA"), u"[Path2]\\LargeVGA");
  EXPECT_EQ(ExportedWeatherFolder(u"\\Program Files\\Icons\\LargeVGA\\"), u"[Path2]\\LargeVGA");
  EXPECT_EQ(ExportedWeatherFolder(u""), u"");
}

}  // namespace
