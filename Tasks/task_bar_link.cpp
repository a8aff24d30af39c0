/*
 * Finds the task bar program and fetches its window list in two sends of one registered message:
 * the first asks for the record count, the second has the bar fill a named file mapping sized from
 * that count. Each send is bounded by a timeout, and a failure at any step gives an empty list.
 */
#include "task_bar_link.h"

#include <cstring>
#include <optional>

#include "foundation/handles/unique_handle.h"
#include "foundation/text/string_helpers.h"

namespace tasks {
namespace {

// A mapped view, unmapped when it goes.
class MappedView {
 public:
  MappedView(HANDLE mapping, std::size_t bytes) : view_(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, bytes)) {}
  ~MappedView() {
    if (view_) UnmapViewOfFile(view_);
  }
  MappedView(const MappedView&) = delete;
  MappedView& operator=(const MappedView&) = delete;
  BYTE* bytes() const { return static_cast<BYTE*>(view_); }

 private:
  void* view_;
};

std::optional<LRESULT> SendToBar(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR answer = 0;
  // A failed or timed-out send gives nullopt, which keeps it apart from a real answer of 0.
  if (!SendMessageTimeout(bar, message, wParam, lParam, SMTO_ABORTIFHUNG, kTaskBarTimeoutMs, &answer))
    return std::nullopt;
  return static_cast<LRESULT>(answer);
}

}  // namespace

bool IsTaskBarProgramRunning() {
  const foundation::UniqueKernel mutex(CreateMutex(nullptr, FALSE, kTaskBarMutex));
  // CreateMutex also succeeds when the mutex exists; only the last error tells the two cases
  // apart.
  return mutex && GetLastError() == ERROR_ALREADY_EXISTS;
}

HWND FindFullBar(HWND systemTaskBar) {
  if (!systemTaskBar) return nullptr;
  for (HWND child = GetWindow(systemTaskBar, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    WCHAR name[64] = {};
    GetClassName(child, name, 64);
    if (_wcsicmp(name, kFullBarClass) == 0) return child;
  }
  return nullptr;
}

std::u16string TaskBarMappingName(DWORD processId) {
  std::u16string name;
  FormatText(name, u"%s%u", kTaskManageMessage, processId);
  return name;
}

std::vector<HWND> ReadTaskBarWindows(HWND bar, HINSTANCE module) {
  const UINT message = RegisterWindowMessage(kTaskManageMessage);
  if (!bar || !message) return {};
  const auto count = SendToBar(bar, message, 0, 0);
  // The cap also bounds the mapping: 256 records of 172 bytes make 44032 bytes.
  if (!count || *count <= 0 || *count > static_cast<LRESULT>(kMaxTaskBarRecords)) return {};
  const std::size_t bytes = static_cast<std::size_t>(*count) * kTaskBarRecordSize;
  const std::u16string name = TaskBarMappingName(GetCurrentProcessId());
  const foundation::UniqueKernel mapping(
      CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(bytes), name.c_str()));
  if (!mapping) return {};
  // Declared after the mapping, so the view is unmapped before the mapping's handle closes.
  const MappedView view(mapping.get(), bytes);
  if (!view.bytes()) return {};
  // Records the bar leaves unfilled then read as id 0, which goes into the result as a null
  // window.
  std::memset(view.bytes(), 0, bytes);
  if (!SendToBar(bar, message, reinterpret_cast<WPARAM>(module), static_cast<LPARAM>(bytes))) return {};
  std::vector<HWND> windows;
  for (std::size_t record = 0; record < static_cast<std::size_t>(*count); ++record) {
    std::uint32_t id = 0;
    // Record 1, for example, has its id at byte 172 + 160 = 332.
    std::memcpy(&id, view.bytes() + record * kTaskBarRecordSize + kTaskBarWindowOffset, sizeof id);
    windows.push_back(reinterpret_cast<HWND>(static_cast<UINT_PTR>(id)));
  }
  return windows;
}

}  // namespace tasks
