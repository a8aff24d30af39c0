// A device program for the dialog and control end-to-end tests ("\Windows\dialogprobe.exe").
// Its command line names the mode: "form" (dialog manager), "controls" (lists, combo boxes,
// trackbar, scroll bar, popup menu) or "views" (list views and a tree view). Everything it hears
// goes to "\Temp\e2e.log".
#include <string>

#include "ce/winmain.h"
#include "probe_modes.h"
#include "windows.h"

namespace {

int ProbeMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int) {
  const std::u16string mode = command_line ? command_line : u"";
  if (mode == u"form") return probe::RunForm();
  if (mode == u"controls") return probe::RunControls();
  if (mode == u"views") return probe::RunViews();
  return 1;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
