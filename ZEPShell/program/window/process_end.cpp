/*
 * One replaceable function pointer decides whether EndProcess really ends the process or only
 * passes on its code.
 */
#include "program/window/process_end.h"

namespace {

ProcessEnd replacement = nullptr;

}  // namespace

void EndProcess(UINT exitCode) {
  if (replacement) {
    replacement(exitCode);
    return;
  }
  ExitProcess(exitCode);
}

void ReplaceProcessEnd(ProcessEnd function) { replacement = function; }
