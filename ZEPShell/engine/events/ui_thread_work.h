// Work that other threads hand to the user-interface thread: the event hub's listeners that touch
// windows, pages or scripts run there. Posted work waits in a queue until the main window handles
// kRunUiWorkMessage (or, while no main window exists, until one is created).
#pragma once

#include <functional>
#include <memory>

#include <windows.h>

#include "engine/shell/functor.h"

// The main window's private message that runs the queued work.
inline constexpr UINT kRunUiWorkMessage = 0x8020;

// Makes the calling thread the UI thread.
void BindUiThread();
bool OnUiThread();

// Queues the work and asks the main window to run it.
void PostToUiThread(std::function<void()> work);
// Runs the queued work in posting order; on the UI thread only.
void RunPostedUiWork();
// Drops queued work that has not run (at shutdown).
void DiscardPostedUiWork();

// Runs its listener at once on the UI thread and posts it from any other. Work posted for a
// listener that has since been removed from the hub does not run.
class UiThreadFunctor : public IFunctor {
 public:
  explicit UiThreadFunctor(std::unique_ptr<IFunctor> inner) : inner_(std::move(inner)) {}
  void Invoke() override;

 private:
  std::shared_ptr<IFunctor> inner_;
};
