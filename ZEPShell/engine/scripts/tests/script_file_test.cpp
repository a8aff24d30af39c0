/*
 * Covers script files from single lines to whole saves: how a line becomes a step, how a file is
 * split, limited and decoded, and what bytes a save leaves behind. PutFile and FileBytes work on
 * raw bytes, so reader and writer are each checked against exact file content before the round
 * trips join them. The tests at the end check the command table itself, whose keywords the line
 * parser depends on. Files are kept under one folder, with names reused from test to test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "engine/scripts/script_command_table.h"
#include "engine/scripts/script_file.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/files/tests/kill_at_each_step.h"

namespace {

using Bytes = std::string;

// Binary mode keeps CR and LF as given, which the line-end tests rely on. No bytes still makes an
// empty file.
void PutFile(const std::u16string& path, const Bytes& bytes) {
  CreateFolderPath(GetParentFolder(path));
  FILE* file = _wfopen(path.c_str(), u"wb");
  ASSERT_NE(file, nullptr);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// A missing file gives the same result as an empty one. The character is held in an int so that a
// byte of 0xFF is not mistaken for EOF.
Bytes FileBytes(const std::u16string& path) {
  Bytes bytes;
  FILE* file = _wfopen(path.c_str(), u"rb");
  if (!file) return bytes;
  for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<char>(c));
  std::fclose(file);
  return bytes;
}

Script Read(const Bytes& bytes) {
  PutFile(u"\\s\\read.script", bytes);
  // The old step must vanish: the reader replaces the script and doesn't add to it.
  Script script{{0, u"stale"}};
  ReadScriptFile(u"\\s\\read.script", script);
  return script;
}

struct LineCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
  const char* name;
  std::u16string line;
  std::int32_t id;
  std::u16string argument;
};

class ScriptLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLineTest, ReadsAsTheStep) {
  const auto entry = ParseScriptLine(GetParam().line);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->commandId, GetParam().id);
  EXPECT_EQ(entry->argument, GetParam().argument);
}

// A line that is just the start of a keyword counts as that keyword, so "Pa" is "Page:" and "E" is
// "Event:". Keywords match ignoring case, while the argument keeps its own. "Quit" has no colon,
// so whatever follows it is its argument: "Quitnow" gives "now". Blanks and tabs are cut from both
// ends of an argument, but the one inside "My App.exe" stays.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLineTest,
    ::testing::Values(LineCase{"Label", u"Event:OnHold", kScriptLabel, u"OnHold"},
                      LineCase{"LowerCaseLabelKeepsNameCase", u"event:onhold", kScriptLabel, u"onhold"},
                      LineCase{"EmptyLabel", u"Event:", kScriptLabel, u""},
                      LineCase{"LoneE", u"E", kScriptLabel, u""},
                      LineCase{"StartOfKeyword", u"Pa", 1, u""},
                      LineCase{"LowerCaseKeyword", u"page:Home", 1, u"Home"},
                      LineCase{"PageWithAnimation", u"Page:Home,1", 1, u"Home,1"},
                      LineCase{"TrimmedArgument", u"Launch: \t\\Windows\\My App.exe  ", 15, u"\\Windows\\My App.exe"},
                      LineCase{"ArgumentOnPlainCommand", u"Quitnow", 24, u"now"},
                      LineCase{"LastCommand", u"Vibrate:500", 53, u"500"},
                      LineCase{"LongestKeyword", u"GridContactImage:3", 35, u"3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptFileTest, LinesThatMatchNothingAreDropped) {
  EXPECT_FALSE(ParseScriptLine(u"Bogus"));
  // A dropped line must not take its neighbours with it.
  EXPECT_EQ(Read("Launch:a\r\nBogus line\r\nQuit\r\n"), (Script{{15, u"a"}, {24, u""}}));
}

TEST(ScriptFileTest, AnyRunOfLineEndsSplitsAndBlankLinesAreNothing) {
  // Between C and D stand six line-end characters in mixed order, which together count as one
  // break.
  EXPECT_EQ(Read("Page:A\rPage:B\nPage:C\r\n\r\n\n\rPage:D"), (Script{{1, u"A"}, {1, u"B"}, {1, u"C"}, {1, u"D"}}));
  EXPECT_EQ(Read(""), Script{});
  EXPECT_EQ(Read("\r\n\r\n"), Script{});
}

TEST(ScriptFileTest, MissingFileReadsAsEmptyScript) {
  Script script{{0, u"stale"}};
  ReadScriptFile(u"\\s\\nothing.script", script);
  EXPECT_TRUE(script.empty());
}

// A script file is read up to its limit: one at the limit is read whole, one past it, or a huge
// sparse one, is not read at all (and costs no more than the limit to find out).
TEST(ScriptFileTest, FilesOverTheSizeLimitAreNotRead) {
  const Bytes steps = "Launch:a\r\nQuit\r\n";
  Bytes atLimit = steps;
  // The steps take 16 bytes and line feeds fill the rest up to the limit. As the steps come last,
  // a reader that stopped even a little early would lose them; the line feeds add no steps of
  // their own.
  atLimit.insert(0, kMaxScriptFileBytes - steps.size(), '\n');
  EXPECT_EQ(Read(atLimit), (Script{{15, u"a"}, {24, u""}}));
  EXPECT_EQ(Read("\n" + atLimit), Script{});

  FILE* file = _wfopen(u"\\s\\huge.script", u"wb");
  ASSERT_NE(file, nullptr);
  std::fputs("Quit\r\n", file);
  // Seeking past the end and writing there makes a file of over 100 MB without writing that many
  // bytes. It has a valid step at both ends, so an empty result means that not even the start was
  // used.
  ASSERT_EQ(std::fseek(file, 100L * 1024 * 1024, SEEK_SET), 0);
  std::fputs("Quit\r\n", file);
  std::fclose(file);
  Script script{{0, u"stale"}};
  ReadScriptFile(u"\\s\\huge.script", script);
  EXPECT_TRUE(script.empty());
  DeleteFile(u"\\s\\huge.script");
}

TEST(ScriptFileTest, TextIsTheDevicesAnsiCodePage) {
  // Bytes E9 and 80 are é and € in Windows code page 1252, so the expected text holds on devices
  // with such an ANSI code page.
  EXPECT_EQ(Read("Launch:\\Caf\xE9\\\x80.exe\r\n"), (Script{{15, u"\\Caf\u00e9\\\u20ac.exe"}}));
}

TEST(ScriptFileTest, WriterPutsOneStepALineWithCrLf) {
  // The argument follows its keyword with nothing between, so "Quit" with "x" becomes "Quitx". An
  // empty label still writes "Event:", and id 0 is written as "None".
  const Script script{{15, u"\\Windows\\Caf\u00e9.exe"}, {kScriptLabel, u"OnHold"}, {1, u"Home,1"}, {24, u"x"},
                      {kScriptLabel, u""}, {0, u""}};
  WriteScriptFile(u"\\s\\w.script", script);
  EXPECT_EQ(FileBytes(u"\\s\\w.script"),
            "Launch:\\Windows\\Caf\xE9.exe\r\nEvent:OnHold\r\nPage:Home,1\r\nQuitx\r\nEvent:\r\nNone\r\n");
}

TEST(ScriptFileTest, WriterReplacesOldContentAndMakesTheFolder) {
  PutFile(u"\\s\\old.script", "Page:Old\r\nPage:Older\r\n");
  // The new content has 10 bytes against 22 before, so any old bytes left over would show.
  WriteScriptFile(u"\\s\\old.script", Script{{8, u""}});
  EXPECT_EQ(FileBytes(u"\\s\\old.script"), "TaskList\r\n");
  WriteScriptFile(u"\\s\\new\\deeper\\1.script", Script{{30, u""}});
  EXPECT_EQ(FileBytes(u"\\s\\new\\deeper\\1.script"), "Refresh\r\n");
}

// A script saved while a kill may come before any call of the save reads whole afterwards, as
// it was or as the save wrote it.
TEST(ScriptFileTest, EveryKillOfASaveLeavesTheOldOrTheNewScript) {
  const Bytes older = "Page:Old\r\n";
  const Script newer{{1, u"Home,1"}, {kScriptLabel, u"OnHold"}, {8, u""}};
  const Bytes written = "Page:Home,1\r\nEvent:OnHold\r\nTaskList\r\n";
  // The first function puts the old script back, the second saves over it, and the third checks
  // the file afterwards. Old or new content is fine after a kill, but a finished save must have
  // left the new one.
  const int kills = foundation::testing::KillAtEachStep(
      [&] { PutFile(u"\\s\\kill.script", older); }, [&] { WriteScriptFile(u"\\s\\kill.script", newer); },
      [&](bool finished) {
        const Bytes now = FileBytes(u"\\s\\kill.script");
        EXPECT_TRUE(now == older || now == written) << now;
        if (finished) {
          EXPECT_EQ(now, written);
        }
      });
  // A change in the number of file calls a save makes changes this count too.
  EXPECT_EQ(kills, 5);  // create, write, flush, close, move
}

TEST(ScriptFileTest, EveryCommandSurvivesARoundTrip) {
  Script script;
  for (const ScriptCommand& command : ScriptCommandTable) {
    // The argument repeats the keyword, as in "Launch:arg Launch:", so the round trip also shows
    // that only the start of a line is matched.
    script.push_back({command.id, u"arg " + std::u16string(command.keyword)});
    script.push_back({kScriptLabel, u"On" + std::u16string(command.keyword)});
  }
  WriteScriptFile(u"\\s\\all.script", script);
  Script back;
  ReadScriptFile(u"\\s\\all.script", back);
  EXPECT_EQ(back, script);
}

TEST(ScriptFileTest, RoundTripLosesOnlyOuterBlanks) {
  WriteScriptFile(u"\\s\\b.script", Script{{15, u"  a b\t"}});
  Script back;
  ReadScriptFile(u"\\s\\b.script", back);
  EXPECT_EQ(back, (Script{{15, u"a b"}}));
}

// The reader takes the first keyword whose start matches: that is only sound while no keyword
// (nor "Event:") begins with another.
TEST(ScriptCommandTableTest, NoKeywordBeginsWithAnother) {
  // Labels are parsed by the same prefix match, so their keyword joins the list.
  std::vector<std::u16string> keywords{std::u16string(kEventKeyword)};
  for (const ScriptCommand& command : ScriptCommandTable) keywords.emplace_back(command.keyword);
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    for (std::size_t j = 0; j < keywords.size(); ++j) {
      // A shorter keyword can't begin with a longer one. Equal lengths are still compared, which
      // catches duplicates, and case is ignored just as the parser does.
      if (i == j || keywords[j].size() < keywords[i].size()) continue;
      EXPECT_NE(_wcsnicmp(keywords[j].c_str(), keywords[i].c_str(), keywords[i].size()), 0)
          << "keyword " << j << " begins with keyword " << i;
    }
  }
}

TEST(ScriptCommandTableTest, DisplayNamesAreUniqueIgnoringCase) {
  for (std::size_t i = 0; i < ScriptCommandTable.size(); ++i) {
    // Starting past i compares each pair once and no name with itself.
    for (std::size_t j = i + 1; j < ScriptCommandTable.size(); ++j) {
      EXPECT_NE(_wcsicmp(std::u16string(ScriptCommandTable[i].displayName).c_str(),
                         std::u16string(ScriptCommandTable[j].displayName).c_str()),
                0);
    }
  }
}

}  // namespace
