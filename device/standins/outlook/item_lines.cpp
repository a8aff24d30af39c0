/*
 * Turns appointments, tasks and contacts into the text a window shows, one string per line. The
 * view builders take an item whose fields are already filled in, the editor builder one that is
 * not saved yet. Dates arrive as day counts with the time of day in the fraction, and one
 * formatter writes them in the user's locale.
 */
#include "outlook/item_lines.h"

#include <cmath>

#include "pim/chooser/chooser_choices.h"
#include "windows.h"

namespace standins {
namespace {

using ce::pim::ItemKind;
using ce::pim::PimItem;

// A date that cannot be converted shows as "?". If the locale call fails, the zeroed buffer makes
// the result an empty string.
std::u16string Formatted(double date, bool time) {
  SYSTEMTIME value{};
  if (!VariantTimeToSystemTime(date, &value)) return u"?";
  WCHAR text[64] = {};
  if (time)
    GetTimeFormat(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &value, nullptr, text, 64);
  else
    GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &value, nullptr, text, 64);
  return text;
}

std::u16string Day(double date) { return Formatted(date, false); }
std::u16string Time(double date) { return Formatted(date, true); }
bool SameDay(double a, double b) { return std::floor(a) == std::floor(b); }

std::u16string Subject(const PimItem& item) { return item.subject.empty() ? u"(No subject)" : item.subject; }

std::u16string OptionalDay(const std::optional<double>& date) { return date ? Day(*date) : u"None"; }

// A span as the calendar shows it: one date when it stays within a day.
std::u16string When(const PimItem& item) {
  // Taking one day off the rounded-up end gives the last day covered: 10.0 to 11.0 shows day 10
  // alone, 10.0 to 12.0 shows days 10 and 11. The max keeps an empty span, 10.0 to 10.0, from
  // ending on day 9.
  if (item.all_day) {
    // An all-day span ends at midnight after its last day.
    const double last = std::max(item.start, std::ceil(item.end) - 1);
    return u"All day: " + Day(item.start) + (SameDay(item.start, last) ? u"" : u" - " + Day(last));
  }
  if (SameDay(item.start, item.end)) return Day(item.start) + u" " + Time(item.start) + u" - " + Time(item.end);
  return Day(item.start) + u" " + Time(item.start) + u" - " + Day(item.end) + u" " + Time(item.end);
}

}  // namespace

std::vector<std::u16string> AppointmentLines(const ShownItem& shown) {
  const PimItem& item = shown.item;
  std::vector<std::u16string> lines = {Subject(item), When(item)};
  if (!item.location.empty()) lines.push_back(u"Location: " + item.location);
  if (shown.recurring) lines.push_back(u"Recurring");
  return lines;
}

std::vector<std::u16string> TaskLines(const PimItem& task) {
  return {Subject(task), u"Start: " + OptionalDay(task.task_start), u"Due: " + OptionalDay(task.due),
          task.complete ? u"Status: Complete" : u"Status: Active"};
}

std::vector<std::u16string> ContactLines(const PimItem& contact) {
  std::vector<std::u16string> lines = {contact.file_as.empty() ? u"(No name)" : contact.file_as};
  const CEPROPID phones[] = {PIMPR_ALL_PHONE};
  for (const auto& number : ce::pim::PropertyChoices(contact, phones)) lines.push_back(number.row);
  return lines;
}

std::vector<std::u16string> EditorLines(const PimItem& item) {
  // The empty second string holds the place of the subject field, so its index has to stay equal
  // to kEditorField.
  if (item.kind == ItemKind::kAppointment)
    return {u"New Appointment", u"", u"Start: " + Day(item.start) + u" " + Time(item.start),
            u"End: " + Day(item.end) + u" " + Time(item.end)};
  return {u"New Task", u"", u"Start: " + OptionalDay(item.task_start), u"Due: " + OptionalDay(item.due)};
}

}  // namespace standins
