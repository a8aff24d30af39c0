/*
 * Exercises the block through which overlapping runs find each other: the first opener claims it
 * with a start time and a process id, a later opener reads that claim, and EndStaleRun decides
 * from it whether to end the recorded process. The stale-run cases start real child processes that
 * wait on a shared named event. The fixture resets that event before any child starts and sets it
 * at teardown, so that children still running can leave.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <windows.h>

#include "foundation/dates/current_time.h"
#include "run_block.h"
#include "testing/device_programs.h"

namespace {

TEST(RunBlock, SecondOpenSeesTheFirstRunsClaimAndTheLockGoesWithItsHolders) {
  {
    auto first = RunBlock::Open();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->created());
    first->Claim(46000.25, 4242);
    auto second = RunBlock::Open();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->created());
    EXPECT_EQ(second->start(), 46000.25);
    EXPECT_EQ(second->processId(), 4242u);
  }
  // Both holders were destroyed at the brace above, so this open creates the block anew and the id
  // reads 0, not 4242.
  auto again = RunBlock::Open();
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->created());
  EXPECT_EQ(again->processId(), 0u);
}

// Stand-ins of a run: the same small program installed as "ZEPSky.exe" and as "Other.exe".
class StaleRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"ZEPSky.exe", "Other.exe"}) {
      ce::testing::InstallBuiltProgram("zepsky_stand_in", std::filesystem::path("Program Files/Test") / name);
    }
    // Manual reset, so a single SetEvent releases every waiting child. If the event already exists
    // its state is kept, hence the explicit reset.
    go_ = CreateEvent(nullptr, TRUE, FALSE, u"StandInGo");
    ResetEvent(go_);
  }
  void TearDown() override {
    SetEvent(go_);
    for (PROCESS_INFORMATION& child : children_) {
      WaitForSingleObject(child.hProcess, 10000);
      CloseHandle(child.hProcess);
      CloseHandle(child.hThread);
    }
    CloseHandle(go_);
  }

  PROCESS_INFORMATION Start(const char16_t* program) {
    PROCESS_INFORMATION child{};
    std::u16string command_line;
    EXPECT_TRUE(CreateProcess(program, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &child));
    children_.push_back(child);
    return child;
  }

  HANDLE go_ = nullptr;
  std::vector<PROCESS_INFORMATION> children_;
};

TEST_F(StaleRunTest, OnlyARunOlderThanAMinuteThatIsStillZEPSkyIsEnded) {
  constexpr double kMinute = 1.0 / 1440.0;
  const struct {
    const char* name;
    const char16_t* program;
    double age;
    bool ended;
  } cases[] = {
      {"stale run", u"\\Program Files\\Test\\ZEPSky.exe", 1.5 * kMinute, true},
      {"run younger than a minute", u"\\Program Files\\Test\\ZEPSky.exe", 0.5 * kMinute, false},
      {"id now used by another program", u"\\Program Files\\Test\\Other.exe", 10 * kMinute, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PROCESS_INFORMATION child = Start(c.program);
    auto block = RunBlock::Open();
    ASSERT_TRUE(block);
    // Dates count in days, so 1.5 * kMinute backdates the claim by 90 seconds.
    block->Claim(CurrentDateTime() - c.age, child.dwProcessId);
    auto later = RunBlock::Open();
    ASSERT_TRUE(later);
    EXPECT_EQ(EndStaleRun(*later, CurrentDateTime()), c.ended);
    // An ended child gets up to 10 s to exit; a survivor must still be running after 200 ms, well
    // inside its own 30 s wait.
    EXPECT_EQ(WaitForSingleObject(child.hProcess, c.ended ? 10000 : 200), c.ended ? WAIT_OBJECT_0 : WAIT_TIMEOUT);
  }
}

TEST_F(StaleRunTest, RunThatAlreadyEndedIsNotLookedFor) {
  auto block = RunBlock::Open();
  ASSERT_TRUE(block);
  // A start of 1.0 is far older than a minute, so age cannot be what makes either call return
  // false.
  block->Claim(1.0, 0);
  EXPECT_FALSE(EndStaleRun(*block, CurrentDateTime()));
  block->Claim(1.0, GetCurrentProcessId());
  EXPECT_FALSE(EndStaleRun(*block, CurrentDateTime()));
}

}  // namespace
