#include "info/notify/notifier_kinds.h"

#include <array>

#include "info/pim/pim_listeners.h"

namespace {

constexpr std::array<std::u16string_view, kNotifierKindCount> kKindNames{
    u"Unread Email",
    u"Unread SMS",
    u"Missed Calls",
    u"Voice Mail",
    u"Volume",
    u"Phone Volume",
    u"Unread MMS",
    u"Total Tasks",
    u"Custom",
    u"Tasks Due Today",
    u"High Priority Tasks",
    u"Overdue Tasks",
    u"Tasks Due Today with Overdue",
    u"Appointments",
    u"Appointments with All Day",
    u"Unread in specific account",
};

}  // namespace

std::u16string_view NotifierKindName(int kind) {
  return kind >= 0 && kind < kNotifierKindCount ? kKindNames[static_cast<std::size_t>(kind)] : std::u16string_view();
}

std::optional<RegistryValueName> NotifierCountValue(int kind) {
  switch (kind) {
    case kNotifyUnreadEmail: return RegistryValueName{u"System\\State\\Messages\\TotalEmail\\Unread", u"Count"};
    case kNotifyUnreadSms: return RegistryValueName{u"System\\State\\Messages\\SMS\\Unread", u"Count"};
    case kNotifyMissedCalls: return RegistryValueName{u"System\\State\\Phone", u"Missed Call Count"};
    case kNotifyVoiceMail: return RegistryValueName{u"System\\State\\Messages\\VMail\\Total\\Unread", u"Count"};
    case kNotifyUnreadMms: return RegistryValueName{u"System\\State\\Messages\\MMS\\Unread", u"Count"};
    default: return std::nullopt;
  }
}

PimKinds NotifierPimKinds(int kind) {
  switch (kind) {
    case kNotifyTotalTasks: return {kPimTasksActive};
    case kNotifyTasksDueToday: return {kPimTasksDueToday};
    case kNotifyHighPriorityTasks: return {kPimTasksHighPriority};
    case kNotifyOverdueTasks: return {kPimTasksOverdue};
    case kNotifyTasksDueWithOverdue: return {kPimTasksDueToday, kPimTasksOverdue};
    case kNotifyAppointments:
    case kNotifyAppointmentsWithAllDay: return {kPimNextAppointmentSubject};
    default: return {};
  }
}

bool ApplyShowRule(int mode, std::int32_t count, bool shown) {
  switch (mode) {
    case kNeverHide: return true;
    case kHideWhenZero: return count >= 1;
    case kShowWhenZero: return count == 0;
    default: return shown;
  }
}
