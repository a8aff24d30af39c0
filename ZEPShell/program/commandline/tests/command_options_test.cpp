/*
 * Checks the parsers and the copy-data reader without any window. Two parameterised suites feed
 * tables of lines and dock specs through ParseForwardRequest and ParseDockEffectSpec, so a new
 * case is usually one more row. The restart option and ReadCopyDataText have plain tests, the
 * latter on records built by hand with chosen byte counts.
 */
#include "program/commandline/command_options.h"

#include <gtest/gtest.h>

#include <string>

#include "program/commandline/copy_data_text.h"
#include "program/kernel/registered_messages.h"

namespace {

using Action = ForwardRequest::Action;

// One line and the request expected from it. Code and value are compared only for kCopyData,
// message and wParam only for kPost, so the other fields of a row are placeholders.
struct ForwardCase {
  const char16_t* line;
  Action action;
  DWORD code;
  const char16_t* value;
  const char16_t* message;
  WPARAM wParam;
};

class ForwardRequests : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(ForwardRequests, TheFirstOptionOfTheTableDecides) {
  const ForwardCase& c = GetParam();
  const ForwardRequest request = ParseForwardRequest(c.line);
  EXPECT_EQ(request.action, c.action);
  // The branches also keep null pointers away from the std::u16string constructor: post rows have
  // no value, and copy-data rows have no message.
  if (c.action == Action::kCopyData) {
    EXPECT_EQ(request.code, c.code);
    EXPECT_EQ(request.value, std::u16string(c.value));
  }
  if (c.action == Action::kPost) {
    EXPECT_EQ(std::u16string(request.messageName), std::u16string(c.message));
    EXPECT_EQ(request.wParam, c.wParam);
  }
}

// "--quit --page=Home" shows that table order beats line order. "xvpNextPagex" matches because
// options are found inside longer words, while "--pagemenu" fails on letter case alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForwardRequests,
    ::testing::Values(
        ForwardCase{u"--page=\"My Page\"", Action::kCopyData, kCopyGoToPage, u"My Page", nullptr, 0},
        // Everything after the "=" is the value, a later option included; "--page=" is tested first.
        ForwardCase{u"--page=Home --quit", Action::kCopyData, kCopyGoToPage, u"Home --quit", nullptr, 0},
        ForwardCase{u"--quit --page=Home", Action::kCopyData, kCopyGoToPage, u"Home", nullptr, 0},
        ForwardCase{u"--show-dock=Apps:fast:fade", Action::kCopyData, kCopyShowDock, u"Apps:fast:fade", nullptr, 0},
        ForwardCase{u"--hide-dock=Apps", Action::kCopyData, kCopyHideDock, u"Apps", nullptr, 0},
        ForwardCase{u"--toggle-dock=\"Apps\"", Action::kCopyData, kCopyToggleDock, u"Apps", nullptr, 0},
        ForwardCase{u"--page=", Action::kCopyData, kCopyGoToPage, u"", nullptr, 0},
        ForwardCase{u"--page=\"", Action::kCopyData, kCopyGoToPage, u"", nullptr, 0},
        ForwardCase{u"--pageMenu", Action::kPost, 0, nullptr, kPageMenuMessageName, 0},
        ForwardCase{u"--authorMenu", Action::kPost, 0, nullptr, kAuthorMenuMessageName, 0},
        ForwardCase{u"--quit", Action::kPost, 0, nullptr, kQuitMessageName, 0},
        ForwardCase{u"xvpNextPagex", Action::kPost, 0, nullptr, kCommandLineMessageName, 1},
        ForwardCase{u"vpPrevPage", Action::kPost, 0, nullptr, kCommandLineMessageName, 2},
        ForwardCase{u"--pagemenu", Action::kNone, 0, nullptr, nullptr, 0},
        ForwardCase{u"--restart", Action::kNone, 0, nullptr, nullptr, 0},
        ForwardCase{u"", Action::kNone, 0, nullptr, nullptr, 0}));

// The expected steps are already scaled for dpiX; 96 leaves the table's value unchanged.
struct DockCase {
  const char16_t* spec;
  int dpiX;
  const char16_t* name;
  int effect;
  int steps;
};

class DockSpecs : public ::testing::TestWithParam<DockCase> {};

TEST_P(DockSpecs, SplitNameSpeedAndEffect) {
  const DockCase& c = GetParam();
  const DockEffectSpec spec = ParseDockEffectSpec(c.spec, c.dpiX);
  EXPECT_EQ(spec.name, std::u16string(c.name));
  EXPECT_EQ(spec.effect, c.effect);
  EXPECT_EQ(spec.steps, c.steps);
}

// Scaling rounds to the nearest step: "fast" at 131 dpi is 5 * 131 / 96, about 6.8, and gives 7.
// In "Apps::left" the empty speed matches no word and falls back to 30, while the effect still
// counts. "down:extra" is looked up as one word, hence effect 0.
INSTANTIATE_TEST_SUITE_P(Cases, DockSpecs,
                         ::testing::Values(DockCase{u"Apps", 96, u"Apps", 0, 30}, DockCase{u"Apps", 192, u"Apps", 0, 60},
                                           DockCase{u"Apps:FAST:FADE", 192, u"Apps", 6, 10},
                                           DockCase{u"Apps:fast:fade", 131, u"Apps", 6, 7},
                                           DockCase{u"Apps::left", 96, u"Apps", 2, 30},
                                           DockCase{u"Apps:medium:edge", 96, u"Apps", 1, 10},
                                           DockCase{u"Apps:quick:sideways", 96, u"Apps", 0, 30},
                                           DockCase{u"Apps:slow:down:extra", 96, u"Apps", 0, 30},
                                           DockCase{u"Apps:slow:up", 96, u"Apps", 4, 30},
                                           DockCase{u"Apps:slow:right", 96, u"Apps", 3, 30},
                                           DockCase{u":fast", 96, u"", 0, 5}));

// Unlike the speed and effect words, the option is matched with its letter case.
TEST(RestartOption, IsFoundAnywhereInTheLine) {
  EXPECT_TRUE(HasRestartOption(u"--restart"));
  EXPECT_TRUE(HasRestartOption(u"x --restart y"));
  EXPECT_FALSE(HasRestartOption(u"--Restart"));
}

// The record only borrows data, which must outlive it. The cast is needed because lpData is not
// const; the reader does not write through it.
COPYDATASTRUCT Record(const void* data, DWORD bytes) {
  COPYDATASTRUCT record{};
  record.cbData = bytes;
  record.lpData = const_cast<void*>(data);
  return record;
}

TEST(CopyDataText, IsReadWithinTheByteCount) {
  // The array holds five units with its terminator, so the full count is 10 bytes and the text
  // still ends after four.
  const char16_t terminated[] = u"Home";
  COPYDATASTRUCT record = Record(terminated, sizeof terminated);
  EXPECT_EQ(ReadCopyDataText(&record), u"Home");

  // No terminator within the count: the text ends where the count does.
  const char16_t unterminated[] = {u'P', u'a', u'g', u'e'};
  record = Record(unterminated, sizeof unterminated);
  EXPECT_EQ(ReadCopyDataText(&record), u"Page");
  record = Record(terminated, 2 * sizeof(char16_t));
  EXPECT_EQ(ReadCopyDataText(&record), u"Ho");
  record = Record(terminated, 2 * sizeof(char16_t) + 1);  // an odd byte is no character
  EXPECT_EQ(ReadCopyDataText(&record), u"Ho");

  // A byte count without data must not be believed: the null pointer is tested before any copying.
  record = Record(nullptr, 8);
  EXPECT_EQ(ReadCopyDataText(&record), u"");
  // One byte is less than a UTF-16 unit, so nothing is read.
  record = Record(terminated, 1);
  EXPECT_EQ(ReadCopyDataText(&record), u"");
  EXPECT_EQ(ReadCopyDataText(nullptr), u"");
}

}  // namespace
