// Tasks: the running programs as a grid over a darkened picture of the screen, to switch to one.
#include <windows.h>

#include "ce/winmain.h"
#include "tasks_main.h"

namespace {

int WinMainOfTasks(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  return tasks::TasksMain(instance, commandLine);
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, WinMainOfTasks); }
