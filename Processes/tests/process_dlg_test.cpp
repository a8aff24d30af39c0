// The process list dialog run in-process on a test device where test programs of known memory
// run, one of them as the kernel's "nk.exe". A second thread is the user: it reads the list back
// from control 1000 and answers the message boxes.
#include "process_dlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <commctrl.h>

#include "foundation/handles/gdi_handles.h"
#include "resource_ids.h"
#include "testing/device_programs.h"

namespace processes {
namespace {

constexpr DWORD kWaitMs = 20000;
// Posted by ProbeDlg to itself; its arrival shows that the dialog's message loop is running.
constexpr UINT kStarted = WM_APP + 1;

// Polls every 5 ms until `done` holds. The condition is tested before the deadline, so one already
// true succeeds even with no time left. A timeout only returns false: the caller has to check it.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

const char* const kHogNames[] = {"small.exe", "nk.exe", "large.exe", "twin.exe"};

// A device program holding `megabytes`, started under `name` in "\Windows" (installed before any
// of them runs: the installation rewrites the device's libce).
class Hog {
 public:
  // The megabytes are the whole command line, which the program reads as leading digits. It sits
  // in a string of its own because CreateProcess takes a writable buffer. Widening char by char
  // suits ASCII names only.
  Hog(const std::string& name, int megabytes) {
    const std::u16string program = u"\\Windows\\" + std::u16string(name.begin(), name.end());
    const std::string size = std::to_string(megabytes);
    std::u16string line(size.begin(), size.end());
    started_ = CreateProcess(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                             &info_) != FALSE;
    // Its memory counts once it has touched it.
    if (started_)
      WaitFor([&] { return GetProcessHeapBytes(info_.dwProcessId) >= static_cast<std::uint64_t>(megabytes) << 20; });
  }
  // The program never ends by itself, so it is terminated. The wait comes before the handles are
  // closed because it needs one of them, and it keeps this program out of the next test's process
  // list. A failed start left nothing to close.
  ~Hog() {
    if (!started_) return;
    TerminateProcess(info_.hProcess, 0);
    WaitForSingleObject(info_.hProcess, kWaitMs);
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
  }
  bool started() const { return started_; }
  DWORD id() const { return info_.dwProcessId; }
  bool Running() const {
    DWORD code = 0;
    return GetExitCodeProcess(info_.hProcess, &code) && code == STILL_ACTIVE;
  }

 private:
  PROCESS_INFORMATION info_{};
  bool started_ = false;
};

// One list row as the user sees it, plus the process id that the dialog keeps in the item's
// lParam. Tests find rows by that id.
struct Row {
  std::string name;
  std::string size;
  DWORD id = 0;
};

std::string Narrow(const char16_t* text) {
  std::string narrow;
  for (; *text; ++text) narrow.push_back(static_cast<char>(*text));
  return narrow;
}

// The message takes the row in wParam and the column in iSubItem. The buffer starts zeroed, so a
// cell without text reads as an empty string.
std::string ItemText(HWND list, int row, int column) {
  char16_t text[MAX_PATH] = {};
  LVITEM item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = MAX_PATH;
  SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return Narrow(text);
}

// Called from the user's thread while the dialog's thread handles each message. The list may
// change between two messages, so tests that expect a change call this again until it shows.
std::vector<Row> Rows(HWND list) {
  std::vector<Row> rows;
  const int count = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    rows.push_back({ItemText(list, i, 0), ItemText(list, i, 1), static_cast<DWORD>(item.lParam)});
  }
  return rows;
}

// The row's index, or -1 when no row has this process, which the tests use to show that a process
// is not listed.
int RowOf(const std::vector<Row>& rows, DWORD id) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].id == id) return static_cast<int>(i);
  return -1;
}

// The texts of a window's children (a message box's question and buttons).
std::vector<std::string> ChildTexts(HWND window) {
  std::vector<std::string> texts;
  // The callback is a plain function pointer and cannot capture, so the vector travels through the
  // LPARAM. Returning TRUE keeps the enumeration going.
  EnumChildWindows(
      window,
      [](HWND child, LPARAM context) {
        char16_t text[256] = {};
        GetWindowText(child, text, 256);
        reinterpret_cast<std::vector<std::string>*>(context)->push_back(Narrow(text));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

bool HasText(const std::vector<std::string>& texts, const std::string& wanted) {
  for (const auto& text : texts)
    if (text == wanted) return true;
  return false;
}

// Answers the message box with this caption with `answer`; its texts, empty when none showed.
std::vector<std::string> Answer(const char16_t* caption, int answer) {
  HWND box = nullptr;
  // The box can exist before it is shown, so both are awaited; `box` is set anew on each poll.
  if (!WaitFor([&] { return (box = FindWindow(u"Dialog", caption)) && IsWindowVisible(box); })) return {};
  // Read before the answer is posted, since the answer destroys the box and its children.
  const auto texts = ChildTexts(box);
  PostMessage(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
  // Without this wait, a second call with the same caption could find the box that is still
  // closing.
  WaitFor([&] { return !IsWindow(box); });
  return texts;
}

// The dialog on the test's thread, the user's steps on another once the dialog runs.
class ProbeDlg : public ProcessDlg {
 public:
  using ProcessDlg::ProcessDlg;
  // Written on the dialog's thread and read on the user's, hence atomic. It stays null until
  // kStarted is handled.
  std::atomic<HWND> window{nullptr};

 protected:
  void OnInitDialog() override {
    // The base class sets the dialog up first. The message is posted, not sent, so it is handled
    // only after this function has returned to the loop.
    ProcessDlg::OnInitDialog();
    PostMessage(hwnd, kStarted, 0, 0);
  }
  LRESULT OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kStarted) window = dialog;
    return ProcessDlg::OnMessage(dialog, message, wParam, lParam);
  }
};

// DoModal blocks the calling thread while `user` runs on the other, and the ID_EXIT posted at the
// end lets it return. A failed ASSERT inside `user` leaves only `user`, so ID_EXIT is still
// posted. The join keeps the captured references alive until the thread is done.
void RunWithUser(ProbeDlg& dialog, const std::function<void(HWND dialog, HWND list)>& user) {
  std::thread person([&] {
    ASSERT_TRUE(WaitFor([&] { return dialog.window.load() != nullptr; }));
    const HWND window = dialog.window.load();
    user(window, GetDlgItem(window, IDC_PROCESS_LIST));
    PostMessage(window, WM_COMMAND, ID_EXIT, 0);
  });
  EXPECT_TRUE(dialog.DoModal(nullptr));
  person.join();
}

class ProcessDlgTest : public ::testing::Test {
 protected:
  // Runs before the first fixture object is built, and the Hog members start their programs during
  // that construction.
  static void SetUpTestSuite() {
    for (const char* name : kHogNames) ce::testing::InstallBuiltProgram("processes_memory_hog", std::string("Windows/") + name);
  }

  // Started in this order, which is the snapshot's.
  Hog small_{"small.exe", 8};
  // The largest of the four: it would head the list if the kernel were not left out.
  Hog kernel_{"nk.exe", 96};
  Hog large_{"large.exe", 48};
  // The same size as small.exe, so ending the wrong one of the two would be noticed.
  Hog twin_{"twin.exe", 8};

  void SetUp() override {
    // A constructor cannot fail a test with ASSERT; failing here skips the test body.
    ASSERT_TRUE(small_.started() && kernel_.started() && large_.started() && twin_.started());
  }
};

TEST_F(ProcessDlgTest, RowsAreEveryProcessButTheKernelLargestFirstWithTheirSizeTexts) {
  // Known figures for the four programs, including a tie and a figure beyond 32 bits.
  const std::map<DWORD, std::uint64_t> figures{{small_.id(), 1048576},
                                               {kernel_.id(), 9ULL << 32},
                                               {large_.id(), 5ULL << 30},
                                               {twin_.id(), 1048576}};
  // Fixed figures replace the heap walk. Any other process would get 1023999, less than all four,
  // and so appear as an extra last row.
  ProbeDlg dialog(GetModuleHandle(nullptr), [&](DWORD id) {
    const auto it = figures.find(id);
    return it == figures.end() ? std::uint64_t{1023999} : it->second;
  });
  RunWithUser(dialog, [&](HWND, HWND list) {
    const auto rows = Rows(list);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "large.exe");
    // 5 << 30 is 5368709120 bytes, and divided by 1048576 gives 5120. Cut to 32 bits it would be 1
    // << 30, shown as 1024.0 MB.
    EXPECT_EQ(rows[0].size, "5120.0 MB");
    EXPECT_EQ(rows[0].id, large_.id());
    // small.exe and twin.exe tie at 1048576 bytes, so they keep the order in which they were
    // started.
    EXPECT_EQ(rows[1].name, "small.exe");
    EXPECT_EQ(rows[1].size, "1.0 MB");
    EXPECT_EQ(rows[1].id, small_.id());
    EXPECT_EQ(rows[2].name, "twin.exe");
    EXPECT_EQ(rows[2].id, twin_.id());

    char16_t title[64] = {};
    LVCOLUMN column{};
    column.mask = LVCF_TEXT;
    column.pszText = title;
    column.cchTextMax = 64;
    ASSERT_TRUE(SendMessage(list, LVM_GETCOLUMN, 0, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(Narrow(title), "Running Programs");
    ASSERT_TRUE(SendMessage(list, LVM_GETCOLUMN, 1, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(Narrow(title), "Mem Usage");
    // Lengths of 96 DPI on the screen's DPI (the test device's default screen is 192 DPI).
    const foundation::ScreenDC screen;
    const int dpiX = GetDeviceCaps(screen.get(), LOGPIXELSX);
    const int dpiY = GetDeviceCaps(screen.get(), LOGPIXELSY);
    const int sizeWidth = foundation::ScalePixels(70, dpiX);
    RECT client{};
    GetClientRect(GetParent(list), &client);
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), sizeWidth);
    // The name column takes the width left by six borders, the size column and a vertical scroll
    // bar.
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0),
              client.right - 6 * GetSystemMetrics(SM_CXBORDER) - sizeWidth - GetSystemMetrics(SM_CXVSCROLL));
    RECT listRect{};
    GetWindowRect(list, &listRect);
    EXPECT_EQ(listRect.bottom - listRect.top, client.bottom - foundation::ScalePixels(26, dpiY));

    // The first row is selected and focused; the selection is the whole row.
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 0);
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTIONMARK, 0, 0), 0);
    EXPECT_TRUE(SendMessage(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
  });
}

// Uses the dialog's own memory figures, which vary from run to run, so only the order and a lower
// bound are checked. The order of the two 8 MB programs is left open.
TEST_F(ProcessDlgTest, HeapWalkOrdersTheProgramsByTheMemoryTheyHold) {
  ProbeDlg dialog(GetModuleHandle(nullptr));
  RunWithUser(dialog, [&](HWND, HWND list) {
    const auto rows = Rows(list);
    EXPECT_EQ(RowOf(rows, kernel_.id()), -1);
    for (const auto& row : rows) EXPECT_NE(row.name, "nk.exe");
    ASSERT_GE(RowOf(rows, large_.id()), 0);
    // A missing small.exe would give -1 and fail here too, so this also shows that it is listed.
    EXPECT_LT(RowOf(rows, large_.id()), RowOf(rows, small_.id()));
    EXPECT_LT(RowOf(rows, large_.id()), RowOf(rows, twin_.id()));
    // At least the 48 MB it holds.
    const std::string& size = rows[static_cast<std::size_t>(RowOf(rows, large_.id()))].size;
    ASSERT_TRUE(size.ends_with(" MB")) << size;
    // stod stops at the space, so "48.3 MB" reads as 48.3.
    EXPECT_GE(std::stod(size), 48.0) << size;
  });
}

TEST_F(ProcessDlgTest, EndTaskAsksFirstAndEndsTheSelectedProcessOnlyOnYes) {
  ProbeDlg dialog(GetModuleHandle(nullptr));
  RunWithUser(dialog, [&](HWND window, HWND list) {
    // Looked up by id, because the row depends on the measured sizes.
    const int row = RowOf(Rows(list), small_.id());
    ASSERT_GE(row, 0);
    LVITEM state{};
    state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));

    // Posted, because the command opens a modal box: a sent message would block this thread, which
    // has to answer it.
    PostMessage(window, WM_COMMAND, ID_END_TASK, 0);
    const auto question = Answer(u"Confirm", IDNO);
    EXPECT_TRUE(HasText(question, "Are you sure you want to terminate the process?"));
    EXPECT_TRUE(small_.Running());
    EXPECT_GE(RowOf(Rows(list), small_.id()), 0);

    PostMessage(window, WM_COMMAND, ID_END_TASK, 0);
    // Texts come back only if the box showed, so this proves the question was asked again.
    EXPECT_FALSE(Answer(u"Confirm", IDYES).empty());
    EXPECT_TRUE(WaitFor([&] { return !small_.Running(); }));
    // The row goes on the dialog's thread, possibly after the process has ended, so it is awaited
    // separately.
    EXPECT_TRUE(WaitFor([&] { return RowOf(Rows(list), small_.id()) == -1; }));
    EXPECT_TRUE(twin_.Running() && large_.Running() && kernel_.Running());
  });
}

TEST_F(ProcessDlgTest, DefragmentReportsTheChangeInAvailableMemory) {
  ProbeDlg dialog(GetModuleHandle(nullptr));
  RunWithUser(dialog, [&](HWND window, HWND) {
    PostMessage(window, WM_COMMAND, ID_DEFRAGMENT, 0);
    const auto texts = Answer(u"Defrag Complete", IDOK);
    bool reported = false;
    for (const auto& text : texts) {
      if (!text.starts_with("Reclaimed ") || !text.ends_with(" bytes")) continue;
      // The prefix has 10 characters and the suffix 6: "Reclaimed -500 bytes" has 20, which leaves
      // 4, "-500".
      const std::string number = text.substr(10, text.size() - 16);
      // The amount depends on the device, so it only has to parse as a number, negative ones
      // included.
      EXPECT_NO_THROW(std::stoll(number)) << text;
      reported = true;
    }
    EXPECT_TRUE(reported);
    EXPECT_TRUE(small_.Running() && twin_.Running() && large_.Running() && kernel_.Running());
  });
}

}  // namespace
}  // namespace processes
