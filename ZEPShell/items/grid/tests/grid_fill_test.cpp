// Filling and changing cells as a person does: the pickers, the custom-icon question, the hold
// menu and a new widget, each answered from inside its own window's message loop.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <ce/shell_folders.h>
#include <objbase.h>
#include <pimstore.h>

#include "engine/events/tests/hub_test_support.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/page.h"
#include "engine/pages/page_manager.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/shell_context.h"
#include "engine/shell/tests/program_stand_in.h"
#include "foundation/dialogs/browse/open_dlg.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/modal_loop.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"
#include "foundation/handles/com_ref.h"
#include "foundation/images/imaging_factory.h"
#include "items/grid/grid.h"
#include "items/grid/tests/grid_board.h"
#include "items/item_types.h"
#include "testing/input_injection.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::SeenBox;
using foundation::dialogs::testing::TapRow;
using foundation::dialogs::testing::TextOf;
using hub_test::WaitFor;
using Step = std::function<void(HWND)>;

const std::u16string kTheme = u"\\Themes\\GridFill\\";
const std::u16string kPage = kTheme + u"Page_Home";
const std::u16string kProgram = u"\\Program Files\\Tools\\tool.exe";
const std::u16string kIcon = u"\\Pictures\\tool.bmp";

// The file picker answered with `path`, as typed into its name field.
Step Pick(const std::u16string& path) {
  // The path is captured by value, because the step runs after Pick has returned.
  return [path](HWND dialog) {
    SetWindowText(GetDlgItem(dialog, kOpenNameField), path.c_str());
    // Posted rather than sent, so the step returns before the dialog acts on the command and
    // closes.
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
  };
}

Step CancelPicker() {
  return [](HWND dialog) { PostMessage(dialog, WM_COMMAND, kCancelCommand, 0); };
}

// The message box in front, read and answered with `button`.
Step Answer(int button, std::vector<SeenBox>& seen) {
  // `seen` is held by reference and must outlive the step; the fixture's member does.
  return [button, &seen](HWND box) {
    SeenBox read{TextOf(box), {}};
    // The question's text sits in a child window, so the direct children are read too. This comes
    // before the answer is posted, while the box still exists.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      read.texts.push_back(TextOf(child));
    seen.push_back(read);
    PostMessage(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
  };
}

void ExpectCustomIconQuestion(const std::vector<SeenBox>& seen) {
  // An ASSERT leaves only this helper, not the calling test, but it does keep seen[0] from being
  // read when no box came up.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, u"Morvix Desktop");
  EXPECT_TRUE(seen[0].Says(u"Would you like to choose a custom icon?"));
}

// The commands of a menu and its submenus, in order.
void CollectMenuCommands(HMENU menu, std::vector<int>& out) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    // An entry that opens a submenu has no command of its own, so its contents are collected in
    // its place.
    if (HMENU sub = GetSubMenu(menu, i)) {
      CollectMenuCommands(sub, out);
    } else {
      out.push_back(static_cast<int>(GetMenuItemID(menu, i)));
    }
  }
}

// The add-widget menu numbers its commands from a base, so a type is offered when base + type is
// among them.
bool Offers(const std::vector<int>& commands, ItemType type) {
  for (const int command : commands)
    if (command == kAddWidgetCommandBase + type) return true;
  return false;
}

// Holds an empty grid of four cells on a counting board. COM is set up once for the suite, while
// the imaging factory is acquired and released around each test.
class GridFillTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }

  void SetUp() override {
    ASSERT_TRUE(AcquireImagingFactory());
    SetThemeFolder(kTheme);
    RegisterLauncherItemTypes(ItemTypes());
    PutFile(kProgram, Bytes{'M', 'Z'});
    // The picture is 20 pixels wide, the width the tests look for to prove that it was loaded.
    PutFile(kIcon, SolidBitmapFile(20, 20, 0x0000FF));
    grid.owner = &board;
    grid.rect = RECT{0, 0, 0, 0};
    grid.Rebuild();
    ASSERT_EQ(grid.cells.size(), 4u);
  }
  void TearDown() override { ReleaseImagingFactory(); }

  // FillCell blocks in the windows it opens, so the steps are handed to RunSteps, which plays them
  // in order while the call is running. The type is set without a rebuild, so cells prepared by a
  // test are kept.
  void Fill(GridType type, int index, std::vector<Step> steps) {
    grid.gridType = type;
    RunSteps([&] { grid.FillCell(index); }, std::move(steps));
    EXPECT_FALSE(Abandoned());
  }

  GridBoard board;
  Grid grid;
  std::vector<SeenBox> seen;
};

TEST_F(GridFillTest, AShortcutCellTakesThePickedProgramAndACustomPicture) {
  Fill(kGridShortcuts, 1, {Pick(kProgram), Answer(IDYES, seen), Pick(kIcon)});
  ExpectCustomIconQuestion(seen);
  const GridCell& cell = grid.cells[1];
  EXPECT_FALSE(cell.empty);
  EXPECT_EQ(cell.text, kProgram);
  EXPECT_EQ(cell.customIcon, kIcon);
  EXPECT_FALSE(cell.defaultIcon);
  EXPECT_EQ(cell.picture.Width(), 20);
  // Target and picture are two choices but lead to a single save.
  EXPECT_EQ(board.saves, 1);
  EXPECT_TRUE(grid.cells[0].empty);
}

TEST_F(GridFillTest, NoToTheQuestionKeepsTheSystemIconEvenForACellThatHadAPicture) {
  GridCell& cell = grid.cells[2];
  // The cell is still empty but carries old picture settings, which the answer No has to clear.
  cell.customIcon = kIcon;
  cell.defaultIcon = false;
  // -1 stands for the first empty cell.
  grid.cells[0].empty = false;
  // With cells 0 and 1 taken, the first empty cell is number 2, the one prepared above.
  grid.cells[1].empty = false;
  Fill(kGridShortcuts, -1, {Pick(kProgram), Answer(IDNO, seen)});
  ExpectCustomIconQuestion(seen);
  EXPECT_FALSE(cell.empty);
  EXPECT_EQ(cell.text, kProgram);
  EXPECT_TRUE(cell.customIcon.empty());
  EXPECT_TRUE(cell.defaultIcon);
  EXPECT_FALSE(cell.picture.IsLoaded());
}

TEST_F(GridFillTest, ACancelledPickerLeavesTheCellAsItWas) {
  const struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"target", {CancelPicker()}},
      {"picture", {Pick(kProgram), Answer(IDYES, seen), CancelPicker()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    // Both cases use cell 0 and the second one fills it, so the cell and the save count are put
    // back before each run.
    grid.cells[0].empty = true;
    grid.cells[0].text.clear();
    grid.cells[0].customIcon.clear();
    grid.cells[0].defaultIcon = true;
    board.saves = 0;
    Fill(kGridShortcuts, 0, c.steps);
    // The question tells the two cases apart: cancelling the target picker ends the fill before
    // any box is seen.
    if (seen.empty()) {
      // No target: nothing is asked, filled or saved.
      EXPECT_TRUE(grid.cells[0].empty);
      EXPECT_EQ(board.saves, 0);
    } else {
      // A cancelled picture keeps the target on its system icon.
      EXPECT_FALSE(grid.cells[0].empty);
      EXPECT_TRUE(grid.cells[0].defaultIcon);
      EXPECT_TRUE(grid.cells[0].customIcon.empty());
    }
  }
}

TEST_F(GridFillTest, ABookmarkCellTakesAFavouriteFromTheFavouritesPicker) {
  // Asked from the system, since the folder's path is not the same on every device.
  const std::u16string favorites = GetSpecialFolder(nullptr, CSIDL_FAVORITES);
  ASSERT_FALSE(favorites.empty());
  const std::u16string favourite = AddBackslash(favorites) + u"News.url";
  PutFile(favourite, Bytes{'[', ']'});
  // The favourites picker has the same name field as the file picker, so the same step answers it.
  Fill(kGridBookmarks, 0, {Pick(favourite), Answer(IDNO, seen)});
  ExpectCustomIconQuestion(seen);
  EXPECT_FALSE(grid.cells[0].empty);
  EXPECT_EQ(grid.cells[0].text, favourite);
  EXPECT_EQ(board.saves, 1);
}

TEST_F(GridFillTest, TheHoldMenuCustomizesTheIconAndGivesItBack) {
  grid.cells[0].empty = false;
  grid.cells[0].text = kProgram;
  InstalledProgram installed;
  std::vector<int> offered;
  int answer = 1;
  // Stands in for the real menu: it notes the commands offered and returns at once, so the menu
  // needs no step of its own.
  installed.program.trackMenu = [&](HMENU menu, int, int) {
    offered.clear();
    CollectMenuCommands(menu, offered);
    return answer;
  };
  // Cells are 48 pixels wide here, so (24, 24) is the middle of cell 0 and x = 48 + 24 = 72 the
  // middle of cell 1.
  ASSERT_TRUE(grid.HandlesHold(24, 24));
  EXPECT_FALSE(grid.HandlesHold(48 + 24, 24)) << "an empty cell has no hold";
  RunSteps([&] { grid.OnHold(24, 24); }, {Pick(kIcon)});
  EXPECT_EQ(offered, (std::vector<int>{1, 2}));
  EXPECT_EQ(grid.cells[0].customIcon, kIcon);
  EXPECT_FALSE(grid.cells[0].defaultIcon);
  EXPECT_EQ(grid.cells[0].picture.Width(), 20);
  EXPECT_EQ(board.saves, 1);
  answer = 2;
  // Giving the default icon back opens no window, so this call needs no RunSteps.
  grid.OnHold(24, 24);
  EXPECT_TRUE(grid.cells[0].customIcon.empty());
  EXPECT_TRUE(grid.cells[0].defaultIcon);
  EXPECT_FALSE(grid.cells[0].picture.IsLoaded());
  EXPECT_EQ(board.saves, 2);
}

// A contact in the device's store for the chooser to offer, deleted again at the end.
class StoredContact {
 public:
  // A constructor cannot return an error, so each failure leaves oid_ at 0, and the tests assert
  // that it is not 0 before going on.
  explicit StoredContact(std::u16string name) {
    if (CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2, app_.out_void()) != S_OK ||
        app_->Logon(0) != S_OK) {
      return;
    }
    ComRef<IDispatch> created;
    if (app_->CreateItem(olContactItem, created.out()) != S_OK ||
        created->QueryInterface(IID_IContact, contact_.out_void()) != S_OK) {
      return;
    }
    contact_->put_FileAs(name.data());
    // The id is read only after a successful save, so a contact that was not stored still reports
    // 0.
    if (contact_->Save() == S_OK) contact_->get_Oid(&oid_);
  }
  ~StoredContact() {
    // The contact is deleted before the session it came from is logged off.
    if (contact_) contact_->Delete();
    if (app_) app_->Logoff();
  }
  // A copy would delete the same contact and log off a second time.
  StoredContact(const StoredContact&) = delete;
  StoredContact& operator=(const StoredContact&) = delete;

  LONG oid() const { return oid_; }

 private:
  ComRef<IPOutlookApp2> app_;
  ComRef<IContact> contact_;
  LONG oid_ = 0;
};

// From a person's thread: whether the contact chooser came up before the fill `returned`.
bool ChooserShown(const std::atomic<bool>& returned) {
  HWND chooser = nullptr;
  return WaitFor([&] { return returned || ((chooser = FindWindow(u"Dialog", nullptr)) && IsWindowVisible(chooser)); }) &&
         !returned;
}

TEST_F(GridFillTest, AContactCellTakesTheChosenContact) {
  const StoredContact stored(u"Cole, Ben");
  ASSERT_NE(stored.oid(), 0);
  const LONG oid = stored.oid();

  // The chooser takes the keys; the question that follows is answered No.
  grid.gridType = kGridContacts;
  std::atomic<bool> returned{false};
  // FillCell blocks this thread inside the chooser, which is not driven by RunSteps, so a second
  // thread plays the person.
  std::thread user([&] {
    if (!ChooserShown(returned)) return;
    ce::testing::InjectKey(VK_RETURN);
    HWND box = nullptr;
    if (WaitFor([&] { return returned || (box = FindWindow(nullptr, u"Morvix Desktop")) != nullptr; }) && !returned)
      PostMessage(box, WM_COMMAND, IDNO, 0);
  });
  grid.FillCell(3);
  // Set before the join, so that a wait still going on in the other thread can end.
  returned = true;
  user.join();

  const GridCell& cell = grid.cells[3];
  EXPECT_FALSE(cell.empty);
  // The cell must hold the id of the contact stored above, not just some contact with the same
  // name.
  EXPECT_EQ(cell.contactId, oid);
  EXPECT_EQ(cell.text, u"Cole, Ben");
  EXPECT_TRUE(cell.defaultIcon);
  EXPECT_EQ(board.saves, 1);
}

// The main window's reload, on a window of the test's thread: the theme's items are freed at once
// when no modal loop is open, else once the outermost has returned.
constexpr UINT kReload = WM_APP + 7;

// Shared between the window procedure on the test's thread and the person's thread. The two flags
// that the person's thread reads are atomic; `waited` is read only by the test itself. `grid`
// points to the owning pointer, so that the procedure can free the grid.
struct Reload {
  std::unique_ptr<Grid>* grid = nullptr;
  std::atomic<bool> handled{false};
  std::atomic<bool> freedAtOnce{false};
  bool waited = false;
};
// The window procedure gets no pointer of its own, so it finds the test's record here. While this
// is null, kReload goes to DefWindowProc like any other message.
Reload* g_reload = nullptr;

LRESULT CALLBACK ReloadWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kReload || !g_reload) return DefWindowProc(window, message, wParam, lParam);
  // A depth of 0 while the chooser is open would mean that the chooser is not counted as a modal
  // loop, which is the failure this test looks for.
  if (foundation::dialogs::ModalLoop::Depth() == 0) {
    g_reload->grid->reset();
    g_reload->freedAtOnce = true;
  } else {
    // The callback only notes that it ran and frees nothing, so the test can still examine the
    // grid afterwards.
    foundation::dialogs::ModalLoop::CloseAll([] { g_reload->waited = true; });
  }
  // Set last, so once the other thread sees it, `freedAtOnce` already has its final value.
  g_reload->handled = true;
  return 0;
}

class ReloadWindow {
 public:
  ReloadWindow() {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = ReloadWindowProc;
    windowClass.hInstance = GetModuleHandle(nullptr);
    windowClass.lpszClassName = u"GridFillReload";
    RegisterClass(&windowClass);
    // The window is never shown. It belongs to the thread that creates it, so a message posted to
    // it is handled by whatever loop that thread is running, the chooser's included.
    hwnd_ = CreateWindowEx(0, u"GridFillReload", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandle(nullptr),
                           nullptr);
  }
  ~ReloadWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
  }
  ReloadWindow(const ReloadWindow&) = delete;
  ReloadWindow& operator=(const ReloadWindow&) = delete;

  HWND get() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

// The contact chooser is a loop of its own: a reload that arrives while it is open must not free
// the grid that is filling a cell under it.
TEST_F(GridFillTest, AReloadWhileTheContactChooserIsOpenWaitsUntilTheFillHasReturned) {
  const StoredContact stored(u"Cole, Ben");
  ASSERT_NE(stored.oid(), 0);
  const ReloadWindow window;
  ASSERT_NE(window.get(), nullptr);

  // A grid of its own rather than the fixture's, because the reload may free it.
  auto held = std::make_unique<Grid>();
  held->owner = &board;
  held->gridType = kGridContacts;
  held->Rebuild();
  Reload reload;
  reload.grid = &held;
  g_reload = &reload;
  // The fill is called through this plain pointer, as `held` becomes null if the reload frees the
  // grid.
  Grid* const filling = held.get();

  std::atomic<bool> returned{false};
  std::thread user([&] {
    if (!ChooserShown(returned)) return;
    PostMessage(window.get(), kReload, 0, 0);
    // In the expected case the reload is handled without freeing the grid, and the thread stops
    // here without pressing a key: the reload itself closes the chooser. Only after a wrong free
    // does it go on to pick the contact, so that the test ends with a failure instead of hanging.
    if (!WaitFor([&] { return returned || reload.handled; }) || returned || !reload.freedAtOnce) return;
    // The chooser stayed open over a freed grid: the person picks the contact.
    ce::testing::InjectKey(VK_RETURN);
    HWND box = nullptr;
    if (WaitFor([&] { return returned || (box = FindWindow(nullptr, u"Morvix Desktop")) != nullptr; }) && !returned)
      PostMessage(box, WM_COMMAND, IDNO, 0);
  });
  filling->FillCell(3);
  returned = true;
  user.join();
  // Cleared after the join, before `reload` goes out of scope.
  g_reload = nullptr;

  EXPECT_FALSE(reload.freedAtOnce);
  EXPECT_TRUE(reload.waited) << "the reload runs once the chooser has closed";
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->cells[3].empty) << "the chooser closed by the reload chose nothing";
  // A fill that chose nothing must not save either.
  EXPECT_EQ(board.saves, 0);
}

// Uses a real page instead of the counting board, because the test looks for the files written
// under the page's folder.
TEST(GridAddWidgetTest, AWidgetCellOffersNoDockOrGridAndKeepsTheNewWidgetInTheGridsFolder) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  ASSERT_TRUE(AcquireImagingFactory());
  SetThemeFolder(kTheme);
  RegisterLauncherItemTypes(ItemTypes());
  PutFile(kIcon, SolidBitmapFile(20, 20, 0x0000FF));
  PageManager manager;
  Page page(kPage);
  Grid grid;
  grid.owner = &page;
  grid.typeId = kGrid;
  // Number 0 gives the grid the file 0.item in the page's folder and the folder Grid_0 for its
  // widgets.
  grid.fileNumber = 0;
  grid.gridType = kGridWidgets;
  grid.Rebuild();
  InstalledProgram installed;
  std::vector<int> offered;
  installed.program.trackMenu = [&](HMENU menu, int, int) {
    CollectMenuCommands(menu, offered);
    // Answers as if the person had chosen to add a button.
    return kAddWidgetCommandBase + kButton;
  };

  // Outside author mode a widget cell is not filled.
  grid.FillCell(1);
  EXPECT_TRUE(offered.empty());
  EXPECT_TRUE(grid.cells[1].empty);

  manager.authorMode = true;
  // The button's dialog: its normal picture through the picker, then Done.
  RunSteps([&] { grid.FillCell(1); }, {TapRow(0), Pick(kIcon), Command(kDoneCommand)});
  EXPECT_FALSE(Abandoned());
  EXPECT_TRUE(Offers(offered, kButton));
  EXPECT_FALSE(Offers(offered, kDock));
  EXPECT_FALSE(Offers(offered, kGrid));
  const GridCell& cell = grid.cells[1];
  ASSERT_NE(cell.item, nullptr);
  EXPECT_FALSE(cell.empty);
  // The text is the new widget's file number, which leads to Grid_0\0.item when the grid is loaded
  // again.
  EXPECT_EQ(cell.text, u"0");
  // The widget belongs to the grid, not to the page that owns the grid.
  EXPECT_EQ(cell.item->owner, &grid);
  EXPECT_TRUE(FileExists(kPage + u"\\Grid_0\\0.item"));
  EXPECT_TRUE(FileExists(kPage + u"\\0.item")) << "the grid itself is saved with its filled cell";
  // Centred in its cell, the 20-pixel picture's item sits 14 pixels in.
  EXPECT_EQ(cell.item->GetRect()->left, 14);
  EXPECT_EQ(cell.item->GetRect()->top, 14);
  ReleaseImagingFactory();
}

}  // namespace
