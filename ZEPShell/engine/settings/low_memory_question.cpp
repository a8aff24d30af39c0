/*
 * Compares the device's physical memory with the 64 MB limit and shows the prompt only at or below
 * it.
 */
#include "engine/settings/low_memory_question.h"

#include <windows.h>

#include "engine/settings/low_memory_prompt.h"

bool AsksLowMemoryQuestion(std::uint64_t totalPhysicalBytes) {
  // Dividing as double keeps the fraction, so one byte over 64 MB is already too large to ask.
  const double megabytes = static_cast<double>(totalPhysicalBytes) / (1024.0 * 1024.0);
  return megabytes <= 64.0;
}

bool AskLowMemoryMode() {
  MEMORYSTATUS status{};
  status.dwLength = sizeof status;
  GlobalMemoryStatus(&status);
  if (!AsksLowMemoryQuestion(status.dwTotalPhys)) return false;
  return ShowLowMemoryPrompt();
}
