/*
 * Keeps a count of open modal loops per thread and the work waiting for them to end. CloseAll
 * marks the thread as closing and ends its windows; the destructor of the outermost ModalLoop then
 * runs the queued work.
 */
#include "foundation/dialogs/framework/modal_loop.h"

#include <string_view>
#include <utility>
#include <vector>

#include <windows.h>

namespace foundation::dialogs {
namespace {

struct LoopState {
  int depth = 0;
  bool closing = false;
  std::vector<std::function<void()>> afterClose;
};

LoopState& State() {
  thread_local LoopState state;
  return state;
}

BOOL CALLBACK EndThreadDialog(HWND window, LPARAM) {
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return TRUE;
  WCHAR name[16] = {};
  const int length = GetClassName(window, name, 16);
  // A longer class name is cut to 15 characters and still cannot equal "Dialog".
  if (length > 0 && std::u16string_view(name, static_cast<std::size_t>(length)) == u"Dialog")
    EndDialog(window, IDCANCEL);
  return TRUE;
}

}  // namespace

ModalLoop::ModalLoop() { ++State().depth; }

ModalLoop::~ModalLoop() {
  LoopState& state = State();
  if (--state.depth > 0 || !state.closing) return;
  // The flag is cleared and the list taken before any work runs, so that work may open a dialog or
  // call CloseAll again.
  state.closing = false;
  const std::vector<std::function<void()>> then = std::exchange(state.afterClose, {});
  for (const auto& work : then)
    if (work) work();
}

int ModalLoop::Depth() { return State().depth; }

bool ModalLoop::Closing() { return State().closing; }

void ModalLoop::CloseAll(std::function<void()> then) {
  LoopState& state = State();
  if (state.depth == 0) {
    if (then) then();
    return;
  }
  // Set before anything is ended, so code resuming from a closed loop cannot open the next one.
  state.closing = true;
  state.afterClose.push_back(std::move(then));
  // The innermost loop is a popup menu's or a dialog's; every dialog of the thread is modal.
  EndMenu();
  EnumWindows(EndThreadDialog, 0);
}

}  // namespace foundation::dialogs
