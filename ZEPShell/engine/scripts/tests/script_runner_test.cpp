#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/events/ui_thread_work.h"
#include "engine/scripts/execution/script_run_context.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/scripts/execution/script_runner.h"

namespace {

// What the recording handlers saw: "<id>:<argument>" per call.
std::vector<std::u16string>& Calls() {
  static std::vector<std::u16string> calls;
  return calls;
}

void Record(int, int, std::u16string& argument, std::int32_t id) {
  Calls().push_back(std::u16string(1, static_cast<char16_t>(u'0' + id)) + u":" + argument);
  argument = u"changed";
}

// Every slot but "None" records.
ScriptHandlerTable RecordingTable() {
  ScriptHandlerTable table{};
  for (std::size_t id = 1; id < table.size(); ++id) table[id] = Record;
  return table;
}

ScriptEntry Step(std::int32_t id, std::u16string argument) { return ScriptEntry{id, std::move(argument)}; }
ScriptEntry Label(std::u16string name) { return ScriptEntry{kScriptLabel, std::move(name)}; }

std::vector<std::u16string> RunSection(const Script& script, const std::u16string& event) {
  Calls().clear();
  RunScriptSteps(RecordingTable(), 0, 0, script, nullptr, event);
  return Calls();
}

// Tap section, an OnHold section, a second OnHold label and a lower-case one.
const Script kSections = {Step(1, u"tap"),  Step(0, u"none"), Step(2, u""),       Label(u"OnHold"),
                          Step(3, u"hold"), Label(u"OnHold"), Step(4, u"second"), Label(u"onhold"),
                          Step(5, u"lower")};

TEST(ScriptRunner, EachEventRunsOnlyItsSection) {
  struct Case {
    std::u16string event;
    std::vector<std::u16string> calls;
  };
  const Case cases[] = {
      // "None" has no handler; an empty argument still reaches its handler.
      {u"", {u"1:tap", u"2:"}},
      // Only the first label of a name counts; the next label ends the section.
      {u"OnHold", {u"3:hold"}},
      // Names compare with their case.
      {u"onhold", {u"5:lower"}},
      {u"OnShow", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RunSection(kSections, c.event), c.calls) << std::string(c.event.begin(), c.event.end());
}

TEST(ScriptRunner, AScriptStartingWithALabelRunsNothingForTheTap) {
  EXPECT_TRUE(RunSection({Label(u""), Step(1, u"after empty label")}, u"").empty());
  EXPECT_TRUE(RunSection({Label(u"OnHold"), Step(1, u"x")}, u"").empty());
}

TEST(ScriptRunner, HandlersWorkOnCopiesOfTheArguments) {
  const Script script = {Step(1, u"same"), Step(1, u"same")};
  EXPECT_EQ(RunSection(script, u""), (std::vector<std::u16string>{u"1:same", u"1:same"}));
  EXPECT_EQ(script.front().argument, u"same");
}

TEST(ScriptRunner, EveryRunStartsWithAFreshContext) {
  const Script quiet = {Step(20, u""), Step(27, u"255")};  // "NoAnimate", "LaunchColor:"
  int item = 0;
  RunScriptSteps(GetScriptHandlers(), 0, 0, quiet, reinterpret_cast<Item*>(&item), u"");
  EXPECT_FALSE(GetScriptRunContext().launchAnimationEnabled);
  EXPECT_EQ(GetScriptRunContext().launchColor, 255u);
  EXPECT_EQ(GetScriptRunContext().sourceItem, reinterpret_cast<Item*>(&item));

  // Another run, even of a section that does nothing, starts over.
  RunScriptSteps(GetScriptHandlers(), 0, 0, quiet, nullptr, u"OnHold");
  EXPECT_TRUE(GetScriptRunContext().launchAnimationEnabled);
  EXPECT_EQ(GetScriptRunContext().launchColor, 0xFFFFFFu);
  EXPECT_EQ(GetScriptRunContext().sourceItem, nullptr);
}

TEST(ScriptRunner, RunsFromOtherThreadsWaitForTheUiThread) {
  BindUiThread();
  DiscardPostedUiWork();
  GetScriptRunContext() = ScriptRunContext{};
  const Script colour = {Step(27, u"255")};
  std::thread other([&] {
    int item = 0;
    RunScript(0, 0, colour, reinterpret_cast<Item*>(&item), u"");
  });
  other.join();
  EXPECT_EQ(GetScriptRunContext().launchColor, 0u);
  RunPostedUiWork();
  EXPECT_EQ(GetScriptRunContext().launchColor, 255u);
  // The item may be gone by the time the run gets its turn.
  EXPECT_EQ(GetScriptRunContext().sourceItem, nullptr);

  // On the UI thread the run is immediate.
  RunScript(0, 0, {Step(27, u"12")}, nullptr, u"");
  EXPECT_EQ(GetScriptRunContext().launchColor, 12u);
}

}  // namespace
