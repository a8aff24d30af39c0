/*
 * Tests the day caches, the listeners and the item operations against a real store. A test sets
 * the clock, adds items through the fixture and then either fills the caches with Requery or
 * reports one item with PimOnItemNotification, and compares the copies it gets back. Dates are
 * written as offsets from a fixed Monday, so a day's offset is also its index in a 21-day copy
 * made on that Monday.
 */
#include "info/pim/tests/pim_fixture.h"

#include "info/pim/pim_broker_values.h"
#include "info/pim/pim_item_actions.h"

namespace pim_test {
namespace {

using Strings = std::vector<std::u16string>;

// Day 0 is 10 March 2031, a Monday.
double Day(int k, int hour = 0, int minute = 0) { return OleDate(2031, 3, 10, hour, minute) + k; }

TEST_F(PimLayerTest, TheWindowListsEachItemOnItsDaysInOrder) {
  SetClock(2031, 3, 10, 12);
  // Runs from 22:00 to 01:00, so it is expected on day 0 and again on day 1.
  AddAppointment(u"Late", Day(0, 22), Day(1, 1));
  // The end of an all-day appointment is the midnight after it: day 2 to day 3 is listed on day 2
  // alone.
  AddAppointment(u"Holiday", Day(2), Day(3), true);
  AddAppointment(u"Timed", Day(4, 9), Day(4, 10));
  AddAppointment(u"beta", Day(4), Day(5), true);
  AddAppointment(u"Alpha", Day(4), Day(5), true);
  // Two appointments with the same start keep the order in which they were added, whatever their
  // ends or subjects.
  AddAppointment(u"Second", Day(5, 9), Day(5, 10));
  AddAppointment(u"First", Day(5, 9), Day(5, 11));
  AddAppointment(u"", Day(6, 8), Day(6, 9));
  AddTask(u"", Day(6));
  // Due two days before the window, it is expected under day 0, today.
  const LONG overdue = AddTask(u"Overdue", Day(-2));
  AddTask(u"Later", Day(3));
  Requery();

  // Asking for 30 days still gives 21, the number the caches hold.
  const auto appointments = PimCopyAppointmentDays(30);
  const auto tasks = PimCopyTaskDays(30);
  ASSERT_EQ(appointments.size(), 21u);
  ASSERT_EQ(tasks.size(), 21u);
  const struct {
    int day;
    Strings appointments;
    Strings tasks;
  } cases[] = {
      {0, {u"Late"}, {u"Overdue"}},
      {1, {u"Late"}, {}},
      {2, {u"Holiday"}, {}},
      {3, {}, {u"Later"}},
      {4, {u"Alpha", u"beta", u"Timed"}, {}},
      {5, {u"Second", u"First"}, {}},
      {6, {u"[No subject]"}, {u"[No Subject]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(Subjects(appointments[c.day]), c.appointments);
    EXPECT_EQ(Subjects(tasks[c.day]), c.tasks);
    // Late is listed twice, and each copy carries the day it is listed under, not the day it
    // starts.
    for (const auto& record : appointments[c.day]) EXPECT_EQ(record.day, DayNumber(Day(c.day)));
  }

  // Changed, the overdue task comes back on its own day only.
  const ComRef<ITask> task = Item<ITask>(overdue, IID_ITask);
  task->put_StartDate(Day(8));
  task->put_DueDate(Day(8));
  ASSERT_EQ(task->Save(), S_OK);
  // The count is read straight after the notification with no wait, so the listener must have been
  // called before PimOnItemNotification returned.
  const int before = calls_;
  PimOnItemNotification(overdue, PIM_ITEM_CHANGED_REMOTE);
  EXPECT_EQ(calls_, before + 1);
  const auto patched = PimCopyTaskDays(21);
  EXPECT_EQ(Subjects(patched[0]), Strings{});
  EXPECT_EQ(Subjects(patched[8]), Strings{u"Overdue"});
}

TEST_F(PimLayerTest, NotificationsPatchTheCachesByTheDayTheyWereFilledFor) {
  SetClock(2031, 3, 10, 23, 30);
  Requery();
  // Past midnight the caches still hold the day they were filled on.
  SetClock(2031, 3, 11, 0, 30);
  // Lunch is on 11 March. Counted from the fill day, 10 March, that is index 1; counted from the
  // new clock it would be index 0, which has to stay empty.
  const LONG late = AddAppointment(u"Lunch", Day(1, 12), Day(1, 13));
  PimOnItemNotification(late, PIM_ITEM_CREATED_LOCAL);
  auto days = PimCopyAppointmentDays(21);
  EXPECT_EQ(Subjects(days[1]), Strings{u"Lunch"});
  EXPECT_TRUE(days[0].empty());

  // An OID of neither kind changes nothing but calls the listeners.
  const int before = calls_;
  PimOnItemNotification(0x12345678, PIM_ITEM_DELETED_LOCAL);
  EXPECT_EQ(calls_, before + 1);
  EXPECT_EQ(PimCopyAppointmentDays(21), days);

  // The item has left the store before the notification comes, so the record has to be found by
  // its OID.
  Item<IAppointment>(late, IID_IAppointment)->Delete();
  PimOnItemNotification(late, PIM_ITEM_DELETED_REMOTE);
  EXPECT_TRUE(PimCopyAppointmentDays(21)[1].empty());
}

TEST_F(PimLayerTest, OneDayIsReadOnceForTheAppointmentsAndTheTasks) {
  SetClock(2031, 3, 10, 12);
  AddTask(u"One", Day(9));
  AddAppointment(u"Meeting", Day(9, 10), Day(9, 11));
  SYSTEMTIME date{};
  DecodeDateTime(Day(9), date);
  const auto appointments = PimGetAppointmentDays(date);
  ASSERT_EQ(appointments.size(), 21u);
  EXPECT_EQ(Subjects(appointments[0]), Strings{u"Meeting"});
  // Still missing from the next answer, because reading the appointments of this day has already
  // read its tasks.
  AddTask(u"Two", Day(9));  // no notification: only a new query would see it
  const auto tasks = PimGetTaskDays(date);
  EXPECT_EQ(Subjects(tasks[0]), Strings{u"One"});
  // For a single date the answer still has 21 entries, with just the first one filled.
  for (int i = 1; i < 21; ++i) EXPECT_TRUE(tasks[i].empty() && appointments[i].empty());
  SYSTEMTIME other{};
  DecodeDateTime(Day(10), other);
  // Asking for another day displaces the one held, so the next call for the first day reads the
  // store again and finds both tasks.
  PimGetTaskDays(other);
  EXPECT_EQ(Subjects(PimGetTaskDays(date)[0]), (Strings{u"One", u"Two"}));
}

// At 12:00 Ended (9 to 10) is out, while Running (11 to 13) and Later (15 to 16) make 2. The
// all-day appointment makes it 3 when asked for.
TEST_F(PimLayerTest, TodaysCountLeavesOutWhatEndedAndAllDayUnlessAsked) {
  SetClock(2031, 3, 10, 12);
  AddAppointment(u"Ended", Day(0, 9), Day(0, 10));
  AddAppointment(u"Running", Day(0, 11), Day(0, 13));
  AddAppointment(u"Later", Day(0, 15), Day(0, 16));
  AddAppointment(u"Whole day", Day(0), Day(1), true);
  Requery();
  EXPECT_EQ(PimTodayAppointmentCount(false), 2);
  EXPECT_EQ(PimTodayAppointmentCount(true), 3);
}

TEST_F(PimLayerTest, ListenerIdsReuseTheSmallestFree) {
  // Separate from the fixture's calls_, whose own listener is registered too and holds an id of
  // its own.
  std::atomic<int> calls{0};
  const int a = PimAddListener(kPimRefreshOnly, std::make_unique<CountingListener>(calls));
  const int b = PimAddListener(kPimRefreshOnly, std::make_unique<CountingListener>(calls));
  PimAddListener(kPimRefreshOnly, std::make_unique<CountingListener>(calls));
  PimRemoveListener(a);
  // With a removed, its id is the smallest free one and is given out again, though b and the third
  // listener hold later ones.
  EXPECT_EQ(PimAddListener(kPimRefreshOnly, std::make_unique<CountingListener>(calls)), a);
  PimRefresh(false);
  // Three listeners add 3; once b is removed, the second refresh adds 2 and makes 5.
  EXPECT_EQ(calls, 3);
  PimRemoveListener(b);
  PimRefresh(false);
  EXPECT_EQ(calls, 5);
}

TEST_F(PimLayerTest, AllDayTextNeedsAnAllDayListener) {
  SetClock(2031, 3, 10, 12);
  AddAppointment(u"A", Day(0), Day(1), true);
  AddAppointment(u"B", Day(0), Day(1), true);
  // Two all-day appointments exist today, but nobody listens for them yet, so the text is the one
  // for none.
  EXPECT_EQ(PimAllDayAppointmentsText(), u"No All Day Appointments");
  std::atomic<int> calls{0};
  const int id = PimAddListener(kPimAllDayAppointments, std::make_unique<CountingListener>(calls));
  EXPECT_GE(calls, 1);  // at once; the broker's own change may call it again
  EXPECT_EQ(PimAllDayAppointmentsText(), u"A\n\nB");
  PimRemoveListener(id);
  EXPECT_EQ(PimAllDayAppointmentsText(), u"No All Day Appointments");
}

TEST_F(PimLayerTest, NextSubjectLosesTomorrowsPrefixOnly) {
  SetClock(2031, 3, 10, 20);
  const LONG tomorrow = AddAppointment(u"Dentist", Day(1, 9), Day(1, 10));
  // For tomorrow's appointment the full subject starts with a prefix; the call with false cuts it
  // off and leaves the bare subject.
  EXPECT_EQ(PimNextApptSubject(true).substr(0, 1), u"T");
  EXPECT_EQ(PimNextApptSubject(false), u"Dentist");
  SYSTEMTIME start{};
  PimNextApptStart(&start);
  EXPECT_EQ(EncodeDate(start.wYear, start.wMonth, start.wDay), Day(1));
  EXPECT_EQ(start.wHour, 9);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"System\\State\\Appointments\\Next", 0, 0, &key), ERROR_SUCCESS);
  // A prefix with nothing after its colon is written straight into the registry: the cut must give
  // an empty text rather than read past the end. The size passed includes the terminating null.
  const char16_t colonLast[] = u"Tomorrow:";
  RegSetValueEx(key, u"Subject", 0, REG_SZ, reinterpret_cast<const BYTE*>(colonLast), sizeof colonLast);
  RegCloseKey(key);
  EXPECT_EQ(PimNextApptSubject(false), u"");
  Item<IAppointment>(tomorrow, IID_IAppointment)->Delete();
  // Today's subject has no prefix, yet it starts with the same letters as one, so it must come
  // back whole.
  AddAppointment(u"Tonight", Day(0, 21), Day(0, 22));
  EXPECT_EQ(PimNextApptSubject(false), u"Tonight");
}

TEST_F(PimLayerTest, NewAppointmentStartsAtTheNextFullHour) {
  // Seconds are given as a fraction of a day, 17 of 86400. 10:20:17 must become 11:00 with no
  // seconds left over; the tolerance of 1e-9 day is under a tenth of a millisecond.
  double start = Day(0, 10, 20) + 17.0 / 86400;
  PimNewAppointment(&start);
  EXPECT_NEAR(start, Day(0, 11), 1e-9);
  start = Day(0, 23, 59);
  PimNewAppointment(&start);
  EXPECT_NEAR(start, Day(1), 1e-9);
}

TEST_F(PimLayerTest, ContactsNameAndNoPicture) {
  const ComRef<IContact> contact = Create<IContact>(olContactItem, IID_IContact);
  std::u16string name = u"Ada Lovelace";
  contact->put_FileAs(name.data());
  ASSERT_EQ(contact->Save(), S_OK);
  LONG oid = 0;
  contact->get_Oid(&oid);
  // Made without the fixture's Add helpers, so its OID is noted here for TearDown to delete.
  created_.push_back(oid);
  EXPECT_EQ(PimGetItemName(oid), u"Ada Lovelace");
  EXPECT_TRUE(PimItemExists(oid));
  EXPECT_EQ(PimLoadContactPicture(oid), nullptr);
  EXPECT_FALSE(PimItemExists(oid + 1000));
}

TEST_F(PimLayerTest, WithoutLogonEverythingIsInert) {
  SetClock(2031, 3, 10, 12);
  const LONG task = AddTask(u"Kept", Day(0));
  AddAppointment(u"Kept", Day(3, 10), Day(3, 11));
  // The test's own reference goes first, so that the logoff is not outlived by it.
  application_.reset();
  PimLogoff();
  EXPECT_FALSE(PimItemExists(task));
  EXPECT_EQ(PimGetItemName(task), u"");
  PimMarkTaskComplete(task);
  double start = Day(0, 10, 20);
  PimNewAppointment(&start);
  // Logged on, the same call would have moved 10:20 to 11:00.
  EXPECT_EQ(start, Day(0, 10, 20));
  double variant = 0;
  EXPECT_FALSE(PimSystemTimeToVariant(start, &variant));
  SYSTEMTIME date{};
  DecodeDateTime(Day(3), date);
  EXPECT_TRUE(PimGetAppointmentDays(date)[0].empty());
  // Logs on again and takes a new reference, because TearDown needs application_ to delete the two
  // items.
  ASSERT_TRUE(PimLogon(nullptr));
  application_ = PimApplication();
  EXPECT_TRUE(PimItemExists(task));
}

}  // namespace
}  // namespace pim_test
