/*
 * Maps dialog windows to their shared state under one mutex; a caller's shared pointer stays valid
 * after RemoveDialogState drops the entry, and an owned font is deleted with the last holder.
 */
#include "dialogs/dialog_state.h"

#include <map>
#include <mutex>

namespace ce::dialogs {
namespace {

struct States {
  std::mutex mutex;
  std::map<HWND, std::shared_ptr<DialogState>> by_window;
};

States& All() {
  // Never deleted, so it can still be used while other static objects are destroyed at exit.
  static auto* states = new States;
  return *states;
}

}  // namespace

DialogState::~DialogState() {
  if (owns_font && font) DeleteObject(font);
}

std::shared_ptr<DialogState> AddDialogState(HWND dialog) {
  auto state = std::make_shared<DialogState>();
  auto& all = All();
  std::lock_guard lock(all.mutex);
  all.by_window[dialog] = state;
  return state;
}

std::shared_ptr<DialogState> FindDialogState(HWND dialog) {
  auto& all = All();
  std::lock_guard lock(all.mutex);
  const auto it = all.by_window.find(dialog);
  return it == all.by_window.end() ? nullptr : it->second;
}

void RemoveDialogState(HWND dialog) {
  // Declared before the lock, so it is destroyed after the lock is released.
  std::shared_ptr<DialogState> state;  // its font is deleted outside the lock
  auto& all = All();
  std::lock_guard lock(all.mutex);
  const auto it = all.by_window.find(dialog);
  if (it == all.by_window.end()) return;
  state = std::move(it->second);
  all.by_window.erase(it);
}

}  // namespace ce::dialogs
