// Kills a save at each of its file-system calls in turn: the save runs in a child process that
// dies (SIGKILL) before its n-th replace step, for n = 1, 2, ... until a save runs to its end.
// Shared by the tests of every writer that replaces files.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "foundation/files/replacing_file.h"

namespace foundation::testing {

inline int steps_left = 0;

inline void StepOrDie() {
  if (--steps_left == 0) ::raise(SIGKILL);
}

// `prepare` puts the old files in place before each run; `check(finished)` looks at them after
// the child is gone, killed (false) or done (true). The number of kills it took to finish.
inline int KillAtEachStep(const std::function<void()>& prepare, const std::function<void()>& save,
                          const std::function<void(bool finished)>& check, int most = 1000) {
  for (int step = 1; step <= most; ++step) {
    prepare();
    const pid_t child = ::fork();
    if (child == 0) {
      steps_left = step;
      SetReplaceStepHook(StepOrDie);
      save();
      ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
    check(!killed);
    if (!killed || ::testing::Test::HasFailure()) return step - 1;
  }
  ADD_FAILURE() << "the save never finished within " << most << " steps";
  return most;
}

}  // namespace foundation::testing
