// The dialog manager on a headless device, driven as a person would: the probe's form dialog from
// its resource script shows each control where MapDialogRect puts the template's rectangle; taps
// and keys type, check and pick; Enter and Escape reach the procedure as keys; a nested dialog and
// a message box return what was tapped.
#include "probe_device.h"
#include "probe_ids.h"

namespace e2e {
namespace {

constexpr int kFramed[] = {IDC_NAME, IDC_NESTED, IDC_ASK, IDOK, IDCANCEL};
constexpr int kFormItems[] = {IDC_LABEL, IDC_NAME, IDC_AGREE, IDC_SMALL, IDC_LARGE, IDC_NESTED, IDC_ASK, IDOK, IDCANCEL};

// Where the first letters typed into an edit show: inside its frame, clear of the caret at its start.
RECT TextArea(const RECT& r) { return RECT{r.left + 14, r.top + 4, r.left + 80, r.bottom - 4}; }

// The frame's corners are drawn on the rectangle's edge, and the dialog's face just outside it.
bool FramedAt(const Image& image, const RECT& r) {
  return IsDark(image.At(POINT{r.left, r.top})) && IsDark(image.At(POINT{r.right - 1, r.bottom - 1})) &&
         IsDark(image.At(POINT{(r.left + r.right) / 2, r.top})) && IsLight(image.At(POINT{r.left - 1, r.top - 1})) &&
         IsLight(image.At(POINT{r.right, r.bottom}));
}

class FormE2eTest : public ProbeDeviceTest {
 protected:
  void Tap(int id, const char* kind = "rect") { ASSERT_TRUE(device().Tap(Centre(Reported(kind, id)))); }
};

TEST_F(FormE2eTest, PersonFillsTheFormAndAnswersTheNestedDialogs) {
  RunProbe("form", "Form");
  for (const int id : kFormItems) {
    SCOPED_TRACE(id);
    const RECT mapped = Reported("rect", id);
    const RECT placed = Reported("window", id);
    EXPECT_GT(mapped.right, mapped.left);
    EXPECT_EQ(mapped.left, placed.left);
    EXPECT_EQ(mapped.top, placed.top);
    EXPECT_EQ(mapped.right, placed.right);
    EXPECT_EQ(mapped.bottom, placed.bottom);
  }
  const RECT name = Reported("rect", IDC_NAME);
  const RECT label = Reported("rect", IDC_LABEL);
  const RECT agree = Reported("rect", IDC_AGREE);
  EXPECT_TRUE(ScreenShows([&](const Image& shot) {
    for (const int id : kFramed)
      if (!FramedAt(shot, Reported("rect", id))) return false;
    // The label's text is drawn inside its rectangle; the empty edit shows no text; the check
    // box's square sits at its left, centred on its height.
    return AnyDark(shot, label) && !AnyDark(shot, TextArea(name)) &&
           IsDark(shot.At(POINT{agree.left, (agree.top + agree.bottom) / 2}));
  }));

  Tap(IDC_NAME);
  ASSERT_TRUE(LogHas("command 1002 " + std::to_string(EN_SETFOCUS)));
  for (const char* key : {"a", "b", "c"}) ASSERT_TRUE(device().Key(key));
  EXPECT_TRUE(LogHas("text 1002 abc"));
  EXPECT_TRUE(ScreenShows([&](const Image& shot) { return AnyDark(shot, TextArea(name)); }));

  Tap(IDC_AGREE);
  EXPECT_TRUE(LogHas("check 1003 1"));
  Tap(IDC_LARGE);
  EXPECT_TRUE(LogHas("check 1005 1"));
  std::size_t from = LogLines().size();
  Tap(IDC_SMALL);
  EXPECT_TRUE(LogHas("check 1004 1", from));
  EXPECT_TRUE(LogHas("check 1005 0", from));

  from = LogLines().size();
  ASSERT_TRUE(device().Key("enter"));
  ASSERT_TRUE(device().Key("escape"));
  for (const char* line : {"key down 13", "key up 13", "key down 27", "key up 27"}) EXPECT_TRUE(LogHas(line, from));
  const auto lines = LogLines();
  for (std::size_t i = from; i < lines.size(); ++i) {
    EXPECT_NE(lines[i], "command 1 0") << "Enter is a key to this dialog, not its OK button";
    EXPECT_NE(lines[i], "command 2 0");
  }

  Tap(IDC_NESTED);
  ASSERT_TRUE(LogHas("ready inner"));
  ASSERT_TRUE(DialogInFront("Inner"));
  const RECT done = Reported("rect", IDC_INNER_DONE);
  EXPECT_EQ(done.left, Reported("window", IDC_INNER_DONE).left);
  EXPECT_EQ(done.bottom, Reported("window", IDC_INNER_DONE).bottom);
  EXPECT_TRUE(ScreenShows([&](const Image& shot) { return FramedAt(shot, done); }));
  Tap(IDC_INNER_DONE);
  EXPECT_TRUE(LogHas("nested 42"));

  Tap(IDC_ASK);
  ASSERT_TRUE(LogHas("ready box"));
  ASSERT_TRUE(DialogInFront("Question"));
  EXPECT_TRUE(ScreenShows([&](const Image& shot) { return FramedAt(shot, Reported("window", IDNO)); }));
  Tap(IDNO, "window");
  EXPECT_TRUE(LogHas("box " + std::to_string(IDNO)));

  Tap(IDOK);
  EXPECT_TRUE(LogHas("end " + std::to_string(IDOK)));
}

}  // namespace
}  // namespace e2e
