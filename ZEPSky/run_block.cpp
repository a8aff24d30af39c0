/*
 * Backs the lock with a named mapping that holds a start time and a process id. Open creates or
 * joins the mapping, and Claim writes both values for other processes to read. EndStaleRun weighs
 * the stored start against the clock, looks the id up in the process list and only then terminates
 * that process.
 */
#include "run_block.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "foundation/handles/unique_handle.h"
#include "foundation/net/internet_handle.h"
#include "shared/weather/weather_registry.h"

namespace {

// The 8-byte start time fills bytes 0 to 7 and the 4-byte id bytes 8 to 11, within the 16 bytes of
// the block. Every process that opens the block must use the same layout.
constexpr std::size_t kStartOffset = 0;
constexpr std::size_t kProcessOffset = 8;

bool SameNameIgnoringCase(const WCHAR* a, const char16_t* b) {
  for (; *a && *b; ++a, ++b) {
    if (towlower(*a) != towlower(*b)) return false;
  }
  // Equal only when both names end together, so a name that is a mere prefix of the other does not
  // match.
  return *a == *b;
}

}  // namespace

std::optional<RunBlock> RunBlock::Open() {
  HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kRunBlockSize, kRunBlockName);
  if (!mapping) return std::nullopt;
  // Read before any other call can overwrite the last error: CreateFileMapping returns a valid
  // handle for an existing block too, and only this code tells the two apart.
  const bool created = GetLastError() != ERROR_ALREADY_EXISTS;
  void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (!view) {
    CloseHandle(mapping);
    return std::nullopt;
  }
  return RunBlock(mapping, view, created);
}

RunBlock::RunBlock(RunBlock&& other) noexcept
    : mapping_(std::exchange(other.mapping_, nullptr)), view_(std::exchange(other.view_, nullptr)), created_(other.created_) {}

RunBlock::~RunBlock() {
  if (view_) UnmapViewOfFile(view_);
  if (mapping_) CloseHandle(mapping_);
}

void RunBlock::Claim(double start, DWORD processId) {
  auto* bytes = static_cast<unsigned char*>(view_);
  const std::uint32_t id = processId;
  std::memcpy(bytes + kStartOffset, &start, sizeof start);
  std::memcpy(bytes + kProcessOffset, &id, sizeof id);
}

double RunBlock::start() const {
  double start = 0;
  std::memcpy(&start, static_cast<const unsigned char*>(view_) + kStartOffset, sizeof start);
  return start;
}

DWORD RunBlock::processId() const {
  std::uint32_t id = 0;
  std::memcpy(&id, static_cast<const unsigned char*>(view_) + kProcessOffset, sizeof id);
  return id;
}

bool ProcessRuns(DWORD processId, const char16_t* name) {
  foundation::UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32 entry{};
  // Process32First fails unless the size is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
    if (entry.th32ProcessID == processId) return SameNameIgnoringCase(entry.szExeFile, name);
  }
  return false;
}

bool EndStaleRun(const RunBlock& block, double now) {
  if (!(block.start() + kWeatherRunAllowance < now)) return false;
  const DWORD id = block.processId();
  // A block that was created but not yet claimed is zero-filled, so its start looks long past; the
  // test for id 0 keeps it from being acted on.
  if (id == 0 || id == GetCurrentProcessId() || !ProcessRuns(id, kWeatherProgram)) return false;
  const foundation::UniqueKernel process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
  return process && TerminateProcess(process.get(), 0);
}
