/*
 * Copies the properties of Pocket Outlook items into plain records that hold no COM references.
 * Each property is read on its own, so one failed read costs only that field, which gets a
 * fallback or keeps the record's default. Strings pass through TakeText, which takes over and
 * frees them; appointment times pass through ReadTime.
 */
#include "info/pim/pim_reading.h"

#include "foundation/dates/current_time.h"
#include "foundation/dates/date_value.h"

namespace {

inline constexpr char16_t kNoAppointmentSubject[] = u"[No subject]";
inline constexpr char16_t kNoTaskSubject[] = u"[No Subject]";

// As the application converts it, to the millisecond; now when it cannot.
double ReadTime(IPOutlookApp2& application, HRESULT read, DATE value) {
  SYSTEMTIME time{};
  // A failed read stops here before `value` is used. Otherwise whole days and the fraction of the
  // day are added: noon on day 100 gives 100.5.
  if (FAILED(read) || FAILED(application.VariantTimeToSystemTime(value, &time))) return CurrentDateTime();
  return EncodeDate(time.wYear, time.wMonth, time.wDay) +
         EncodeTime(time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
}

std::u16string SubjectOr(HRESULT read, BSTR text, const char16_t* fallback) {
  // After a failed read `text` is neither looked at nor freed.
  const std::u16string subject = SUCCEEDED(read) ? TakeText(text) : std::u16string();
  return subject.empty() ? std::u16string(fallback) : subject;
}

}  // namespace

std::u16string TakeText(BSTR text) {
  // The length comes from the BSTR itself, so a null character inside does not cut the text. A
  // null BSTR gives an empty text, and SysFreeString accepts it.
  std::u16string result = text ? std::u16string(text, SysStringLen(text)) : std::u16string();
  SysFreeString(text);
  return result;
}

AppointmentRecord ReadAppointment(IPOutlookApp2& application, IAppointment& item) {
  AppointmentRecord record;
  BSTR text = nullptr;
  const HRESULT subject = item.get_Subject(&text);
  record.subject = SubjectOr(subject, text, kNoAppointmentSubject);
  // SubjectOr has freed the old string, so the pointer is cleared before it is used again.
  text = nullptr;
  if (SUCCEEDED(item.get_Location(&text))) record.location = TakeText(text);
  VARIANT_BOOL allDay = VARIANT_FALSE;
  if (SUCCEEDED(item.get_AllDayEvent(&allDay))) record.allDay = allDay != VARIANT_FALSE;
  DATE value = 0;
  HRESULT read = item.get_Start(&value);
  record.start = ReadTime(application, read, value);
  read = item.get_End(&value);
  record.end = ReadTime(application, read, value);
  LONG oid = 0;
  if (SUCCEEDED(item.get_Oid(&oid))) record.oid = oid;
  return record;
}

bool ReadTask(ITask& item, TaskRecord& record) {
  VARIANT_BOOL complete = VARIANT_FALSE;
  // Leaves `record` untouched for a completed task. A task whose state cannot be read counts as
  // open.
  if (SUCCEEDED(item.get_Complete(&complete)) && complete != VARIANT_FALSE) return false;
  record = TaskRecord{};
  BSTR text = nullptr;
  const HRESULT subject = item.get_Subject(&text);
  record.subject = SubjectOr(subject, text, kNoTaskSubject);
  DATE value = 0;
  // Task dates are stored as they come, without the conversion that ReadTime does for
  // appointments.
  if (SUCCEEDED(item.get_StartDate(&value))) record.start = value;
  value = 0;
  if (SUCCEEDED(item.get_DueDate(&value))) record.due = value;
  LONG oid = 0;
  if (SUCCEEDED(item.get_Oid(&oid))) record.oid = oid;
  return true;
}

bool IsRecurring(IAppointment& item) {
  VARIANT_BOOL recurring = VARIANT_FALSE;
  // A failed read counts as not recurring.
  return SUCCEEDED(item.get_IsRecurring(&recurring)) && recurring != VARIANT_FALSE;
}
