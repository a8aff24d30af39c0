/*
 * Keeps the screen metrics, main window and theme folder in one function-local static, built at
 * first use. The metrics and folder are handed out by reference, so later changes show through
 * references already held.
 */
#include "engine/shell/shell_context.h"

#include <utility>

namespace {

struct ShellContext {
  ScreenMetrics screen;
  HWND mainWindow = nullptr;
  std::u16string themeFolder;
};

ShellContext& Context() {
  static ShellContext context;
  return context;
}

}  // namespace

ScreenMetrics& GetScreenMetrics() { return Context().screen; }

HWND GetMainWindow() { return Context().mainWindow; }

void SetMainWindow(HWND window) { Context().mainWindow = window; }

const std::u16string& GetThemeFolder() { return Context().themeFolder; }

void SetThemeFolder(std::u16string folder) { Context().themeFolder = std::move(folder); }
