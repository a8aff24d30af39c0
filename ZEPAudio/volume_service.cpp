#include "ZEPAudio/volume_service.h"

#include "foundation/images/imaging_factory.h"
#include "foundation/sound/volume_window.h"

namespace {

// How long Init waits for the window and Deinit for the thread's end.
constexpr DWORD kStartWaitMs = 2000;
constexpr DWORD kStopWaitMs = 2000;

}  // namespace

VolumeService::~VolumeService() {
  Stop();
  std::unique_ptr<VolumeControl> left;
  {
    const std::lock_guard guard(lock_);
    // Only an ended thread's object may go: a thread still running keeps using it.
    if (ThreadEnded()) left = std::move(control_);
  }
  left.reset();
  if (ready_) CloseHandle(ready_);
}

bool VolumeService::ThreadEnded() {
  if (!thread_) return true;
  if (WaitForSingleObject(thread_, 0) == WAIT_TIMEOUT) return false;
  CloseHandle(thread_);
  thread_ = nullptr;
  return true;
}

bool VolumeService::Start() {
  if (FindWindow(kVolumeWindowClass, nullptr)) return false;
  {
    const std::lock_guard guard(lock_);
    if (!ThreadEnded()) return false;
    if (!ready_) ready_ = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (!ready_) return false;
    ResetEvent(ready_);
    quit_ = false;
    made_ = false;
    thread_ = CreateThread(nullptr, 0, UiThread, this, 0, &threadId_);
    if (!thread_) return false;
  }
  WaitForSingleObject(ready_, kStartWaitMs);
  if (made_) return true;
  Stop();
  return false;
}

void VolumeService::Stop() {
  HANDLE thread = nullptr;
  {
    const std::lock_guard guard(lock_);
    quit_ = true;
    if (control_ && control_->Window()) PostMessage(control_->Window(), WM_CLOSE, 0, 0);
    thread = thread_;
    // Also ends a message box the thread may be showing about its pictures.
    if (thread) PostThreadMessage(threadId_, WM_QUIT, 0, 0);
  }
  if (thread) WaitForSingleObject(thread, kStopWaitMs);
}

DWORD WINAPI VolumeService::UiThread(LPVOID self) {
  static_cast<VolumeService*>(self)->RunUi();
  return 0;
}

void VolumeService::RunUi() {
  // The window's pictures are decoded on this thread, through the shared imaging factory.
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  const ImagingFactoryUse imaging;
  RunWindow();
  CoUninitialize();
}

void VolumeService::RunWindow() {
  auto control = std::make_unique<VolumeControl>(library_, quit_);
  VolumeControl* running = nullptr;
  if (control->Window()) {
    const std::lock_guard guard(lock_);
    control_ = std::move(control);
    running = control_.get();
    // A stop asked while the window was being made finds it now.
    if (quit_) PostMessage(running->Window(), WM_CLOSE, 0, 0);
  }
  made_ = running != nullptr;
  SetEvent(ready_);
  if (!running) return;
  running->Run();
  std::unique_ptr<VolumeControl> ended;
  {
    const std::lock_guard guard(lock_);
    ended = std::move(control_);
  }
}
