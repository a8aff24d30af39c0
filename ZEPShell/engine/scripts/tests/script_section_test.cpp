/*
 * Checks the two operations on one event's part of a script: SectionSteps takes its steps out and
 * MergeSection puts edited steps back. A section runs from its label to the next label, and the
 * tap section, named by an empty event, is what stands before the first label. The merge cases
 * compare the whole resulting script, so a lost, moved or doubled step anywhere in it fails the
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scripts/script_section.h"

namespace {

ScriptEntry Step(std::int32_t id, std::u16string argument = u"") { return {id, std::move(argument)}; }
ScriptEntry Label(std::u16string name) { return {kScriptLabel, std::move(name)}; }

// The edited section is the one named by event; steps is its complete new content, without the
// label.
struct MergeCase {
  const char* what;
  Script script;
  std::u16string event;
  std::vector<ScriptEntry> steps;
  Script merged;
};

TEST(ScriptSectionTest, MergeReplacesOnlyTheEditedSection) {
  // In the third case the OnHold section holds only step 24, which gives way to 26, while the tap
  // step before it and OnShow after it stay. A section not found goes to the end under a new
  // label, even with no steps. The tap section has no label to leave behind, so emptying it in an
  // empty script gives an empty script.
  const std::vector<MergeCase> cases = {
      {"the tap section goes in front of the labelled ones",
       {Step(1, u"A,0"), Label(u"OnShow"), Step(24)},
       u"",
       {Step(26), Step(30)},
       {Step(26), Step(30), Label(u"OnShow"), Step(24)}},
      {"a script starting with a label gets the tap steps before it",
       {Label(u"OnHold"), Step(24)},
       u"",
       {Step(26)},
       {Step(26), Label(u"OnHold"), Step(24)}},
      {"OnHold before OnShow: both other sections stay in order",
       {Step(1, u"A,0"), Label(u"OnHold"), Step(24), Label(u"OnShow"), Step(30)},
       u"OnHold",
       {Step(26)},
       {Step(1, u"A,0"), Label(u"OnHold"), Step(26), Label(u"OnShow"), Step(30)}},
      {"OnHold after OnShow: both other sections stay in order",
       {Step(1, u"A,0"), Label(u"OnShow"), Step(30), Label(u"OnHold"), Step(24)},
       u"OnHold",
       {Step(26)},
       {Step(1, u"A,0"), Label(u"OnShow"), Step(30), Label(u"OnHold"), Step(26)}},
      {"a missing section is appended under its label",
       {Step(1, u"A,0"), Label(u"OnShow"), Step(30)},
       u"OnHold",
       {Step(26)},
       {Step(1, u"A,0"), Label(u"OnShow"), Step(30), Label(u"OnHold"), Step(26)}},
      {"an empty missing section still leaves its label",
       {Step(1, u"A,0")},
       u"OnHold",
       {},
       {Step(1, u"A,0"), Label(u"OnHold")}},
      {"two labels of one name: the first section is edited, the second stays",
       {Label(u"OnHold"), Step(24), Label(u"OnHold"), Step(30)},
       u"OnHold",
       {Step(26)},
       {Label(u"OnHold"), Step(26), Label(u"OnHold"), Step(30)}},
      {"label names compare exactly",
       {Label(u"onhold"), Step(24)},
       u"OnHold",
       {Step(26)},
       {Label(u"onhold"), Step(24), Label(u"OnHold"), Step(26)}},
      {"emptying the tap section of an empty script", {}, u"", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(MergeSection(c.script, c.event, c.steps), c.merged) << c.what;
}

TEST(ScriptSectionTest, SectionStepsAreTheStepsARunWalks) {
  const Script script = {Step(1, u"A,0"), Label(u"OnHold"), Step(24), Step(30), Label(u"OnShow"), Step(26)};
  EXPECT_EQ(SectionSteps(script, u""), (std::vector<ScriptEntry>{Step(1, u"A,0")}));
  EXPECT_EQ(SectionSteps(script, u"OnHold"), (std::vector<ScriptEntry>{Step(24), Step(30)}));
  EXPECT_EQ(SectionSteps(script, u"OnShow"), (std::vector<ScriptEntry>{Step(26)}));
  // An absent section and an empty one look the same here: both give no steps.
  EXPECT_TRUE(SectionSteps(script, u"OnHide").empty());
  // The label comes first, so nothing is left for the tap, and step 24 must not slip into it.
  EXPECT_TRUE(SectionSteps({Label(u"OnHold"), Step(24)}, u"").empty());
}

}  // namespace
