// A stand-in that shows what a dialog test expects a person to see, in the same dialogs the
// desktop uses, so that the test can compare the two on screen. Its command line is a mode and a
// text, the fields of the text split at "|":
//   message TEXT                         an error box "Error" showing TEXT
//   rows TITLE|LABEL|VALUE|LABEL|VALUE…  a list dialog titled TITLE with one text row per pair
#include <string>
#include <string_view>
#include <vector>

#include "ce/winmain.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/dialogs/list/list_dialog.h"

namespace {

std::vector<std::u16string> Fields(std::u16string_view text) {
  std::vector<std::u16string> fields;
  for (std::size_t at = 0;;) {
    const std::size_t bar = text.find(u'|', at);
    fields.emplace_back(text.substr(at, bar - at));
    if (bar == std::u16string_view::npos) return fields;
    at = bar + 1;
  }
}

class RowsDialog final : public LDialog {
 public:
  explicit RowsDialog(const std::vector<std::u16string>& fields) : LDialog(fields.front()) {
    for (std::size_t i = 1; i + 1 < fields.size(); i += 2) {
      const int id = static_cast<int>(i) * 100;
      AddRow(id, fields[i], kRowPath);
      SetText(id, fields[i + 1]);
    }
  }
};

int ProbeMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  const std::u16string_view line(commandLine);
  const std::size_t blank = line.find(u' ');
  if (blank == std::u16string_view::npos) return 1;
  const std::u16string_view mode = line.substr(0, blank);
  const std::u16string_view text = line.substr(blank + 1);
  if (mode == u"message") {
    const std::u16string shown(text);
    foundation::dialogs::ModalMessageBox(nullptr, shown.c_str(), u"Error", MB_OK | MB_ICONERROR);
    return 0;
  }
  if (mode == u"rows") {
    RowsDialog dialog(Fields(text));
    dialog.DoModal(nullptr);
    return 0;
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
