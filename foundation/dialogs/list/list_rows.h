// The rows of a list dialog: their kinds, what each kind stores, and the rules that work on the
// row list alone (radio groups, sorting), apart from any window.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum LDialogRowKind : int {
  kRowButton = 0,        // opens something; posts its command
  kRowChoice = 1,        // options picked in a nested list
  kRowText = 2,          // one string, edited in the value editor
  kRowPath = 3,          // a path, edited in the value editor with its browse button
  kRowCheck = 4,         // a check box
  kRowRadio = 5,         // a radio button of its group
  kRowCustomDrawn = 6,   // drawn by the derived dialog
  kRowCustomAction = 7,  // a string the derived dialog edits itself
  kRowNote = 8,          // a line of text, never highlighted
};

// Code of the command a list dialog posts when a choice was picked, and when a text or path row
// was edited and confirmed (the others post 0).
inline constexpr int kRowChoicePicked = 1;
inline constexpr int kRowTextEdited = 0x300;

struct ChoiceOption {
  std::u16string text;
  int value = 0;
};

struct ChoiceValue {
  std::vector<ChoiceOption> options;
  int selected = -1;  // no option until one is selected

  bool HasSelection() const { return selected >= 0 && selected < static_cast<int>(options.size()); }
};

// The caller's description of a path row's browse options.
struct PathRowSpec {
  bool offerInstalledPrograms = false;
  bool acceptFolders = false;
  bool showThumbnails = false;
  bool offerApplets = false;
  bool folderMode = false;
  bool registryMode = false;
  std::u16string filter;      // "Image Files|*.bmp;*.png|All Files|*.*"
  std::u16string browseName;  // the remembered-folder name, e.g. "Wallpaper"
};

struct PathValue {
  std::u16string path;
  PathRowSpec spec;
};

struct LDialogRow {
  LDialogRowKind kind = kRowButton;
  int id = 0;
  std::u16string label;
  std::u16string header;  // not empty: a band above the row, which starts a radio group
  // Buttons, custom-drawn rows and notes store nothing; text and custom-action rows a string;
  // check boxes and radio buttons a bool.
  std::variant<std::monostate, ChoiceValue, std::u16string, PathValue, bool> value;
  bool enabled = true;

  static std::unique_ptr<LDialogRow> Make(int id, std::u16string label, LDialogRowKind kind, std::u16string header);
};

using LDialogRows = std::vector<std::unique_ptr<LDialogRow>>;

// The first row with the id; null when none.
LDialogRow* FindRow(const LDialogRows& rows, int id);
// The group of the row at `index`: from the row of the last header at or before it up to the row
// before the next header. Its name is that header; rows before any header form the group "".
std::u16string_view GroupName(const LDialogRows& rows, std::size_t index);
void ClearRadioGroup(const LDialogRows& rows, std::size_t index);
// The id of the first checked radio row of the named group; 0 when none.
int CheckedRadio(const LDialogRows& rows, std::u16string_view group);
// By label, ignoring case.
void SortRowsByLabel(LDialogRows& rows, bool ascending);
// By text, ignoring case; equal texts keep their order.
void SortOptionsByText(std::vector<ChoiceOption>& options, bool ascending);
