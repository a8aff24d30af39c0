// The single-run lock of ZEPSky: the shared block "ZEP_Weather_Map" exists while a run works and
// holds that run's start time and process id. The platform removes it with the last process that
// has it open, so a run that dies leaves no lock behind.
#pragma once

#include <optional>

#include <windows.h>

inline constexpr const char16_t* kRunBlockName = u"ZEP_Weather_Map";
inline constexpr DWORD kRunBlockSize = 16;

class RunBlock {
 public:
  // Creates the block, or opens the one another run holds; nothing when it cannot be mapped.
  static std::optional<RunBlock> Open();
  RunBlock(RunBlock&& other) noexcept;
  RunBlock& operator=(RunBlock&&) = delete;
  RunBlock(const RunBlock&) = delete;
  RunBlock& operator=(const RunBlock&) = delete;
  ~RunBlock();

  // Whether this call made the block (no other run holds it).
  bool created() const { return created_; }
  // Marks the block as this run's.
  void Claim(double start, DWORD processId);
  double start() const;
  DWORD processId() const;

 private:
  RunBlock(HANDLE mapping, void* view, bool created) : mapping_(mapping), view_(view), created_(created) {}

  HANDLE mapping_;
  void* view_;
  bool created_;
};

// Whether process `processId` runs the program file `name` (ignoring case).
bool ProcessRuns(DWORD processId, const char16_t* name);

// Ends the run that holds the block when it started more than a minute before `now` and its
// process still runs ZEPSky (a reused id of another program is left alone). True when it ended it.
bool EndStaleRun(const RunBlock& block, double now);
