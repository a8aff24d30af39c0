// A page host that records what the main window asked of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "program/kernel/page_host.h"

// Calls are recorded by method name in the order they arrive, and the arguments of page and dock
// requests are kept for comparison. Nothing is drawn or loaded.
struct FakePages : PageHost {
  std::vector<std::string> calls;
  std::u16string lastPage;
  std::u16string lastDock;
  // The starting -1 for effect and steps shows that no dock command has arrived yet.
  int lastDockCode = 0, lastEffect = -1, lastSteps = -1;
  // Lets a test act in the middle of a paint, for example by sending another message to the
  // window.
  std::function<void()> onPaint;

  void Paint(Surface*) override {
    // Recorded before the hook runs, so the entry is there even while onPaint is still at work.
    calls.push_back("Paint");
    if (onPaint) onPaint();
  }
  void LoadTheme(int) override { calls.push_back("LoadTheme"); }
  void ActivateCurrentPage() override { calls.push_back("ActivateCurrentPage"); }
  // A fixed answer that leaves no entry in calls.
  std::u16string FirstPageName() override { return u"First"; }
  // Only the name is kept; the other three arguments are dropped.
  void GoToPageByName(const std::u16string& name, int, bool, bool) override {
    calls.push_back("GoToPageByName");
    lastPage = name;
  }
  void GoToNextPage() override { calls.push_back("GoToNextPage"); }
  void GoToPreviousPage() override { calls.push_back("GoToPreviousPage"); }
  void ApplyDockCommand(int code, const std::u16string& dock, int effect, int steps) override {
    calls.push_back("ApplyDockCommand");
    lastDockCode = code;
    lastDock = dock;
    lastEffect = effect;
    lastSteps = steps;
  }
  void ShowPageMenu() override { calls.push_back("ShowPageMenu"); }
  void ShowAuthorMenu() override { calls.push_back("ShowAuthorMenu"); }
  void OnDeleteRequest(WPARAM, LPARAM) override { calls.push_back("OnDeleteRequest"); }
  void ActivateSelected() override { calls.push_back("ActivateSelected"); }
  void RunLeftSoftKeyScript() override { calls.push_back("RunLeftSoftKeyScript"); }
  void RunRightSoftKeyScript() override { calls.push_back("RunRightSoftKeyScript"); }
  bool OnStylusDown(int, int) override {
    calls.push_back("OnStylusDown");
    return false;
  }
  // Moves are not recorded, so counting them gives 0 however many arrive.
  void OnStylusMove(int, int) override {}
  void OnStylusUp(int, int) override { calls.push_back("OnStylusUp"); }
  void OnHold(int, int) override { calls.push_back("OnHold"); }
  void OnPress(int, int) override { calls.push_back("OnPress"); }
  void OnGestureEnd(int, int) override { calls.push_back("OnGestureEnd"); }
  void OnDpad(int) override { calls.push_back("OnDpad"); }
  void UnloadInactivePages() override { calls.push_back("UnloadInactivePages"); }
  void ReleaseSurfaces() override { calls.push_back("ReleaseSurfaces"); }

  // Names must match exactly. A misspelled one gives 0 instead of an error, so an expectation of 0
  // would pass without testing anything.
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};
