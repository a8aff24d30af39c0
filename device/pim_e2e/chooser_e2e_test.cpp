// The contact chooser on a headless device, as the speed dial uses it: the probe asks for a
// contact and then one of its numbers; the test picks with taps, the soft keys and the d-pad and
// reads the rows off the screen and the record the probe logs after each step.
#include <algorithm>

#include "pim_e2e_fixture.h"
#include "screen_reading.h"

namespace pim_e2e {
namespace {

using shell_e2e::FindText;
using shell_e2e::FindWindowListed;
using shell_e2e::TextLook;


// The chooser's rows: the dialog font (Tahoma 8 pt at 96 DPI), a row on the window colour or,
// selected, on the highlight.
TextLook RowLook(bool selected) {
  TextLook look;
  look.height = -((8 * 96 + 36) / 72);
  look.quality = CLEARTYPE_QUALITY;
  look.text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  look.background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  return look;
}

class ChooserTest : public PimDeviceTest {
 protected:
  void SetUp() override {
    PimDeviceTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(e2e::Cectl({"pim", "clear"}).code, 0);
    cole_ = Add({"contact", "Cole, Ben", "--mobile", "555-0101", "--work", "555-0102"});
    adams_ = Add({"contact", "Adams, Amy", "--home", "555-0199"});
    baker_ = Add({"contact", "Baker, Bo"});
  }
  void TearDown() override {
    // A chooser a failed test left up is cancelled, so its probe ends.
    if (FindWindowListed(device(), "Dialog")) device().Tap(kRightSoftKey);
  }

  bool ChooserUp(const std::string& title) {
    return e2e::WaitFor([&] { return FindWindowListed(device(), "Dialog", title).has_value(); });
  }
  // Where each row shows, once every one of them does.
  std::vector<RECT> Rows(const std::vector<std::u16string>& texts) {
    std::vector<RECT> found;
    device().ScreenShows([&](const e2e::Image& shot) {
      found.clear();
      for (const auto& text : texts) {
        auto rect = FindText(shot, text, RowLook(false));
        if (!rect) rect = FindText(shot, text, RowLook(true));
        if (!rect) return false;
        found.push_back(*rect);
      }
      return true;
    });
    return found;
  }
  bool ShowsSelected(const std::u16string& text) {
    return device().ScreenShows([&](const e2e::Image& shot) { return FindText(shot, text, RowLook(true)).has_value(); });
  }

  std::string cole_, adams_, baker_;
};

TEST_F(ChooserTest, TheTappedContactAndThenTheChosenNumberComeBack) {
  const auto mark = device().LogMark();
  const auto started = device().Run(kProbe, {"choose"});
  ASSERT_TRUE(ChooserUp("Choose a Contact"));
  EXPECT_TRUE(ShowsSoftKeys(u"Select", u"Cancel"));
  const auto rows = Rows({u"Adams, Amy", u"Baker, Bo", u"Cole, Ben"});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_LT(rows[0].top, rows[1].top);
  EXPECT_LT(rows[1].top, rows[2].top);

  ASSERT_TRUE(device().Tap(e2e::Centre(rows[2])));
  ASSERT_TRUE(ShowsSelected(u"Cole, Ben"));
  ASSERT_TRUE(device().Tap(kLeftSoftKey));  // "Select"
  EXPECT_EQ(Arrived("contact ", mark), "0x00000000 id=" + cole_ + " name=Cole, Ben property=0x00000000 value=-");

  // The second step offers the contact's numbers; the d-pad moves to the second and Enter picks it.
  ASSERT_TRUE(ChooserUp("Cole, Ben"));
  EXPECT_EQ(Rows({u"Mobile: 555-0101", u"Work: 555-0102"}).size(), 2u);
  ASSERT_TRUE(device().Key("down"));
  ASSERT_TRUE(ShowsSelected(u"Work: 555-0102"));
  ASSERT_TRUE(device().Key("enter"));
  EXPECT_EQ(Arrived("number ", mark), "0x00000000 id=" + cole_ + " name=Cole, Ben property=0x3A08001F value=555-0102");
  EXPECT_TRUE(e2e::WaitFor([&] { return !FindWindowListed(device(), "Dialog"); }));
  device().Close(started, "PimChooserOwner");
}

TEST_F(ChooserTest, CancelAtEitherStepFailsAndLeavesTheRecordAsItWas) {
  auto mark = device().LogMark();
  auto started = device().Run(kProbe, {"choose"});
  ASSERT_TRUE(ChooserUp("Choose a Contact"));
  ASSERT_TRUE(device().Tap(kRightSoftKey));  // "Cancel"
  EXPECT_EQ(Arrived("contact ", mark), "0x800704C7 id=0x00000000 name=- property=0x00000000 value=-");
  EXPECT_FALSE(Logged("number ", mark));
  device().Close(started, "PimChooserOwner");

  // The first row is selected from the start: "Select" picks it; the number step is cancelled.
  mark = device().LogMark();
  started = device().Run(kProbe, {"choose"});
  ASSERT_TRUE(ChooserUp("Choose a Contact"));
  ASSERT_TRUE(ShowsSelected(u"Adams, Amy"));
  ASSERT_TRUE(device().Key("f1"));
  const std::string picked = "id=" + adams_ + " name=Adams, Amy property=0x00000000 value=-";
  EXPECT_EQ(Arrived("contact ", mark), "0x00000000 " + picked);
  ASSERT_TRUE(ChooserUp("Adams, Amy"));
  ASSERT_TRUE(device().Key("f2"));
  EXPECT_EQ(Arrived("number ", mark), "0x800704C7 " + picked);
  device().Close(started, "PimChooserOwner");
}

TEST_F(ChooserTest, NothingToChooseOrAWrongSizeFailsWithoutAWindow) {
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"choose", baker_}, "number 0x80070490 id=" + baker_ + " name=- property=0x00000000 value=-"},
      {{"choose", "0x10FFFFFF"}, "number 0x80070490 id=0x10FFFFFF name=- property=0x00000000 value=-"},
      {{"choose-sized", "52"}, "contact 0x80070057 id=0x00000000 name=- property=0x00000000 value=-"},
  };
  for (const auto& c : cases) {
    const auto mark = device().LogMark();
    const auto started = device().Run(kProbe, c.args);
    const auto space = c.line.find(' ');
    // A chooser that showed would wait for the user: the line comes only without one.
    EXPECT_EQ(Arrived(c.line.substr(0, space + 1), mark), c.line.substr(space + 1)) << c.args[0];
    EXPECT_FALSE(FindWindowListed(device(), "Dialog")) << c.args[0];
    device().Close(started, "PimChooserOwner");
  }
}

}  // namespace
}  // namespace pim_e2e
