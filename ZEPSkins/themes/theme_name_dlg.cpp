/*
 * Asks for a theme name in a modal dialog and hands it back only once CheckThemeName accepts it.
 * AskThemeName runs the dialog, OnOK checks the field's text and keeps it in name_, and name_ is
 * read only after DoModal succeeds.
 */
#include "themes/theme_name_dlg.h"

#include "resource_ids.h"
#include "themes/screen_scale.h"
#include "themes/theme_folders.h"

namespace zepskins {
namespace {

constexpr int kNameLimit = 259;

}  // namespace

ThemeNameDlg::ThemeNameDlg(HINSTANCE instance) : CDialogWnd(IDD_THEME_NAME, IDD_THEME_NAME, IDD_THEME_NAME) {
  module = instance;
  okCommand = ID_SAVE;
  cancelCommand = ID_CANCEL;
}

void ThemeNameDlg::OnInitDialog() { CreateMenuBar(module, IDM_THEME_NAME, 0, 0); }

LRESULT ThemeNameDlg::OnMessage(HWND window, UINT message, WPARAM, LPARAM lParam) {
  // TRUE gives the name field the focus, so typing goes there at once.
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_SIZE) return 0;
  HWND edit = GetDlgItem(window, IDC_THEME_NAME);
  if (!edit) return 0;
  RECT rect{};
  GetWindowRect(edit, &rect);
  POINT top_left{rect.left, rect.top};
  // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
  // client coordinates.
  ScreenToClient(window, &top_left);
  MoveWindow(edit, ScaleX(2), top_left.y, LOWORD(lParam) - ScaleX(4), ScaleY(21), TRUE);
  return 0;
}

bool ThemeNameDlg::OnOK() {
  std::u16string name = GetItemText(GetDlgItem(hwnd, IDC_THEME_NAME));
  // Cut before the check, so that the text checked is exactly the text stored.
  if (name.size() > kNameLimit) name.resize(kNameLimit);
  switch (CheckThemeName(name)) {
    case ThemeNameProblem::kEmpty:
      // An empty name is refused without a message, unlike the two cases below.
      return false;
    case ThemeNameProblem::kForbiddenCharacter: {
      const std::u16string message =
          u"You cannot use the following characters in a theme name:\n" + std::u16string(kForbiddenNameCharacters);
      MessageBox(hwnd, message.c_str(), u"Error", MB_OK | MB_ICONERROR);
      return false;
    }
    case ThemeNameProblem::kDotName:
      MessageBox(hwnd, u"You cannot use \".\" or \"..\" as a theme name", u"Error", MB_OK | MB_ICONERROR);
      return false;
    case ThemeNameProblem::kNone:
      break;
  }
  // Reached only for kNone, so a refused name never replaces name_.
  name_ = std::move(name);
  return true;
}

std::optional<std::u16string> AskThemeName(HINSTANCE instance, HWND owner) {
  ThemeNameDlg dialog(instance);
  if (!dialog.DoModal(owner)) return std::nullopt;
  return dialog.GetName();
}

}  // namespace zepskins
