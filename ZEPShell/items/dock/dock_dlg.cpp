/*
 * Runs three dialogs that edit copies of a dock's settings. DockDlg takes the dock's values once
 * in FillFromItem and lends the layout values to DockImg or DockClr, taking them back when that
 * dialog is confirmed. StoreIntoItem assigns the result to the dock: the name must be accepted
 * first, then the folder renamed where needed, and only then do the other fields follow and the
 * background get rebuilt. The helpers at the top convert between row text and numbers, so a row
 * without a usable number counts as 0.
 */
#include "items/dock/dock_dlg.h"

#include <algorithm>
#include <cstdlib>

#include "engine/items/dock_services.h"
#include "engine/items/item_host.h"
#include "foundation/dialogs/pickers/color_dlg.h"
#include "foundation/files/file_system.h"
#include "foundation/images/dib_image.h"
#include "items/dock/dock.h"
#include "items/dock/dock_layout.h"
#include "foundation/dialogs/framework/modal_message_box.h"

namespace {

void ShowError(HWND owner, const std::u16string& text) { foundation::dialogs::ModalMessageBox(owner, text.c_str(), u"Error", MB_OK | MB_ICONERROR); }

// std::to_string yields only ASCII digits and a minus sign, so widening char by char is exact.
std::u16string Decimal(std::int32_t value) {
  std::u16string text;
  for (const char c : std::to_string(value)) text += static_cast<char16_t>(c);
  return text;
}

// _wtol: leading blanks, an optional sign and the digits that follow; 0 without any.
std::int32_t Number(const std::u16string& text) {
  // A character outside ASCII becomes '?', which ends the number just as a letter would: " -12px"
  // gives -12 and "?5" gives 0.
  std::string narrow;
  for (const char16_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  const long long value = std::strtoll(narrow.c_str(), nullptr, 10);
  // strtoll saturates at the 64-bit limits, and the clamp brings the result into 32 bits, so
  // "3000000000" gives 2147483647 instead of wrapping to a negative size.
  return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Changes only A to Z, which is enough for the extensions compared below and does not depend on
// the locale.
std::u16string Lower(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return text;
}

}  // namespace

// The checks run in a fixed order and the first that fails supplies the message, so a name that is
// both taken and badly spelled is reported as taken.
std::u16string DockNameRefusal(const std::u16string& name, bool otherDockHasName) {
  if (name.empty()) return u"You must specify a name";
  if (otherDockHasName) return u"There is already a dock with that name";
  if (name.find_first_of(kDockNameRefused) != std::u16string::npos) {
    std::u16string text = u"A dock name cannot have the following characters:\n";
    for (std::size_t i = 0; i < kDockNameRefused.size(); ++i) {
      // The space goes between characters, not before the first, so the second line of the message
      // starts with the comma.
      if (i > 0) text += u' ';
      text += kDockNameRefused[i];
    }
    return text;
  }
  return {};
}

bool DockOpacityApplies(const std::u16string& path) {
  const std::size_t dot = path.rfind(u'.');
  const std::u16string extension = dot == std::u16string::npos ? std::u16string() : Lower(path.substr(dot + 1));
  if (extension == u"tga") return false;
  // Other extensions, and a path without a dot, are settled by name alone; only a PNG has to be
  // loaded to learn whether it carries alpha.
  if (extension != u"png") return true;
  DibImage image;
  image.Load(path.c_str(), 1.0);
  return !image.hasAlpha;
}

DockImg::DockImg() : LDialog(u"Image") {
  AddRow(kDockImgPath, u"Image", kRowPath);
  SetPathSpec(kDockImgPath, PathRowSpec{.filter = std::u16string(kDockImageFilter), .browseName = u"Graphics"});
  AddRow(kDockImgOpacity, u"Opacity (percentage)", kRowText);
}

void DockImg::OnInitDialog() {
  SetText(kDockImgPath, path);
  SetText(kDockImgOpacity, Decimal(opacity));
  LDialog::OnInitDialog();
  EnableRow(kDockImgOpacity, DockOpacityApplies(GetText(kDockImgPath)));
}

void DockImg::OnCommand(WPARAM, LPARAM) {
  // The command is not examined: whichever row changed, the path is evaluated again, so for a PNG
  // each command loads the image.
  EnableRow(kDockImgOpacity, DockOpacityApplies(GetText(kDockImgPath)));
  if (list) InvalidateRect(list, nullptr, FALSE);
}

bool DockImg::OnOK() {
  const std::u16string chosen = GetText(kDockImgPath);
  // Checked before either member is assigned, so a refused path leaves the previous path and
  // opacity in place.
  if (!FileExists(chosen)) {
    ShowError(hwnd, u"You must specify a valid image");
    return false;
  }
  path = chosen;
  opacity = ClampOpacity(Number(GetText(kDockImgOpacity)));
  return true;
}

DockClr::DockClr() : LDialog(u"Color") {
  AddRow(kDockClrWidth, u"Width", kRowText);
  AddRow(kDockClrHeight, u"Height", kRowText);
  AddRow(kDockClrColour, u"Color", kRowButton);
  AddRow(kDockClrOpacity, u"Opacity (in percentage)", kRowText);
}

void DockClr::OnInitDialog() {
  SetText(kDockClrWidth, Decimal(width));
  SetText(kDockClrHeight, Decimal(height));
  SetText(kDockClrOpacity, Decimal(opacity));
  LDialog::OnInitDialog();
}

void DockClr::OnCommand(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != kDockClrColour) return;
  CColorDlg picker;
  picker.color = static_cast<COLORREF>(colour);
  // The colour has no text to read back in OnOK, so it is taken here; if DockClr is then
  // cancelled, DockDlg does not copy it.
  if (picker.DoModal(hwnd)) colour = static_cast<std::int32_t>(picker.color);
}

// The sizes as typed: the dock counts what is below 0 as 0 and caps what is too large.
bool DockClr::OnOK() {
  width = Number(GetText(kDockClrWidth));
  height = Number(GetText(kDockClrHeight));
  opacity = ClampOpacity(Number(GetText(kDockClrOpacity)));
  return true;
}

DockDlg::DockDlg() : ItemLDialog(u"Dock") {
  AddRow(kDockName, u"Name", kRowText);
  AddRow(kDockAlign, u"Align Dock", kRowChoice);
  int value = 0;
  // The option values run from 0 for Floating to 4 for Top. StoreIntoItem writes the chosen index
  // straight into the dock's alignment, so this order has to match DockAlignment.
  for (const char16_t* edge : {u"Floating", u"Left", u"Bottom", u"Right", u"Top"}) AddOption(kDockAlign, edge, value++);
  AddRow(kDockHideByDefault, u"Hide the dock by default", kRowCheck);
  AddRow(kDockHideAfterExecuting, u"Hide after executing item", kRowCheck);
  AddRow(kDockStyle, u"Style", kRowChoice);
  AddOption(kDockStyle, u"Image", 0);
  AddOption(kDockStyle, u"Color", 1);
  AddRow(kDockLayout, u"Layout", kRowButton);
  AddRow(kDockScript, u"Script (OnTap)", kRowButton);
}

Dock* DockDlg::Edited() const { return dynamic_cast<Dock*>(item); }

void DockDlg::FillFromItem() {
  Dock* dock = Edited();
  // Only the first call fills. A caller may fill the dialog, change rows and then start it without
  // OnInitDialog overwriting those changes.
  if (!dock || filled_) return;
  filled_ = true;
  SetText(kDockName, dock->name);
  SetChoiceIndex(kDockAlign, dock->Alignment());
  SetCheck(kDockHideByDefault, dock->hideByDefault);
  SetCheck(kDockHideAfterExecuting, dock->hideAfterExecuting);
  SetChoiceIndex(kDockStyle, dock->colourStyle ? 1 : 0);
  imagePath = dock->imagePath;
  opacity = dock->opacity;
  width = dock->width;
  height = dock->height;
  colour = dock->colour;
  script = dock->script;
}

void DockDlg::OnInitDialog() {
  FillFromItem();
  LDialog::OnInitDialog();
}

void DockDlg::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case kDockLayout:
      // The style is read from the row, not from the dock, so the dialog matches a choice that has
      // not been stored yet. Both layouts share the one opacity.
      if (GetChoiceIndex(kDockStyle) == 1) {
        DockClr layout;
        layout.width = width;
        layout.height = height;
        layout.colour = colour;
        layout.opacity = opacity;
        if (layout.DoModal(hwnd)) {
          width = layout.width;
          height = layout.height;
          opacity = layout.opacity;
          colour = layout.colour;
        }
      } else {
        DockImg layout;
        layout.path = imagePath;
        layout.opacity = opacity;
        if (layout.DoModal(hwnd)) {
          imagePath = layout.path;
          opacity = layout.opacity;
        }
      }
      break;
    case kDockScript:
      if (item) item->Host().EditScript(hwnd, item, script, u"");
      break;
    default:
      break;
  }
}

std::u16string DockDlg::StoreIntoItem() {
  Dock* dock = Edited();
  if (!dock) return {};
  const std::u16string name = GetText(kDockName);
  DockItem* found = name.empty() ? nullptr : PageDockServices().FindDock(name);
  // Finding the edited dock itself is no clash; otherwise OK would fail whenever the name was left
  // alone.
  std::u16string refusal = DockNameRefusal(name, found && found != dock);
  if (!refusal.empty()) return refusal;
  // A change of case alone, such as "Apps" to "apps", skips Rename: file names ignore case, so the
  // folder would seem to be taken by another dock. Rename derives the old folder and key from
  // dock->name, so it has to run before the assignment below.
  if (dock->owner && _wcsicmp(name.c_str(), dock->name.c_str()) != 0 && !dock->Rename(name)) {
    return u"There is already a dock with that name";
  }
  dock->name = name;
  dock->imagePath = imagePath;
  dock->opacity = ClampOpacity(opacity);
  dock->width = width;
  dock->height = height;
  dock->colour = colour;
  dock->script = script;
  dock->hideAfterExecuting = GetCheck(kDockHideAfterExecuting);
  dock->hideByDefault = GetCheck(kDockHideByDefault);
  const int edge = GetChoiceIndex(kDockAlign);
  dock->alignment = edge >= 0 ? edge : kDockFloating;
  dock->colourStyle = GetChoiceIndex(kDockStyle) == 1;
  // Comes last because the background and the dock's size are built from the fields just assigned.
  dock->LoadImages();
  return {};
}

bool DockDlg::OnOK() {
  const std::u16string refusal = StoreIntoItem();
  if (refusal.empty()) return true;
  ShowError(hwnd, refusal);
  return false;
}
