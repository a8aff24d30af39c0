#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agenda_fixture.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/tests/program_stand_in.h"

namespace {

using namespace agenda_tests;

struct Question {
  std::u16string text;
  std::u16string caption;
  UINT flags = 0;
};

class AgendaTaps : public AgendaTest {
 protected:
  void SetUp() override {
    AgendaTest::SetUp();
    installed.program.showMessageBox = [this](LPCWSTR text, LPCWSTR caption, UINT flags) {
      questions.push_back(Question{text, caption, flags});
      // Read when the question comes up, so a test can change the answer between two taps.
      return answer;
    };
    agenda->showTasks = true;
    agenda->showAppointments = false;
    agenda->script = {{3, u"Tapped"}};
    // The percent signs would come out changed if the subject were ever used as a format string.
    Add(0, Task(0, 0, u"100% %s done", 9));
    agenda->Layout();
  }

  POINT BoxCentre() {
    const RECT& box = TaskView(0, 0).boxRect;
    // Adding the rectangle's origin is enough only because the agenda is not scrolled; otherwise
    // scrollPos would have to be taken off.
    return POINT{agenda->rect.left + (box.left + box.right) / 2, agenda->rect.top + (box.top + box.bottom) / 2};
  }
  POINT OnText() {
    const RECT& text = TaskView(0, 0).textRect;
    return POINT{agenda->rect.left + text.left + 3, agenda->rect.top + (text.top + text.bottom) / 2};
  }

  InstalledProgram installed;
  std::vector<Question> questions;
  int answer = IDNO;
};

TEST_F(AgendaTaps, BoxTapAsksTheQuestionWithTheSubjectAsItStands) {
  const POINT box = BoxCentre();
  agenda->OnTap(box.x, box.y);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].text, u"Mark \"100% %s done\" Complete?");
  EXPECT_EQ(questions[0].caption, u"Confirm");
  EXPECT_EQ(questions[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  answer = IDYES;
  agenda->OnTap(box.x, box.y);
  EXPECT_EQ(questions.size(), 2u);
  // Neither No nor Yes runs the script: a tap that the box takes ends there.
  EXPECT_TRUE(owner.host.runs.empty());
}

// The question's own message loop runs the agenda's refreshes: the entries may be rebuilt, and
// their storage moved, before the answer comes.
TEST_F(AgendaTaps, EntriesRebuiltWhileTheQuestionIsOpenDoNotUpsetTheAnswer) {
  installed.program.showMessageBox = [this](LPCWSTR text, LPCWSTR caption, UINT flags) {
    questions.push_back(Question{text, caption, flags});
    // Destroys the tapped entry, and the additions make a list that held one entry grow, so a
    // reference kept across the question would dangle.
    agenda->taskEntries[0].clear();
    for (int i = 0; i < 16; ++i) Add(0, Task(0, 0, u"Added meanwhile", 100 + i));
    agenda->Layout();
    return IDYES;
  };
  const POINT box = BoxCentre();
  agenda->OnTap(box.x, box.y);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_TRUE(owner.host.runs.empty());
}

TEST_F(AgendaTaps, WhatABoxTapDoesFollowsTheSettings) {
  // The script runs exactly when the tap does not go to completing the task: off the box, or on a
  // box that is set not to complete.
  const struct {
    const char* what;
    bool confirm;
    bool boxDoesNotComplete;
    bool onBox;
    std::size_t questions;
    std::size_t scripts;
  } cases[] = {
      {"confirmed", true, false, true, 1, 0},
      {"at once", false, false, true, 0, 0},
      {"box does not complete", true, true, true, 0, 1},
      {"on the text", true, false, false, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    questions.clear();
    owner.host.runs.clear();
    agenda->confirmCompletion = c.confirm;
    agenda->boxDoesNotComplete = c.boxDoesNotComplete;
    const POINT at = c.onBox ? BoxCentre() : OnText();
    agenda->OnTap(at.x, at.y);
    EXPECT_EQ(questions.size(), c.questions);
    ASSERT_EQ(owner.host.runs.size(), c.scripts);
    if (c.scripts != 0) {
      EXPECT_EQ(owner.host.runs[0].source, agenda.get());
      EXPECT_EQ(owner.host.runs[0].steps, agenda->script);
      EXPECT_EQ(owner.host.runs[0].x, at.x);
    }
  }
}

TEST_F(AgendaTaps, HoldOnATitleOffersNewAppointmentAndNewTask) {
  std::vector<UINT> commands;
  installed.program.trackMenu = [&](HMENU menu, int, int) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) commands.push_back(GetMenuItemID(menu, i));
    // 0 means that nothing was chosen, so the test sees the menu without creating an entry.
    return 0;
  };
  agenda->holdDateMenu = true;
  // Row 1 lies in the first date title, at the top of the agenda.
  ASSERT_TRUE(agenda->HandlesHold(20, 1));
  agenda->OnHold(20, 1);
  EXPECT_EQ(commands, (std::vector<UINT>{1, 2}));
  agenda->holdDateMenu = false;
  EXPECT_FALSE(agenda->HandlesHold(20, 1));
}

class AgendaScrolling : public AgendaTest {
 protected:
  void SetUp() override {
    AgendaTest::SetUp();
    ASSERT_TRUE(calendar_tests::ImagingReady());
    PutFile(u"\\Theme\\arrow.bmp", SolidBitmapFile(13, 13, 0xFF0000));
    agenda->imagePaths[kUpArrow] = agenda->imagePaths[kDownArrow] = u"\\Theme\\arrow.bmp";
    agenda->LoadImages();
    // With 13-pixel arrows the up arrow covers y 100 to 112, the track 113 to 186 and the down
    // arrow 187 to 199. Layout has to follow, as it decides whether there is a bar.
    agenda->rect = RECT{0, 100, 240, 200};
    for (int i = 0; i < 12; ++i) Add(0, Timed(0, At(0, 13), At(0, 23), u"Meeting"));
    agenda->Layout();
    Drawn();  // places the thumb
  }

  // The greatest scroll position: content height less the 100 visible rows, so content of 240
  // stops at 140.
  int Lowest() const { return agenda->contentHeight - 100; }
};

TEST_F(AgendaScrolling, ArrowsStepAndTheTrackPagesWithinTheContent) {
  ASSERT_TRUE(agenda->hasScrollBar);
  ASSERT_GT(Lowest(), 100);
  agenda->BeginCapture(235, 195);  // the down arrow
  agenda->EndCapture(235, 195);
  EXPECT_EQ(agenda->scrollPos, 5);
  agenda->BeginCapture(235, 105);  // the up arrow
  agenda->EndCapture(235, 105);
  EXPECT_EQ(agenda->scrollPos, 0);
  agenda->BeginCapture(235, 105);
  EXPECT_EQ(agenda->scrollPos, 0);  // never above the top

  // Five rows below the thumb's lower end, while the thumb is still at the top of the track. A
  // press there moves on by one visible height, 100.
  const int belowThumb = 100 + 13 + agenda->thumbLength + 5;
  agenda->BeginCapture(235, belowThumb);
  EXPECT_EQ(agenda->scrollPos, 100);
  for (int i = 0; i < 10; ++i) {
    // Draws before each press, so that the thumb stands where the last scroll put it.
    Drawn();
    agenda->BeginCapture(235, 186);
    agenda->EndCapture(235, 186);
  }
  EXPECT_EQ(agenda->scrollPos, Lowest());
  Drawn();
  agenda->BeginCapture(235, 114);  // the track above the thumb
  EXPECT_EQ(agenda->scrollPos, Lowest() - 100);
}

TEST_F(AgendaScrolling, ThumbDragFollowsThePen) {
  const int onThumb = 100 + 13 + agenda->thumbLength / 2;
  agenda->BeginCapture(235, onThumb);
  ASSERT_TRUE(agenda->draggingThumb);
  EXPECT_EQ(agenda->scrollPos, 0);
  agenda->OnCaptureMove(235, onThumb + 10);
  // Ten rows of pen travel are scaled from the 74 rows of track to the whole content: with content
  // of 240, 2400 / 74 gives 32.
  EXPECT_EQ(agenda->scrollPos, agenda->contentHeight * 10 / (100 - 26));
  agenda->OnCaptureMove(235, onThumb + 1000);
  EXPECT_EQ(agenda->scrollPos, Lowest());
  agenda->OnCaptureMove(235, 0);
  EXPECT_EQ(agenda->scrollPos, 0);
  agenda->EndCapture(235, 0);
  EXPECT_FALSE(agenda->draggingThumb);
}

TEST_F(AgendaScrolling, NoBarWhereTheArrowsLeaveNoTrack) {
  // 26 rows are just the two arrows, which leaves a track of 0.
  agenda->rect = RECT{0, 100, 240, 126};
  agenda->Layout();
  EXPECT_FALSE(agenda->hasScrollBar);
  EXPECT_FALSE(agenda->WantsCapture(235, 113));
  // Forces a drag that no press could have started: the move must cope with a track length of 0,
  // by which the scaling would divide.
  agenda->draggingThumb = true;
  agenda->OnCaptureMove(235, 120);
  EXPECT_EQ(agenda->scrollPos, 0);
  Drawn();
}

}  // namespace
