/*
 * Chooses and opens the window for a front end's command line, then answers the commands of that
 * window. The front end's name fixes the item kind, and the parsed command decides between a
 * stored item, an editor for a new one and "Item not found". The window's callback outlives the
 * call that opened it, so it carries its own copies of the OID, kind and log name, and refers to
 * the caller's session. That session must therefore last until the message loop ends.
 */
#include "outlook/outlook_views.h"

#include <cstdio>

#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"
#include "standin_window.h"

namespace standins {
namespace {

using ce::pim::DisplayCommand;
using ce::pim::ItemKind;
using ce::pim::PimItem;

struct Front {
  std::u16string_view file_name;
  ItemKind kind;
  const char16_t* title;
};

// The kind here decides which interface a stored item is loaded through. A program marked as a
// front end in the program table also needs a row here, or OpenOutlookView returns false for it.
constexpr Front kFronts[] = {
    {u"calendar.exe", ItemKind::kAppointment, u"Calendar"},
    {u"tasks.exe", ItemKind::kTask, u"Tasks"},
    {u"addrbook.exe", ItemKind::kContact, u"Contacts"},
};

// Pads to eight digits, as in 0x40000005; those ten characters and the terminator fit the buffer.
std::string Hex(DWORD oid) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", oid);
  return text;
}

std::vector<std::u16string> LinesOf(const ShownItem& shown) {
  switch (shown.item.kind) {
    case ItemKind::kAppointment: return AppointmentLines(shown);
    case ItemKind::kTask: return TaskLines(shown.item);
    case ItemKind::kContact: return ContactLines(shown.item);
  }
  return {};
}

// A contact's view has no commands of its own, so it gets the menu with "OK" alone.
UINT MenuOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::kAppointment: return IDM_APPOINTMENT;
    case ItemKind::kTask: return IDM_TASK;
    case ItemKind::kContact: return IDM_STANDIN;
  }
  return IDM_STANDIN;
}

// Lives only while a window is being opened. Callbacks must not capture this or its members by
// reference; the local session reference in Item and Editor lets them bind to the session object
// itself.
class ViewOpener {
 public:
  ViewOpener(HINSTANCE instance, const Program& program, const Front& front, OutlookSession& session)
      : instance_(instance), program_(program), front_(front), session_(session) {}

  bool NotFound(std::u16string_view arguments) {
    Log("found no item for \"" + ce::WideToUtf8(arguments) + "\"");
    return Open(front_.title, {kItemNotFound}, IDM_STANDIN);
  }

  bool Plain() {
    return Open(std::u16string(program_.file_name), {std::u16string(program_.file_name), u""}, IDM_STANDIN);
  }

  // The callback returns true for commands it has dealt with and false for those it leaves to the
  // window. A successful delete closes the window; a failed one replaces the lines with "Item not
  // found".
  bool Item(const ShownItem& shown) {
    const DWORD oid = shown.item.oid;
    const ItemKind kind = shown.item.kind;
    Log("shows " + Hex(oid));
    OutlookSession& session = session_;
    const std::string who = ClassName();
    return Open(front_.title, LinesOf(shown), MenuOf(kind), -1, [&session, oid, kind, who](HWND hwnd, WORD id) {
      if (id == IDC_DELETE) {
        if (session.Delete(oid, kind)) {
          LogFor(hwnd, who + " deleted " + Hex(oid));
          CloseStandInWindow(hwnd);
        } else {
          LogFor(hwnd, who + " could not delete " + Hex(oid));
          SetStandInLines(hwnd, {kItemNotFound});
        }
        return true;
      }
      if (id == IDC_MARK_COMPLETE && kind == ItemKind::kTask) {
        const bool done = session.MarkComplete(oid);
        LogFor(hwnd, who + (done ? " completed " : " could not complete ") + Hex(oid));
        // Reads the item again whether or not marking succeeded, so the window shows what the
        // store holds. If the item has gone meanwhile, the lines say so.
        const auto reread = session.Load(oid, kind);
        SetStandInLines(hwnd, reread ? LinesOf(*reread) : std::vector<std::u16string>{kItemNotFound});
        return true;
      }
      return false;
    });
  }

  // The callback is mutable because it writes the typed subject into its own copy of the item.
  // That copy lasts between commands, so after a failed save the next OK takes the field's text
  // afresh and tries again with the same times.
  bool Editor(PimItem item) {
    Log(std::string("edits a new ") + ce::pim::KindName(item.kind));
    OutlookSession& session = session_;
    const std::string who = ClassName();
    const std::u16string title = EditorLines(item).front();
    return Open(title, EditorLines(item), IDM_EDITOR, kEditorField, [&session, item, who](HWND hwnd, WORD id) mutable {
      if (id == IDCANCEL) {
        LogFor(hwnd, who + " discarded the new " + ce::pim::KindName(item.kind));
        // Returning false after the log entry leaves the cancel itself to the window.
        return false;
      }
      if (id != IDOK) return false;
      item.subject = FieldText(hwnd);
      const DWORD oid = session.Create(item);
      // What could not be saved stays in the editor.
      LogFor(hwnd, oid ? who + " saved " + Hex(oid) : who + " could not save the new " + ce::pim::KindName(item.kind));
      return oid == 0;
    });
  }

 private:
  std::string ClassName() const { return ce::WideToUtf8(program_.window_class); }
  void Log(const std::string& text) const {
    ce::AppendDeviceLog(ce::WideToUtf8(kOutlookName), ClassName() + " " + text);
  }
  // Logs and windows carry Pocket Outlook's name, while the window class stays that of the front
  // end, by which other programs look for it.
  bool Open(std::u16string title, std::vector<std::u16string> lines, UINT menu, int field = -1,
            std::function<bool(HWND, WORD)> on_command = nullptr) {
    WindowContent content = PlainWindow(program_.window_class, std::move(title), kOutlookName, std::move(lines));
    content.menu = menu;
    content.field = field;
    content.on_command = std::move(on_command);
    return OpenStandInWindow(instance_, std::move(content));
  }

  HINSTANCE instance_;
  const Program& program_;
  const Front& front_;
  OutlookSession& session_;
};

// A new item with the command's preset times; nothing for a kind without an editor or an
// appointment without both times.
std::optional<PimItem> NewItem(ItemKind kind, const DisplayCommand& command) {
  PimItem item;
  item.kind = kind;
  if (kind == ItemKind::kTask) {
    item.task_start = command.first;
    item.due = command.second;
    return item;
  }
  // Equal times pass, but an end before the start does not: 10.50 to 10.25 gives no item, and the
  // caller then shows "Item not found".
  if (kind != ItemKind::kAppointment || !command.first || !command.second || *command.second < *command.first)
    return std::nullopt;
  item.start = *command.first;
  item.end = *command.second;
  return item;
}

}  // namespace

// Blank arguments are handled before parsing, because the parser's empty result is shown as "Item
// not found" rather than as the plain window.
bool OpenOutlookView(HINSTANCE instance, const Program& front_end, std::u16string_view arguments,
                     OutlookSession& session) {
  const Front* front = nullptr;
  for (const Front& candidate : kFronts)
    if (SameIgnoringCase(candidate.file_name, front_end.file_name)) front = &candidate;
  if (!front) return false;
  ViewOpener opener(instance, front_end, *front, session);
  if (arguments.find_first_not_of(u' ') == std::u16string_view::npos) return opener.Plain();
  const auto command = ce::pim::ParseDisplayCommand(arguments);
  if (!command) return opener.NotFound(arguments);
  // An OID of 0 stands for an item not stored yet, so the command's times fill an editor instead
  // of a lookup.
  if (command->oid == 0) {
    const auto item = NewItem(front->kind, *command);
    return item ? opener.Editor(*item) : opener.NotFound(arguments);
  }
  const auto shown = session.Load(command->oid, front->kind);
  return shown ? opener.Item(*shown) : opener.NotFound(arguments);
}

}  // namespace standins
