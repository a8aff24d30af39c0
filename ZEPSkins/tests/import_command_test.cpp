/*
 * Checks how a command line turns into an import road with its texts, and how an interactive
 * import names its target folder. Both tests run tables of cases through plain functions and use
 * no device files, so a new rule needs only a new row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "import/import_command.h"

namespace zepskins {
namespace {

// Cuts each UTF-16 unit down to a char, which is enough for the ASCII texts that label failures
// here.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST(ImportCommandTest, SwitchesChooseTheRoadAndCarryTheirTexts) {
  struct Case {
    std::u16string line;
    ImportRoad road;
    std::u16string file;
    std::u16string folder;
  };
  // The rows fix these rules: switches are upper case, /I and /D count only as a pair in either
  // order, and /F wins over both and leaves the folder empty. The text after /F keeps its
  // surrounding blanks, while those of /I and /D lose blanks, tabs and line ends.
  const Case cases[] = {
      {u"", ImportRoad::kNone, u"", u""},
      {u"/I \\a.zepskin", ImportRoad::kNone, u"", u""},
      {u"/D \\Themes", ImportRoad::kNone, u"", u""},
      {u"/f \\a.zepskin", ImportRoad::kNone, u"", u""},
      {u"/F\\My Documents\\Blue.zepskin", ImportRoad::kInteractive, u"\\My Documents\\Blue.zepskin", u""},
      {u"/F \\x.zepskin ", ImportRoad::kInteractive, u" \\x.zepskin ", u""},
      {u"/I\\a.zepskin/D\\b /F\\c.zepskin", ImportRoad::kInteractive, u"\\c.zepskin", u""},
      {u"/I\\Program Files\\Default.zepskin/D\\Program Files\\Themes\\Default Portrait", ImportRoad::kSilent,
       u"\\Program Files\\Default.zepskin", u"\\Program Files\\Themes\\Default Portrait"},
      {u"/D\\Themes\\T /I\\t.zepskin", ImportRoad::kSilent, u"\\t.zepskin", u"\\Themes\\T"},
      {u" /I \t\\a b.zepskin\r\n /D  \\x y \n", ImportRoad::kSilent, u"\\a b.zepskin", u"\\x y"},
  };
  for (const Case& c : cases) {
    const ImportCommand command = ParseImportCommand(c.line);
    EXPECT_EQ(command.road, c.road) << Narrow(c.line);
    EXPECT_EQ(command.theme_file, c.file) << Narrow(c.line);
    EXPECT_EQ(command.target_folder, c.folder) << Narrow(c.line);
  }
}

TEST(ImportCommandTest, InteractiveTargetIsTheFileStemUnderTheChosenFolder) {
  struct Case {
    std::u16string parent;
    std::u16string file;
    std::optional<std::u16string> target;
  };
  // The stem runs from the last separator, "\" or "/", to the last dot, so "Blue.Glass.zepskin"
  // gives "Blue.Glass". Stems that come out empty, "." or ".." give no target: "...zepskin" would
  // leave "..", the parent of the chosen folder. A ".." earlier in the path does no harm, as it is
  // cut off with the rest.
  const Case cases[] = {
      {u"\\Storage Card\\Themes\\", u"\\My Documents\\Blue.Glass.zepskin", u"\\Storage Card\\Themes\\Blue.Glass"},
      {u"\\Storage Card\\Themes", u"\\Blue.zepskin", u"\\Storage Card\\Themes\\Blue"},
      {u"\\", u"\\x\\NoDot", u"\\NoDot"},
      {u"\\", u"Plain.zepskin", u"\\Plain"},
      {u"\\Themes\\", u"\\x\\..zepskin", std::nullopt},
      {u"\\Themes\\", u"\\x\\...zepskin", std::nullopt},
      {u"\\Themes\\", u"\\x\\.zepskin", std::nullopt},
      {u"\\Themes\\", u"\\x\\", std::nullopt},
      {u"\\Themes\\", u"\\x\\a/..zepskin", std::nullopt},
      {u"\\Themes\\", u"\\x\\../b.zepskin", u"\\Themes\\b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InteractiveTargetFolder(c.parent, c.file), c.target) << Narrow(c.file);
  }
}

}  // namespace
}  // namespace zepskins
