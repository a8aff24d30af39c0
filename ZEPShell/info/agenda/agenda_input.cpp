// What an agenda does with the pen: hits on entries, titles and the scroll bar; the task box, the
// tap script, the hold menu of a date title; the scroll bar's arrows, track and thumb.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/items/item_host.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "foundation/dates/date_value.h"
#include "foundation/handles/unique_handle.h"
#include "info/agenda/agenda_layout.h"
#include "info/agenda/agenda_pim_road.h"
#include "info/agenda/calendar_text.h"
#include "info/pim/pim_caches.h"
#include "info/pim/pim_item_actions.h"

namespace {

constexpr UINT kRepeatMs = 10;
// Pixels per step before scaling to the screen's vertical resolution.
constexpr int kScrollStep = 5;
constexpr int kNewAppointment = 1;
constexpr int kNewTask = 2;
// Pocket Outlook's notification of a deleted item.
constexpr UINT kItemDeleted = 0x8101;

// Lets UniqueHandle destroy the hold menu on every way out of OnHold.
struct MenuTraits {
  using Handle = HMENU;
  static HMENU Invalid() { return nullptr; }
  static void Close(HMENU menu) { DestroyMenu(menu); }
};
using HoldMenu = foundation::UniqueHandle<MenuTraits>;

bool Within(int c, int top, int bottom) { return c >= top && c < bottom; }

double DateValue(const SYSTEMTIME& date) { return EncodeDate(date.wYear, date.wMonth, date.wDay); }

}  // namespace

// Takes coordinates relative to the agenda and returns 0 for the up arrow, 1 for the track, 2 for
// the down arrow and -1 elsewhere. Each zone is as wide as its own picture, so a wide arrow can be
// hit beside a narrow track.
int CalendarText::BarZone(int x, int y) const {
  if (!hasScrollBar) return -1;
  const DibImage& up = images[kUpArrow];
  const DibImage& down = images[kDownArrow];
  int zone = 1;
  int zoneWidth = BarWidth();
  if (y < up.Height()) {
    zone = 0;
    zoneWidth = up.Width();
  } else if (y >= Height() - down.Height()) {
    zone = 2;
    zoneWidth = down.Width();
  }
  const bool inside = scrollBarRight ? x >= Width() - zoneWidth && x < Width() : x >= 0 && x < zoneWidth;
  return inside ? zone : -1;
}

// Looks for the scroll bar first, then walks the entries in the order they are painted. A title
// hit also stores its date in holdDate, which OnHold uses afterwards. oid may be null and is
// written just for appointments and tasks.
AgendaHit CalendarText::HitTest(int x, int y, std::int32_t* oid) {
  if (BarZone(x - rect.left, y - rect.top) >= 0) return kAgendaHitScrollBar;
  // Converts to content coordinates, in which the entries were placed: rect.top 50, y 80 and
  // scrollPos 100 give 130.
  const int c = y - rect.top + scrollPos;
  const double now = NowValue();
  const bool titled = titleStyle != kTitleNone;
  const int days = ShownDays();
  for (int i = 0; i < days; ++i) {
    bool opensDay = true;
    if (showAppointments) {
      for (const AgendaAppointmentView& entry : appointmentEntries[static_cast<std::size_t>(i)]) {
        // Ended appointments are not painted, so they must neither be hit nor use up the day's
        // title.
        if (HasEnded(entry.record, now)) continue;
        const int first = FirstLineTop(entry);
        if (opensDay && titled && Within(c, first - titleHeight, first)) {
          holdDate = entry.record.start;
          return kAgendaHitDateTitle;
        }
        int top = 0;
        int bottom = 0;
        EntryBand(entry, top, bottom);
        if (Within(c, top, bottom)) {
          if (oid) *oid = entry.record.oid;
          return kAgendaHitAppointment;
        }
        opensDay = false;
      }
    }
    if (showTasks) {
      for (const AgendaTaskView& task : taskEntries[static_cast<std::size_t>(i)]) {
        if (opensDay && titled && Within(c, task.textRect.top - titleHeight, task.textRect.top)) {
          holdDate = task.record.due;
          return kAgendaHitDateTitle;
        }
        // Tests rows and not columns: the entry answers across the agenda's whole width, and OnTap
        // narrows it to the box itself.
        if (Within(c, std::min(task.boxRect.top, task.textRect.top), std::max(task.boxRect.bottom, task.textRect.bottom))) {
          if (oid) *oid = task.record.oid;
          return kAgendaHitTask;
        }
        opensDay = false;
      }
    }
  }
  // With a chosen date whose last day has no entries, any spot not matched above counts as the
  // title, so the hold menu can still add something to that day.
  if (customDate) {
    const bool lastEmpty = days <= 0 || (appointmentEntries[static_cast<std::size_t>(days - 1)].empty() &&
                                         taskEntries[static_cast<std::size_t>(days - 1)].empty());
    if (lastEmpty) {
      holdDate = DateValue(chosenDate);
      return kAgendaHitDateTitle;
    }
  }
  return kAgendaHitNothing;
}

// The hit test here also sets the holdDate that OnHold reads.
bool CalendarText::HandlesHold(int x, int y) { return holdDateMenu && HitTest(x, y, nullptr) == kAgendaHitDateTitle; }

// A tap on a task's box completes the task; other taps run the agenda's script, apart from those
// on the scroll bar, which belong to the capture methods.
void CalendarText::OnTap(int x, int y) {
  std::int32_t oid = 0;
  const AgendaHit hit = HitTest(x, y, &oid);
  if (hit == kAgendaHitScrollBar) return;
  if (hit == kAgendaHitTask && showTasks && !boxDoesNotComplete) {
    const POINT at{x - rect.left, y - rect.top + scrollPos};
    for (int i = 0; i < ShownDays(); ++i) {
      for (const AgendaTaskView& task : taskEntries[static_cast<std::size_t>(i)]) {
        const RECT& box = task.boxRect;
        // A tap on the task's text matches no box, so the loops run out and the script is run
        // instead.
        if (at.x < box.left || at.x >= box.right || at.y < box.top || at.y >= box.bottom) continue;
        // The question's message loop may rebuild the entries: the task is kept by its id.
        const std::int32_t taskOid = task.record.oid;
        if (confirmCompletion) {
          // The subject is shown as it stands, never read as a format.
          const std::u16string question = u"Mark \"" + task.record.subject + u"\" Complete?";
          if (TheProgram().ShowMessageBox(question.c_str(), u"Confirm", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        }
        PimMarkTaskComplete(taskOid);
        // Leaves at once, since the loop's references may no longer be valid after the question or
        // the completion.
        return;
      }
    }
  }
  Host().RunScript(x, y, script, this, u"");
}

void CalendarText::OnHold(int x, int y) {
  const SYSTEMTIME now = Host().Now();
  // Joins the title's day with the present time of day: a holdDate of 45000.75 held at 09:00
  // becomes 45000.375.
  const double when = std::trunc(holdDate) + EncodeTime(now.wHour, now.wMinute, now.wSecond, 0);
  const HoldMenu menu(CreatePopupMenu());
  if (!menu) return;
  AppendMenu(menu.get(), MF_STRING, kNewAppointment, u"New Appointment");
  AppendMenu(menu.get(), MF_STRING, kNewTask, u"New Task");
  // A menu closed without a choice returns 0 and falls to the default case.
  switch (TheProgram().TrackMenu(menu.get(), x, y)) {
    case kNewAppointment: NewAgendaAppointment(when); break;
    case kNewTask: NewAgendaTask(when); break;
    default: break;
  }
}

void CalendarText::OpenEntryAt(int x, int y) {
  const double shown = customDate ? DateValue(chosenDate) : std::trunc(NowValue());
  std::int32_t oid = 0;
  const AgendaHit hit = HitTest(x, y, &oid);
  if (hit == kAgendaHitAppointment) {
    OpenAgendaAppointment(oid, shown);
  } else if (hit == kAgendaHitTask) {
    OpenAgendaTask(oid);
  } else {
    return;
  }
  // The item may be gone once it has been opened, so its deletion is reported here for the same
  // id.
  if (!PimItemExists(oid)) PimOnItemNotification(oid, kItemDeleted);
}

// Claims the pen for the scroll bar alone; BeginCapture relies on that and looks at the row
// without testing x.
bool CalendarText::WantsCapture(int x, int y) { return BarZone(x - rect.left, y - rect.top) >= 0; }

// Sorts the press by row: an arrow scrolls one step and starts repeating, the track moves one view
// height towards the pen, the thumb starts a drag.
void CalendarText::BeginCapture(int, int y) {
  lastCaptureY = y;
  // The distance from thumb to pen, kept so that the thumb does not jump when dragged: with
  // rect.top 50, thumbPos 40 and y 120 it is 30, and a move to 125 gives thumbPos 45.
  grabOffset = y - thumbPos - rect.top;
  draggingThumb = false;
  const int upHeight = images[kUpArrow].Height();
  const int row = y - rect.top;
  if (row < upHeight || row >= Height() - images[kDownArrow].Height()) {
    ScrollStep();
    return;
  }
  const int inTrack = row - upHeight;
  const int lowest = std::max(0, contentHeight - Height());
  // thumbPos and thumbLength come from the last paint by DrawScrollBar and count from the end of
  // the up arrow, as inTrack does.
  if (inTrack < thumbPos) {
    scrollPos = std::max(0, scrollPos - Height());
  } else if (inTrack <= thumbPos + thumbLength) {
    draggingThumb = true;
    return;
  } else {
    scrollPos = std::min(scrollPos + Height(), lowest);
  }
  Invalidate();
}

// Runs once from BeginCapture and then from the timer. The direction comes from lastCaptureY, the
// row of the first press, so later pen moves do not change it.
void CalendarText::ScrollStep() {
  const int row = lastCaptureY - rect.top;
  const int step = foundation::ScalePixels(kScrollStep, Host().Metrics().dpiY);
  if (row < images[kUpArrow].Height()) {
    scrollPos = std::max(0, scrollPos - step);
  } else if (row >= Height() - images[kDownArrow].Height()) {
    scrollPos = std::min(scrollPos + step, std::max(0, contentHeight - Height()));
  }
  Invalidate();
  // Calls coming from the timer find it already running and must not start it again.
  if (repeatTimer_ != 0) return;
  if (const HWND window = GetMainWindow())
    repeatTimer_ = SetTimer(window, reinterpret_cast<UINT_PTR>(this), kRepeatMs, RepeatTick);
}

void CALLBACK CalendarText::RepeatTick(HWND, UINT, UINT_PTR id, DWORD) {
  // The agenda kills its timer before it goes, so the id names a live agenda.
  reinterpret_cast<CalendarText*>(id)->ScrollStep();
}

// May be called when no timer runs. It has to name the same window and id that ScrollStep gave to
// SetTimer.
void CalendarText::StopRepeat() {
  if (repeatTimer_ == 0) return;
  if (const HWND window = GetMainWindow()) KillTimer(window, reinterpret_cast<UINT_PTR>(this));
  repeatTimer_ = 0;
}

void CalendarText::OnCaptureMove(int, int y) {
  if (!draggingThumb) return;
  const int track = Height() - images[kUpArrow].Height() - images[kDownArrow].Height();
  if (track <= 0) return;
  thumbPos = y - grabOffset - rect.top;
  // Reverses the thumb formula of DrawScrollBar: thumbPos 60 on a track of 180 with content 600
  // scrolls to 200. A thumb dragged past either end is held by the clamp, and the next paint sets
  // thumbPos from the result.
  const std::int64_t wanted = std::int64_t{contentHeight} * thumbPos / track;
  scrollPos = static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, 0, std::max(0, contentHeight - Height())));
  Invalidate();
}

// Lifting the pen has to stop the repeat, or the agenda would go on scrolling.
void CalendarText::EndCapture(int, int) {
  StopRepeat();
  draggingThumb = false;
  Invalidate();
}
