// A logged-on PIM layer over the test device's store, with the device's clock set, items put in
// through the object model (and taken out again after each test), and a listener that counts the
// layer's calls so that a test can wait for the query thread.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <objbase.h>
#include <pimstore.h>

#include "foundation/dates/date_value.h"
#include "foundation/handles/com_ref.h"
#include "info/pim/pim_caches.h"
#include "info/pim/pim_listeners.h"
#include "info/pim/pim_session.h"
#include "testing/ole_date.h"
#include "testing/system_time.h"

namespace pim_test {

using ce::testing::MakeTime;
using ce::testing::OleDate;

// Counts its calls in a counter owned by the test. The counter is atomic because calls may come
// from the query thread while the test reads it.
class CountingListener : public IFunctor {
 public:
  explicit CountingListener(std::atomic<int>& calls) : calls_(calls) {}
  void Invoke() override { ++calls_; }

 private:
  std::atomic<int>& calls_;
};

// Logs on before each test and cleans up after it. Tests add items through the helpers, which note
// each OID in created_, and watch calls_ to learn that the layer has called its listeners.
class PimLayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK); }

  void SetUp() override {
    ASSERT_TRUE(PimLogon(nullptr));
    application_ = PimApplication();
    ASSERT_TRUE(application_);
    // Added after the logon has started its first query, so that query's call may or may not be
    // counted. Tests that need a known state call Requery.
    counter_ = PimAddListener(kPimRefreshOnly, std::make_unique<CountingListener>(calls_));
  }

  void TearDown() override {
    for (LONG oid : created_) {
      ComRef<IDispatch> item;
      // A test may have deleted the item itself; its OID is then skipped.
      if (FAILED(application_->GetItemFromOid(oid, item.out()))) continue;
      ComRef<IAppointment> appointment;
      ComRef<ITask> task;
      ComRef<IContact> contact;
      // The item's kind is not recorded, so each interface is tried and the one that answers
      // deletes it.
      if (SUCCEEDED(item->QueryInterface(IID_IAppointment, appointment.out_void()))) appointment->Delete();
      if (SUCCEEDED(item->QueryInterface(IID_ITask, task.out_void()))) task->Delete();
      if (SUCCEEDED(item->QueryInterface(IID_IContact, contact.out_void()))) contact->Delete();
    }
    // Released after the deletions, which need it, and before the logoff.
    application_.reset();
    PimLogoff();
  }

  // Local time.
  static void SetClock(int year, int month, int day, int hour, int minute = 0) {
    const SYSTEMTIME time = MakeTime(year, month, day, hour, minute);
    ASSERT_TRUE(SetLocalTime(&time));
  }

  template <class T>
  ComRef<T> Create(int type, REFIID iid) {
    ComRef<IDispatch> item;
    ComRef<T> typed;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(application_->CreateItem(type, item.out()), S_OK);
    if (item) item->QueryInterface(iid, typed.out_void());
    return typed;
  }

  LONG AddAppointment(const std::u16string& subject, double start, double end, bool allDay = false) {
    const ComRef<IAppointment> appointment = Create<IAppointment>(olAppointmentItem, IID_IAppointment);
    // The setter takes a pointer to writable text, hence the copy of the const subject.
    std::u16string text = subject;
    appointment->put_Subject(text.data());
    appointment->put_Start(start);
    appointment->put_End(end);
    appointment->put_AllDayEvent(allDay ? VARIANT_TRUE : VARIANT_FALSE);
    EXPECT_EQ(appointment->Save(), S_OK);
    LONG oid = 0;
    appointment->get_Oid(&oid);
    created_.push_back(oid);
    return oid;
  }

  LONG AddTask(const std::u16string& subject, double due, double start = 0) {
    const ComRef<ITask> task = Create<ITask>(olTaskItem, IID_ITask);
    std::u16string text = subject;
    task->put_Subject(text.data());
    // A date of 0 means none and is left unset.
    if (due != 0) task->put_DueDate(due);
    if (start != 0) task->put_StartDate(start);
    EXPECT_EQ(task->Save(), S_OK);
    LONG oid = 0;
    task->get_Oid(&oid);
    created_.push_back(oid);
    return oid;
  }

  template <class T>
  ComRef<T> Item(LONG oid, REFIID iid) {
    ComRef<IDispatch> item;
    ComRef<T> typed;
    // Gives an empty reference when the OID is unknown or the item is of another kind.
    if (SUCCEEDED(application_->GetItemFromOid(oid, item.out()))) item->QueryInterface(iid, typed.out_void());
    return typed;
  }

  // Runs the 21-day query for today and waits for its call of the listeners.
  void Requery() {
    // Stopped before the count is read, so a call from an earlier query is not taken for the new
    // one's.
    StopPimQueries();
    const int before = calls_;
    StartPimQueries();
    ASSERT_TRUE(WaitForCalls(before + 1));
  }

  // Looks every 5 milliseconds and gives up after 20 seconds. A count already passed is fine too,
  // as other calls may come in between.
  bool WaitForCalls(int count) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (calls_ < count) {
      if (std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  ComRef<IPOutlookApp2> application_;
  std::vector<LONG> created_;
  std::atomic<int> calls_{0};
  int counter_ = -1;
};

// Works for appointment and task days alike, as both records have a subject.
template <class Day>
std::vector<std::u16string> Subjects(const Day& day) {
  std::vector<std::u16string> subjects;
  for (const auto& record : day) subjects.push_back(record.subject);
  return subjects;
}

}  // namespace pim_test
