/*
 * Moves an agenda's properties into the dialog and back. OnInitDialog copies the settings and
 * script out of the agenda, the button rows lend those copies to a page or the script editor, and
 * OnOK checks them, writes them into the agenda and brings its images, layout and entries up to
 * date. The name and the hold menu switch have no copy: they stay in their rows until OnOK reads
 * them.
 */
#include "info/agenda/calendar_text_dlg.h"

#include "engine/items/item_host.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "info/agenda/calendar_fonts.h"
#include "info/agenda/calendar_prop.h"
#include "info/agenda/calendar_scroll.h"
#include "info/agenda/calendar_size.h"
#include "info/agenda/calendar_task.h"
#include "info/agenda/calendar_text.h"

namespace {

template <class Page>
void RunPage(HWND parent, AgendaSettings& settings) {
  // The page gets a pointer to the dialog's own copy and writes there itself, so the result of
  // DoModal is not needed.
  Page page(&settings);
  page.DoModal(parent);
}

}  // namespace

void ShowAgendaError(HWND owner, const char16_t* message) {
  foundation::dialogs::ModalMessageBox(owner, message, u"Error", MB_OK | MB_ICONERROR);
}

CalendarTextDlg::CalendarTextDlg() : ItemLDialog(u"Agenda") {
  AddRow(kAgendaNameRow, u"Agenda Name:", kRowText);
  AddRow(kAgendaHoldMenuRow, u"Tap and Hold Date Menu", kRowCheck);
  AddRow(kAgendaCalendarRow, u"Calendar", kRowButton);
  AddRow(kAgendaTasksRow, u"Tasks", kRowButton);
  AddRow(kAgendaFontsRow, u"Fonts/Colors", kRowButton);
  AddRow(kAgendaSizeRow, u"Size", kRowButton);
  AddRow(kAgendaScrollRow, u"Scrollbar", kRowButton);
  AddRow(kAgendaScriptRow, u"Script", kRowButton);
}

CalendarText* CalendarTextDlg::Edited() const { return dynamic_cast<CalendarText*>(item); }

void CalendarTextDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  const CalendarText* agenda = Edited();
  if (!agenda) return;
  SetText(kAgendaNameRow, agenda->name);
  SetCheck(kAgendaHoldMenuRow, agenda->holdDateMenu);
  settings = AgendaSettings::Of(*agenda);
  script = agenda->script;
}

void CalendarTextDlg::OnCommand(WPARAM wParam, LPARAM) {
  // A button click arrives with notification code 0 in the high word; other notifications are
  // ignored.
  if (HIWORD(wParam) != 0) return;
  switch (LOWORD(wParam)) {
    case kAgendaCalendarRow: RunPage<CalendarProp>(hwnd, settings); break;
    case kAgendaTasksRow: RunPage<CalendarTask>(hwnd, settings); break;
    case kAgendaFontsRow: RunPage<CalendarFonts>(hwnd, settings); break;
    case kAgendaSizeRow: RunPage<CalendarSize>(hwnd, settings); break;
    case kAgendaScrollRow: RunPage<CalendarScroll>(hwnd, settings); break;
    case kAgendaScriptRow:
      if (item) item->Host().EditScript(hwnd, item, script, u"");
      break;
    default: break;
  }
}

bool CalendarTextDlg::OnOK() {
  // Checked before anything is written, so a refused OK leaves the agenda as it was.
  if (!settings.showAppointments && !settings.showTasks) {
    ShowAgendaError(hwnd, u"You must show either appointments or tasks.");
    return false;
  }
  CalendarText* agenda = Edited();
  // Edited gives null for a missing item or one of another type; OK then closes without writing.
  if (!agenda) return true;
  settings.ApplyTo(*agenda);
  agenda->name = GetText(kAgendaNameRow);
  agenda->holdDateMenu = GetCheck(kAgendaHoldMenuRow);
  agenda->script = script;
  agenda->LoadImages();
  agenda->Layout();
  agenda->Refresh();
  return true;
}
