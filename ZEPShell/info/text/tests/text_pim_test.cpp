// Custom texts over Pocket Outlook's data: today's all-day appointments, the counts of today's
// appointments and the agenda block, kept current as the store changes.
#include "info/pim/tests/pim_fixture.h"

#include <memory>

#include "engine/events/ui_thread_work.h"
#include "info/text/text_obj.h"

namespace pim_test {
namespace {

// Day 0 is 10 March 2031, a Monday.
double Day(int k, int hour = 0, int minute = 0) { return OleDate(2031, 3, 10, hour, minute) + k; }

std::unique_ptr<TextObj> Text(const std::u16string& typed) {
  auto item = std::make_unique<TextObj>();
  item->text = typed;
  item->ExpandVariables();
  item->WatchVariables();
  return item;
}

// Runs what the listeners posted until the text shows `expected`.
bool Shows(TextObj& item, const std::u16string& expected) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    RunPostedUiWork();
    if (item.displayText == expected) return true;
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST_F(PimLayerTest, TextsShowTodaysAppointmentsAndFollowTheStore) {
  BindUiThread();
  SetClock(2031, 3, 10, 12);
  AddAppointment(u"Whole day", Day(0), Day(1), true);
  AddAppointment(u"Ended", Day(0, 9), Day(0, 10));
  AddAppointment(u"Running", Day(0, 11), Day(0, 13));
  Requery();
  const auto counts = Text(u"%AllDay%|%Appt%|%ApptNoAllDay%");
  EXPECT_TRUE(Shows(*counts, u"Whole day|2|1")) << std::string(counts->displayText.begin(), counts->displayText.end());
  const auto agenda = Text(u"%Calendar%");
  EXPECT_TRUE(Shows(*agenda, u"Whole day\n \nRunning\n11:00 AM-1:00 PM"))
      << std::string(agenda->displayText.begin(), agenda->displayText.end());

  // Pocket Outlook's notification of the new item, as the main window hands it on.
  PimOnItemNotification(AddAppointment(u"Later", Day(0, 15), Day(0, 16)), PIM_ITEM_CREATED_LOCAL);
  EXPECT_TRUE(Shows(*counts, u"Whole day|3|2")) << std::string(counts->displayText.begin(), counts->displayText.end());
  EXPECT_TRUE(Shows(*agenda, u"Whole day\n \nRunning\n11:00 AM-1:00 PM\n \nLater\n3:00 PM-4:00 PM"))
      << std::string(agenda->displayText.begin(), agenda->displayText.end());
}

}  // namespace
}  // namespace pim_test
