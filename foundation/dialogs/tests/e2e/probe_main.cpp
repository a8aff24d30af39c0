// A device program for the end-to-end tests of the foundation's dialogs. Its command line names
// the dialog to show: "list", "editor", "font", "color", "menu" or "keys". What the dialog returns
// goes to the device log; see probe_report.h.
#include <string>

#include "ce/winmain.h"
#include "objbase.h"
#include "foundation/dialogs/editor/edit_dialog.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/list/list_dialog.h"
#include "foundation/dialogs/menu/menu_list.h"
#include "foundation/dialogs/pickers/color_dlg.h"
#include "foundation/dialogs/pickers/font_dlg.h"
#include "probe_report.h"

namespace {

using probe::Log;
using probe::Narrow;

// A list dialog with a row of every kind; it logs the commands its rows post.
class ListProbe : public LDialog {
 public:
  // RunList reads rows 200, 300 and 500 and the group "Pick one" back after the dialog ends, so
  // these ids and that name have to match there. Row 700 passes no heading of its own; the group
  // is asked for by the name given with row 600.
  ListProbe() : LDialog(u"Probe List") {
    AddRow(100, u"Button", kRowButton);
    AddRow(200, u"Choice", kRowChoice);
    AddOption(200, u"Red", 10);
    AddOption(200, u"Green", 20);
    AddOption(200, u"Blue", 30);
    AddRow(300, u"Text", kRowText);
    AddRow(400, u"Path", kRowPath);
    AddRow(500, u"Check", kRowCheck, u"Options");
    AddRow(600, u"Radio A", kRowRadio, u"Pick one");
    AddRow(700, u"Radio B", kRowRadio);
    AddRow(800, u"A note", kRowNote);
    AddRow(900, u"Custom action", kRowCustomAction);
    AddRow(1000, u"Custom drawn", kRowCustomDrawn);
    SetText(300, u"hello");
    SetText(900, u"x");
    SetText(400, u"\\Windows\\a.png");
    // The 10 is the value given with "Red" above, not a position in the option list.
    SelectChoiceValue(200, 10);
  }

 protected:
  // The low word is logged first, then the high word: a wParam of 0x000100C8 gives "list command
  // 200 1".
  void OnCommand(WPARAM wParam, LPARAM) override {
    Log("list command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
  }
  // The custom-drawn row is a green bar; the custom action appends "!".
  void DrawCustomRow(int, const DRAWITEMSTRUCT& draw) override {
    // The brush is handed to FillRect and not selected into the context, so it can be deleted
    // straight afterwards.
    HBRUSH green = CreateSolidBrush(RGB(0x00, 0xA0, 0x00));
    FillRect(draw.hDC, &draw.rcItem, green);
    DeleteObject(green);
  }
  // The reference lets the change reach the caller, and the log shows the text after it: "x" comes
  // out as "x!".
  void EditCustomRow(int, std::u16string& value) override {
    value += u"!";
    Log("list custom " + Narrow(value));
  }
};

// The values are read from the dialog object after DoModal has returned, and they are logged
// whether it ended with true or false. The return value 0 means that the mode was run, not that
// the dialog was accepted.
int RunList() {
  ListProbe dialog;
  const bool ok = dialog.DoModal(nullptr);
  Log("list end " + std::to_string(ok) + " check=" + std::to_string(dialog.GetCheck(500)) +
      " radio=" + std::to_string(dialog.GetCheckedRadio(u"Pick one")) +
      " choice=" + std::to_string(dialog.GetChoiceValue(200)) + " text=" + Narrow(dialog.GetText(300)));
  return 0;
}

int RunEditor() {
  EDialog dialog(u"Your Name", u"hello", false);
  const bool ok = dialog.DoModal(nullptr);
  Log("editor end " + std::to_string(ok) + " text=" + Narrow(dialog.GetText()));
  return 0;
}

int RunFont() {
  Font font;
  font.Create(u"Tahoma", 9, kFontOutline, 0);
  CFontDlg picker;
  picker.SetFont(font);
  const bool ok = picker.DoModal(nullptr);
  // A second Font receives the result, so what is logged comes out of the picker and not from the
  // font passed in above.
  Font chosen;
  picker.GetFont(chosen);
  Log("font end " + std::to_string(ok) + " face=" + Narrow(chosen.face) + " size=" + std::to_string(chosen.size) +
      " style=" + std::to_string(chosen.style));
  return 0;
}

int RunColor() {
  CColorDlg picker;
  picker.color = RGB(1, 2, 3);
  // The callback holds a reference to picker, so picker has to live as long as reports may run.
  // They are timer ticks, delivered while messages are dispatched, which here happens inside
  // DoModal.
  probe::StartReports([&picker](HWND front) {
    RECT area = picker.spectrumArea;
    // The rectangle is converted as two points, its top left and bottom right corners; the null
    // target window stands for the screen.
    MapWindowPoints(front, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return "area spectrum " + probe::Rect(area) + "\n";
  });
  const bool ok = picker.DoModal(nullptr);
  Log("color end " + std::to_string(ok) + " " + std::to_string(GetRValue(picker.color)) + " " +
      std::to_string(GetGValue(picker.color)) + " " + std::to_string(GetBValue(picker.color)));
  return 0;
}

int RunMenu() {
  MenuList* menu = CreateMenuList();
  for (int i = 1; i <= 20; ++i) {
    const std::string text = "Entry " + std::to_string(i);
    // Entry i gets the id i, from 1 to 20. Copying the text character by character into UTF-16 is
    // enough because it is plain ASCII.
    AppendMenuEntry(menu, 0, static_cast<UINT_PTR>(i), std::u16string(text.begin(), text.end()).c_str());
  }
  const int picked = RunMenuList(menu, nullptr);
  DestroyMenuList(menu);
  Log("menu end " + std::to_string(picked));
  return 0;
}

// The value editor's template with anchors, logging which of its OK steps run.
class KeysProbe : public CDialogWnd {
 public:
  KeysProbe() : CDialogWnd(foundation::dialogs::kEditDialogTemplate, 0, 0) {
    // These ids have to agree with the commands of the menu bar that OnInitDialog creates.
    okCommand = foundation::dialogs::kDoneCommand;
    cancelCommand = foundation::dialogs::kCancelCommand;
  }

 protected:
  void OnInitDialog() override {
    CreateMenuBar(module, foundation::dialogs::kDoneCancelMenu, 0, 0);
    AddAnchor(GetDlgItem(hwnd, kEditValueControl), kAnchorRight | kAnchorStretchWidth);
    AddAnchor(GetDlgItem(hwnd, kEditClearControl), kAnchorRight);
    AddAnchor(GetDlgItem(hwnd, kEditBrowseControl), kAnchorRight | kAnchorStretchWidth);
    SetFocus(GetDlgItem(hwnd, kEditValueControl));
  }
  // This and OnOK only leave a line in the log, so the order of the lines shows the order in which
  // the base class calls them.
  void BeforeOK() override { Log("keys BeforeOK"); }
  bool OnOK() override {
    Log("keys OnOK");
    return true;
  }
};

int RunKeys() {
  KeysProbe dialog;
  const bool ok = dialog.DoModal(nullptr);
  Log("keys end " + std::to_string(ok));
  return 0;
}

int ProbeMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  const std::u16string mode = commandLine ? commandLine : u"";
  // The list dialog's row pictures are decoded by the imaging factory, as in every program.
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  // The color mode branches off before the general StartReports call because RunColor starts the
  // reports itself with an extra area. A second call would replace that callback with an empty one
  // and set another timer.
  if (mode == u"color") return RunColor();
  probe::StartReports();
  if (mode == u"list") return RunList();
  if (mode == u"editor") return RunEditor();
  if (mode == u"font") return RunFont();
  if (mode == u"menu") return RunMenu();
  if (mode == u"keys") return RunKeys();
  // The mode has to match exactly, so an empty command line or "List" ends here with exit code 1.
  return 1;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
