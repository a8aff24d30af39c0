/*
 * Runs item changes on one thread while another adds and removes listeners, moves the clock and
 * refreshes. Afterwards no listener may have been called once its removal had returned, and the
 * caches must equal a query made directly on the store.
 */
#include "info/pim/tests/pim_fixture.h"

#include <cmath>

#include "info/pim/pim_query.h"

namespace pim_test {
namespace {

// Counts calls after its removal.
class WatchedListener : public IFunctor {
 public:
  WatchedListener(std::atomic<bool>& removed, std::atomic<int>& late) : removed_(removed), late_(late) {}
  void Invoke() override {
    // Counts just the calls that come after the test has seen the removal return; one that is
    // still running during the removal is allowed.
    if (removed_) ++late_;
  }

 private:
  std::atomic<bool>& removed_;
  std::atomic<int>& late_;
};

TEST_F(PimLayerTest, ChangesListenersAndNewDaysTogetherEndInAFreshQuery) {
  SetClock(2031, 6, 1, 12);
  Requery();
  std::atomic<bool> done{false};
  std::thread writer([&] {
    std::vector<LONG> oids;
    for (int i = 0; i < 40; ++i) {
      const double day = OleDate(2031, 6, 1 + i % 5, 9 + i % 8);
      // Odd rounds add an appointment of 0.05 day, 72 minutes, and even ones a task due on the
      // whole day.
      const LONG oid = i % 2 ? AddAppointment(u"A" + std::u16string(1, u'a' + i % 26), day, day + 0.05)
                             : AddTask(u"T" + std::u16string(1, u'a' + i % 26), std::trunc(day));
      PimOnItemNotification(oid, PIM_ITEM_CREATED_REMOTE);
      oids.push_back(oid);
      if (i % 3 == 0) {
        ComRef<IDispatch> item;
        ComRef<IAppointment> appointment;
        // Half of the OIDs are tasks, which fail the second query and stay unchanged, but their
        // notification is sent all the same. In round 3 the appointment of round 1 moves to 5
        // June, 12:00.
        if (SUCCEEDED(application_->GetItemFromOid(oids[i / 2], item.out())) &&
            SUCCEEDED(item->QueryInterface(IID_IAppointment, appointment.out_void()))) {
          appointment->put_Start(day + 1);
          appointment->put_End(day + 1.1);
          appointment->Save();
        }
        PimOnItemNotification(oids[i / 2], PIM_ITEM_CHANGED_REMOTE);
      }
    }
    done = true;
  });
  std::atomic<int> late{0};
  int day = 1;
  while (!done) {
    std::atomic<bool> removed{false};
    const int id = PimAddListener(kPimRefreshOnly, std::make_unique<WatchedListener>(removed, late));
    // Today goes through 2, 3 and 1 June in turn, so refreshes keep meeting a new day.
    SetClock(2031, 6, 1 + day++ % 3, 12);
    PimRefresh(true);
    PimRemoveListener(id);
    // Set after the removal has returned, never before, or a permitted call would count as late.
    removed = true;
  }
  writer.join();
  Requery();
  EXPECT_EQ(late, 0);
  SYSTEMTIME now{};
  // The loop ends on whichever day it had reached, so the expected window is taken from the clock.
  GetLocalTime(&now);
  const PimDays fresh = QueryPimDays(application_.get(), now, DayNumber(OleDate(now.wYear, now.wMonth, now.wDay)),
                                     kPimCacheDays, true);
  EXPECT_EQ(PimCopyAppointmentDays(21), fresh.appointments);
  EXPECT_EQ(PimCopyTaskDays(21), fresh.tasks);
}

}  // namespace
}  // namespace pim_test
