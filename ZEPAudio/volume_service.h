// The volume service's one UI thread and its window: started by the library's Init, ended by its
// Deinit or by the library's unload, each at most once and without racing the other.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "ZEPAudio/volume_control.h"

class VolumeService {
 public:
  explicit VolumeService(const VolumeLibrary& library) : library_(library) {}
  VolumeService(const VolumeService&) = delete;
  VolumeService& operator=(const VolumeService&) = delete;
  ~VolumeService();

  // Starts the UI thread and waits (bounded) until its window exists; false when a volume window
  // exists already, the thread is still ending, or the window could not be made.
  bool Start();
  // Asks the window to close and waits (bounded) for its thread to end; nothing without one.
  void Stop();

 private:
  static DWORD WINAPI UiThread(LPVOID self);
  void RunUi();
  void RunWindow();
  // True when no thread runs any longer (closing the handle of one that ended).
  bool ThreadEnded();

  VolumeLibrary library_;
  std::mutex lock_;
  std::unique_ptr<VolumeControl> control_;
  HANDLE thread_ = nullptr;
  DWORD threadId_ = 0;
  HANDLE ready_ = nullptr;
  std::atomic<bool> quit_ = false;
  std::atomic<bool> made_ = false;
};
