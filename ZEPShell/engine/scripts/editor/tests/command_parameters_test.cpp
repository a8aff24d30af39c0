/*
 * Checks the translation between a script step's argument string and the values the command
 * editor's widgets hold, calling the functions directly rather than through a dialog. Decoding
 * cases go through the Decode helper, which supplies fixed pages and items; encoding cases build a
 * CommandParameters with Named or Text and compare the resulting string. Larger groups are tables
 * whose failure message carries the case's text or numbers. The last test chains both directions,
 * so a change to one side of the format has to be matched on the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scripts/editor/command_parameters.h"

namespace {

// The order matters: the page list tests expect pages the argument doesn't name to follow in this
// order.
const StringList kPages = {u"Home", u"A", u"B", u"C"};
// Each pair is the shown text, then the key. The argument of a reload step stores the key, while
// the widget shows the text.
const std::vector<ItemChoice> kItems = {{u"Clock: 12:00", u"\\T\\Page_Home\\0.item"},
                                        {u"Button: Go", u"\\T\\Pinned\\3.item"}};

// At 96 dpi dock speeds are unscaled, so cases that leave out the density can use the plain table
// values.
CommandParameters Decode(std::int32_t id, std::u16string_view argument, int dpiX = 96) {
  return DecodeParameters(id, argument, kPages, kItems, dpiX);
}

TEST(CommandParametersTest, EveryCommandHasItsWidgets) {
  // Commands 0, 24 and 45, and the unknown id -1, all map to kNone, so an id without a parameter
  // needs no special handling by the caller.
  const std::vector<std::pair<std::int32_t, ParameterKind>> kinds = {
      {0, ParameterKind::kNone},         {1, ParameterKind::kPage},        {2, ParameterKind::kPageList},
      {3, ParameterKind::kPageList},     {5, ParameterKind::kDock},        {7, ParameterKind::kDock},
      {15, ParameterKind::kProgram},     {16, ParameterKind::kSoundFile},  {23, ParameterKind::kPhoneNumber},
      {25, ParameterKind::kDelay},       {27, ParameterKind::kLaunchColor}, {28, ParameterKind::kGrid},
      {29, ParameterKind::kPageBack},    {32, ParameterKind::kGrid},       {34, ParameterKind::kReloadItem},
      {35, ParameterKind::kGridImage},   {42, ParameterKind::kCalendar},   {48, ParameterKind::kCalendar},
      {44, ParameterKind::kAgenda},      {47, ParameterKind::kAgenda},     {45, ParameterKind::kNone},
      {53, ParameterKind::kVibrate},     {24, ParameterKind::kNone},       {-1, ParameterKind::kNone}};
  for (const auto& [id, kind] : kinds) EXPECT_EQ(ParameterKindOf(id), kind) << id;
  EXPECT_EQ(ParameterLabel(ParameterKind::kVibrate), u"Time to vibrate (in milliseconds):");
  EXPECT_EQ(ParameterLabel(ParameterKind::kPageBack), u"");
}

struct SpeedCase {
  int dpiX;
  int effect;
  int entry;
  std::int32_t value;
};

// At 96 dpi the slide entries 0, 1, 2 stand for 30, 10, 5, and effect 6 reads them in reverse.
// Other densities multiply by dpi / 96 and round to nearest: at 131, 5 becomes 6.8 and is written
// as 7, and 30 becomes 40.9 and is written as 41.
TEST(CommandParametersTest, DockSpeedsScaleWithTheDensityAndFadeRunsTheOtherWay) {
  const std::vector<SpeedCase> cases = {
      {96, 1, 0, 30},   {96, 1, 1, 10},   {96, 1, 2, 5},   {96, 1, kNoSelection, 5},
      {96, 6, 0, 5},    {96, 6, 1, 10},   {96, 6, 2, 30},  {96, 6, kNoSelection, 30},
      {192, 2, 0, 60},  {192, 2, 1, 20},  {192, 2, 2, 10}, {192, 6, 0, 10},
      {192, 6, 2, 60},  {131, 0, 2, 7},   {131, 0, 0, 41}, {192, kNoSelection, 0, 60},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DockSpeedValue(c.entry, c.effect, c.dpiX), c.value) << c.dpiX << " " << c.effect << " " << c.entry;
    // An unselected speed yields the same value as entry 2, so the way back can't tell them apart
    // and is checked for real entries alone.
    if (c.entry != kNoSelection) {
      EXPECT_EQ(DockSpeedEntry(c.value, c.effect, c.dpiX), c.entry) << c.dpiX << " " << c.effect << " " << c.value;
    }
  }
  // Values between the table's steps fall to the next slower entry.
  EXPECT_EQ(DockSpeedEntry(6, 1, 96), 1);
  // 11 lies between 10 and 30 and takes the larger value, which is entry 0 for a slide.
  EXPECT_EQ(DockSpeedEntry(11, 1, 96), 0);
  // The larger value wins for fade too, but there 30 sits at entry 2.
  EXPECT_EQ(DockSpeedEntry(11, 6, 96), 2);
  // A value below the smallest step ends at that step: 0 is treated like 5, entry 2 for a slide.
  EXPECT_EQ(DockSpeedEntry(0, 1, 96), 2);
}

// A case lists all four results, so it also proves that values its command doesn't use keep their
// defaults: empty name, animation 0, effect 1, speed 1.
struct DecodeCase {
  const char* what;
  std::int32_t id;
  std::u16string argument;
  int dpiX;
  std::u16string name;
  int animation;
  int effect;
  int speed;
};

// Absent and invalid parts differ. A missing page animation keeps 0, but one outside the range
// gives kNoSelection; "Home,123" is read as 12 and so is out of range. A dock with no comma keeps
// effect 1 and speed 1, whereas "Bar,4" names an effect without a speed and leaves the speed
// unselected. Grid names aren't split, so "Apps,x" stays whole.
TEST(CommandParametersTest, NamedCommandsDecodeIntoNameAnimationEffectAndSpeed) {
  const std::vector<DecodeCase> cases = {
      {"page and animation", 1, u"Home,5", 96, u"Home", 5, 1, 1},
      {"page without a comma keeps slide left", 1, u"Home", 96, u"Home", 0, 1, 1},
      {"page with nothing after the comma", 1, u"Home,", 96, u"Home", 0, 1, 1},
      {"page number read from two characters", 1, u"Home,123", 96, u"Home", kNoSelection, 1, 1},
      {"page number out of range selects nothing", 1, u"Home,9", 96, u"Home", kNoSelection, 1, 1},
      {"negative page number selects nothing", 1, u"Home,-1", 96, u"Home", kNoSelection, 1, 1},
      {"page back", 29, u"7", 96, u"", 7, 1, 1},
      {"page back out of range", 29, u"12", 96, u"", kNoSelection, 1, 1},
      {"dock alone keeps the defaults", 5, u"Bar", 96, u"Bar", 0, 1, 1},
      {"dock fade fast steps show slow", 6, u"Bar,6,5", 96, u"Bar", 0, 6, 0},
      {"dock slide fast", 7, u"Bar,2,5", 96, u"Bar", 0, 2, 2},
      {"dock at 192 dpi medium", 5, u"Bar,3,20", 192, u"Bar", 0, 3, 1},
      {"dock at 192 dpi slow", 5, u"Bar,3,60", 192, u"Bar", 0, 3, 0},
      {"dock fade at 192 dpi fast", 5, u"Bar,6,60", 192, u"Bar", 0, 6, 2},
      {"dock without speed selects no speed", 5, u"Bar,4", 96, u"Bar", 0, 4, kNoSelection},
      {"dock effect out of range", 5, u"Bar,9,10", 96, u"Bar", 0, kNoSelection, 1},
      {"dock rest cut at ten characters", 5, u"Bar,1,0000000005", 96, u"Bar", 0, 1, 2},
      {"grid", 28, u"Apps,x", 96, u"Apps,x", 0, 1, 1},
      {"calendar", 42, u"Cal", 96, u"Cal", 0, 1, 1},
      {"agenda", 46, u"Agenda", 96, u"Agenda", 0, 1, 1},
  };
  for (const auto& c : cases) {
    const CommandParameters v = Decode(c.id, c.argument, c.dpiX);
    EXPECT_EQ(v.name, c.name) << c.what;
    EXPECT_EQ(v.animation, c.animation) << c.what;
    EXPECT_EQ(v.effect, c.effect) << c.what;
    EXPECT_EQ(v.speed, c.speed) << c.what;
  }
}

TEST(CommandParametersTest, TextColourImageAndItemCommandsDecode) {
  EXPECT_EQ(Decode(15, u"\\Windows\\a.exe").text, u"\\Windows\\a.exe");
  EXPECT_EQ(Decode(16, u"[Path2]\\ding.wav").text, u"[Path2]\\ding.wav");
  EXPECT_EQ(Decode(23, u"555").text, u"555");
  EXPECT_EQ(Decode(25, u"300").text, u"300");
  EXPECT_EQ(Decode(53, u"40").text, u"40");
  EXPECT_EQ(Decode(27, u"255").launchColor, 255u);
  // An empty colour argument reads as the number 0, which is black.
  EXPECT_EQ(Decode(27, u"").launchColor, 0u);
  // A command that carries no colour leaves the default, white, for the colour widget to start on.
  EXPECT_EQ(Decode(0, u"").launchColor, 0xFFFFFFu);
  CommandParameters image = Decode(35, u"Grid1,Photo");
  EXPECT_EQ(image.name, u"Grid1");
  EXPECT_EQ(image.image, u"Photo");
  // With no comma, the whole argument serves as both the grid name and the image name.
  image = Decode(35, u"Grid1");
  EXPECT_EQ(image.name, u"Grid1");
  EXPECT_EQ(image.image, u"Grid1");
  EXPECT_EQ(Decode(34, u"\\T\\Pinned\\3.item").itemIndex, 1);
  // The name becomes the entry's shown text, which is what encoding later looks up to find the key
  // again.
  EXPECT_EQ(Decode(34, u"\\T\\Pinned\\3.item").name, u"Button: Go");
  // Keys are compared with case: "pinned" doesn't match "Pinned".
  EXPECT_EQ(Decode(34, u"\\T\\pinned\\3.item").itemIndex, kNoSelection);
  EXPECT_EQ(Decode(34, u"\\T\\Page_Home\\9.item").itemIndex, kNoSelection);
}

TEST(CommandParametersTest, PageListShowsTheNamedPagesFirstAndDropsMissingOnes) {
  using Rows = std::vector<PageRow>;
  // X isn't among kPages and is dropped. B and A keep the argument's order, and the unnamed Home
  // and C follow unchecked.
  EXPECT_EQ(Decode(2, u"B|X|A").pages, (Rows{{u"B", true}, {u"A", true}, {u"Home", false}, {u"C", false}}));
  // Empty parts between bars are skipped. Page names match without regard to case, so "c" takes
  // the place of C, and the row keeps the argument's spelling.
  EXPECT_EQ(Decode(3, u"||c|").pages, (Rows{{u"c", true}, {u"Home", false}, {u"A", false}, {u"B", false}}));
  EXPECT_EQ(Decode(3, u"").pages, (Rows{{u"Home", false}, {u"A", false}, {u"B", false}, {u"C", false}}));
  // Any other command starts the checklist with every page checked.
  EXPECT_EQ(Decode(24, u"").pages, (Rows{{u"Home", true}, {u"A", true}, {u"B", true}, {u"C", true}}));
}

// oldArgument is the step's argument before editing. It comes back when the command has no
// parameter to write or the chosen item can't be resolved.
struct EncodeCase {
  const char* what;
  std::int32_t id;
  CommandParameters values;
  std::u16string oldArgument;
  int dpiX;
  std::u16string argument;
};

// The defaults equal those decoding gives for parts it doesn't fill, so a case spells out just
// what it is about.
CommandParameters Named(std::u16string name, int animation = 0, int effect = 1, int speed = 1) {
  CommandParameters v;
  v.name = std::move(name);
  v.animation = animation;
  v.effect = effect;
  v.speed = speed;
  return v;
}

CommandParameters Text(std::u16string text) {
  CommandParameters v;
  v.text = std::move(text);
  return v;
}

TEST(CommandParametersTest, EveryGroupEncodesAsItsHandlerReadsIt) {
  CommandParameters pages;
  // Encoding follows row order and skips unchecked rows, giving "B|A" although kPages lists A
  // first.
  pages.pages = {{u"B", true}, {u"Home", false}, {u"A", true}};
  CommandParameters none;
  none.pages = {{u"B", false}};
  CommandParameters image = Named(u"Grid1");
  image.image = u"Photo";
  CommandParameters color;
  color.launchColor = 0x00FF00;
  // Unselected values are still written: a missing animation or effect becomes -1, and a missing
  // speed takes entry 2, which is 30 for fade at 96 dpi and 5 * 2 = 10 for a non-fade at 192. Line
  // breaks are removed because a script file holds one step per line, so "Quit" after a break
  // would otherwise be read as a step of its own. Spaces stay, as in " 300 ".
  const std::vector<EncodeCase> cases = {
      {"page", 1, Named(u"Home", 5), u"", 96, u"Home,5"},
      {"page with no animation", 1, Named(u"Home", kNoSelection), u"", 96, u"Home,-1"},
      {"dock medium", 5, Named(u"Bar", 0, 2, 1), u"", 96, u"Bar,2,10"},
      {"dock slow at 192 dpi", 6, Named(u"Bar", 0, 3, 0), u"", 192, u"Bar,3,60"},
      {"dock fade slow", 7, Named(u"Bar", 0, 6, 0), u"", 96, u"Bar,6,5"},
      {"dock fade no speed", 7, Named(u"Bar", 0, 6, kNoSelection), u"", 96, u"Bar,6,30"},
      {"dock no effect no speed", 7, Named(u"Bar", 0, kNoSelection, kNoSelection), u"", 192, u"Bar,-1,10"},
      {"grid", 32, Named(u"Apps"), u"old", 96, u"Apps"},
      {"calendar", 48, Named(u"Cal"), u"", 96, u"Cal"},
      {"agenda", 44, Named(u"Ag"), u"", 96, u"Ag"},
      {"grid image", 35, image, u"", 96, u"Grid1,Photo"},
      {"checked pages in list order", 3, pages, u"x", 96, u"B|A"},
      {"no page checked", 2, none, u"x", 96, u""},
      {"launch colour", 27, color, u"", 96, u"65280"},
      {"page back", 29, Named(u"", 4), u"", 96, u"4"},
      {"program", 15, Text(u"\\Windows\\a.exe"), u"", 96, u"\\Windows\\a.exe"},
      {"call", 23, Text(u"555 1234"), u"", 96, u"555 1234"},
      {"delay not trimmed", 25, Text(u" 300 "), u"", 96, u" 300 "},
      {"vibrate", 53, Text(u"40"), u"", 96, u"40"},
      {"sound", 16, Text(u"\\a.wav"), u"", 96, u"\\a.wav"},
      {"a line break never reaches the file", 15, Text(u"a.exe\r\nQuit"), u"", 96, u"a.exeQuit"},
      {"a command without parameter keeps the old argument", 24, Text(u"x"), u"\\Windows\\a.exe", 96,
       u"\\Windows\\a.exe"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeParameters(c.id, c.values, c.oldArgument, kItems, c.dpiX), c.argument) << c.what;
  }
}

TEST(CommandParametersTest, TextsAreCutAtTheWidgetsLength) {
  const std::u16string longName(300, u'n');
  // The cut applies to the name before the animation is appended, so ",2" survives and the
  // argument may be longer than 259 characters.
  EXPECT_EQ(EncodeParameters(1, Named(longName, 2), u"", kItems, 96), std::u16string(259, u'n') + u",2");
  EXPECT_EQ(EncodeParameters(15, Text(longName), u"", kItems, 96), std::u16string(259, u'n'));
}

// The lookup goes by the shown text in name; itemIndex is left at its default here. Text that
// matches no entry, or an empty item list, returns the old argument, so a step whose item is gone
// doesn't lose its key.
TEST(CommandParametersTest, ReloadItemWritesTheKeyOfTheNamedEntryOrKeepsTheOldOne) {
  EXPECT_EQ(EncodeParameters(34, Named(u"Button: Go"), u"old", kItems, 96), u"\\T\\Pinned\\3.item");
  EXPECT_EQ(EncodeParameters(34, Named(u"Gone"), u"old", kItems, 96), u"old");
  EXPECT_EQ(EncodeParameters(34, Named(u""), u"\\T\\Page_Home\\9.item", {}, 96), u"\\T\\Page_Home\\9.item");
}

// These arguments are already in the form encoding writes. Others come back changed: "Home" gains
// ",0", and a slide speed of 11 turns into 30.
TEST(CommandParametersTest, DecodeThenEncodeGivesTheStepBack) {
  const std::vector<std::pair<std::int32_t, std::u16string>> steps = {
      {1, u"Home,5"}, {5, u"Bar,6,5"}, {6, u"Bar,2,30"}, {29, u"8"}, {27, u"16711680"}, {35, u"G,I"},
      {34, u"\\T\\Page_Home\\0.item"}, {3, u"C|A"}, {16, u"\\x.wav"}, {42, u"Cal"}};
  for (const auto& [id, argument] : steps) {
    EXPECT_EQ(EncodeParameters(id, Decode(id, argument), argument, kItems, 96), argument) << id;
  }
}

}  // namespace
