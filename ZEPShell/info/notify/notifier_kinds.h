// The notifier's kinds (what it counts and what tells it of a change) and its show modes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum NotifierKind : int {
  kNotifyUnreadEmail = 0,
  kNotifyUnreadSms = 1,
  kNotifyMissedCalls = 2,
  kNotifyVoiceMail = 3,
  kNotifyVolume = 4,
  kNotifyPhoneVolume = 5,
  kNotifyUnreadMms = 6,
  kNotifyTotalTasks = 7,
  kNotifyCustom = 8,
  kNotifyTasksDueToday = 9,
  kNotifyHighPriorityTasks = 10,
  kNotifyOverdueTasks = 11,
  kNotifyTasksDueWithOverdue = 12,
  kNotifyAppointments = 13,
  kNotifyAppointmentsWithAllDay = 14,
  kNotifyAccountUnread = 15,
};
inline constexpr int kNotifierKindCount = 16;

enum NotifierShowMode : int { kNeverHide = 0, kHideWhenZero = 1, kShowWhenZero = 2 };

// One registry value a notifier reads or watches.
struct RegistryValueName {
  std::u16string_view key;
  std::u16string_view value;
};

// The name of the kind; empty for a kind outside the table.
std::u16string_view NotifierKindName(int kind);
// The broker value counted by the kinds 0, 1, 2, 3 and 6; none for the others.
std::optional<RegistryValueName> NotifierCountValue(int kind);
// The PIM listener kinds the kind registers (kind 12 two, the other PIM kinds one); -1 for none.
struct PimKinds {
  int first = -1;
  int second = -1;
};
PimKinds NotifierPimKinds(int kind);

// The shown state after a count: the mode's rule, or `shown` unchanged under an unknown mode.
bool ApplyShowRule(int mode, std::int32_t count, bool shown);
