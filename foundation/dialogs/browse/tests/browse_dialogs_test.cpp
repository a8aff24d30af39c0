/*
 * Drives the folder, file and registry pickers as a user would and checks what they return.
 * RunScripted takes two functions: the first opens the modal dialog, the second gets its window
 * and must end it with a command such as Done, Cancel or IDOK. The scripts tap rows by position,
 * so the tests first fix the start folder through the remembered value in the registry and work
 * out the row from a listing. Results are checked after the dialog has closed, while the current
 * folder is read inside the script through OpenDlg::instance.
 */
#include <gtest/gtest.h>

#include <commctrl.h>
#include <cpl.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/dialogs/browse/browse_dialogs.h"
#include "foundation/dialogs/browse/file_listing.h"
#include "foundation/dialogs/browse/folder_dlg.h"
#include "foundation/dialogs/browse/open_dlg.h"
#include "foundation/dialogs/browse/sources/registry_source.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/dialog_look.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "foundation/files/file_system.h"
#include "foundation/registry/registry.h"
#include "testing/temp_device.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::kUpCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::RunScripted;

// Holds one value per remembered-folder name; the tests write it to choose where a picker starts.
constexpr WCHAR kBrowseKey[] = u"Software\\Murrelkin\\Morvix Desktop\\Browse";

void Touch(const std::u16string& path) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
}

// SendMessage returns only after the dialog has handled the command, so a script can read the new
// state on its next line.
void Send(HWND dialog, WPARAM command) { SendMessage(dialog, WM_COMMAND, command, 0); }

std::u16string NameField(HWND dialog) {
  WCHAR text[MAX_PATH] = {};
  GetWindowText(GetDlgItem(dialog, kOpenNameField), text, MAX_PATH);
  return text;
}

void SetNameField(HWND dialog, const std::u16string& text) {
  SetWindowText(GetDlgItem(dialog, kOpenNameField), text.c_str());
}

// Must agree with the row height the list really uses, or TapRow would hit a neighbouring row.
int RowHeight() { return GetSystemMetrics(SM_CYICON) + foundation::dialogs::ScaleY(2); }

// A stylus tap on row `index` of the list as it is scrolled now.
void TapRow(HWND dialog, int index) {
  HWND list = GetDlgItem(dialog, kOpenList);
  const int top = static_cast<int>(SendMessage(list, LVM_GETTOPINDEX, 0, 0));
  // Aims at the middle of the row: with row 12 at the top, index 14 gives two whole rows and a
  // half. Nothing is scrolled, so the row must already be in view.
  const LPARAM at = MAKELPARAM(40, (index - top) * RowHeight() + RowHeight() / 2);
  SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessage(list, WM_LBUTTONUP, 0, at);
}

// The child of `parent` in the folder tree shown as `name`; 0 when there is none.
LRESULT ChildNamed(HWND tree, LRESULT parent, const std::u16string& name) {
  // Goes through the direct children only, from the first child along its siblings, until the tree
  // answers 0.
  for (auto item = SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, parent); item;
       item = SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, item)) {
    WCHAR text[MAX_PATH] = {};
    // The handle names the item to read, and TVIF_TEXT has the tree put its text in the buffer.
    TVITEM read{TVIF_TEXT | TVIF_HANDLE, reinterpret_cast<HTREEITEM>(item), 0, 0, text, MAX_PATH, 0, 0, 0, 0};
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&read));
    if (name == text) return item;
  }
  return 0;
}

int RowCount(HWND dialog) { return static_cast<int>(SendMessage(GetDlgItem(dialog, kOpenList), LVM_GETITEMCOUNT, 0, 0)); }

void ChooseType(HWND dialog, int index) {
  SendMessage(GetDlgItem(dialog, kOpenTypeBox), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL sends no notification, so the dialog would not learn of the new type without this
  // message.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kOpenTypeBox, CBN_SELCHANGE),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog, kOpenTypeBox)));
}

// The position in a listing serves as the row to tap, which holds as long as the dialog shows the
// files in the listing's order. -1 means that the path is not there.
int IndexOf(const std::vector<ListedFile>& files, const std::u16string& path) {
  const auto found = std::find_if(files.begin(), files.end(), [&](const ListedFile& f) { return f.path == path; });
  return found == files.end() ? -1 : static_cast<int>(found - files.begin());
}

std::u16string Remembered(const char16_t* name) {
  CRegistry registry;
  registry.Open(kBrowseKey, true);
  std::u16string value;
  // The default text tells a value that was never written from one that holds an empty folder.
  registry.ReadStringDef(name, value, u"(none)");
  return value;
}

class BrowseDialogsTest : public ::testing::Test {
 protected:
  // "\Temp" gets one subfolder and two files, which makes row 0 "Inner" and row 1 "a.txt" in the
  // tests that tap there.
  static void SetUpTestSuite() {
    CreateFolderPath(u"\\Windows\\Fonts");
    CreateFolderPath(u"\\Temp\\Inner");
    Touch(u"\\Temp\\a.txt");
    Touch(u"\\Temp\\b.txt");
    Touch(u"\\Windows\\readme.txt");
  }

  // `result` must have room for MAX_PATH characters, since that is the size the request states.
  // Tests that need another filter or more sources change the returned request.
  BrowseRequest Request(WCHAR* result, const char16_t* remembered) {
    BrowseRequest request;
    request.filter = u"All Files|*.*";
    request.result = result;
    request.resultSize = MAX_PATH;
    request.rememberedFolder = remembered;
    return request;
  }
};

// Four runs share one flag: cancelling, accepting the tree's first selection, picking a nested
// folder, and a buffer too small for the path.
TEST_F(BrowseDialogsTest, FolderPickerGivesMyDeviceOrTheFolderWithBackslash) {
  WCHAR buffer[MAX_PATH] = u"unchanged";
  // Starts as true so that the cancelled run has to change it to false.
  bool chosen = true;
  RunScripted([&] { chosen = BrowseForFolder(nullptr, buffer, MAX_PATH); },
              [](HWND dialog) { Send(dialog, kCancelCommand); });
  EXPECT_FALSE(chosen);
  EXPECT_EQ(std::u16string(buffer), u"unchanged");

  RunScripted([&] { chosen = BrowseForFolder(nullptr, buffer, MAX_PATH); },
              [](HWND dialog) { Send(dialog, kDoneCommand); });
  EXPECT_TRUE(chosen);
  // Nothing was selected by the script, so Done gives the device's root.
  EXPECT_EQ(std::u16string(buffer), u"\\");

  // Open "Windows" below the root and pick "Fonts" inside it.
  RunScripted([&] { chosen = BrowseForFolder(nullptr, buffer, MAX_PATH); },
              [](HWND dialog) {
                HWND tree = GetDlgItem(dialog, kFolderTree);
                const auto root = SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
                const LRESULT windows = ChildNamed(tree, root, u"Windows");
                // A failed assertion leaves only this lambda, and Done is then not sent.
                ASSERT_NE(windows, 0);
                SendMessage(tree, TVM_EXPAND, TVE_EXPAND, windows);
                const LRESULT fonts = ChildNamed(tree, windows, u"Fonts");
                ASSERT_NE(fonts, 0);
                // Done takes the tree's selected item, so "Fonts" must hold the caret before the
                // command is sent.
                SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, fonts);
                Send(dialog, kDoneCommand);
              });
  EXPECT_FALSE(Abandoned());
  EXPECT_TRUE(chosen);
  EXPECT_EQ(std::u16string(buffer), u"\\Windows\\Fonts\\");

  // A cut to the buffer's size.
  WCHAR small[5] = {};
  RunScripted([&] { chosen = BrowseForFolder(nullptr, small, 5); }, [](HWND dialog) {
    HWND tree = GetDlgItem(dialog, kFolderTree);
    const auto root = SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    // Takes the root's first child, whichever folder that is, since only the length of the result
    // matters.
    SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, root));
    Send(dialog, kDoneCommand);
  });
  // Five places hold four characters and the closing null: "\Windows\" would be cut to "\Win".
  EXPECT_EQ(std::char_traits<char16_t>::length(small), 4u);
}

// Three runs with the same request: the first stores the folder of its result, the second starts
// in it, and the third finds a stored folder that does not exist.
TEST_F(BrowseDialogsTest, FilePickerRemembersTheFolderOfItsResult) {
  WCHAR result[MAX_PATH] = {};
  const BrowseRequest request = Request(result, u"Notes");
  bool chosen = false;
  RunScripted([&] { chosen = BrowseForFile(request); }, [](HWND dialog) {
    // A full path typed into the field is accepted without going to its folder first.
    SetNameField(dialog, u"\\Temp\\b.txt");
    Send(dialog, IDOK);
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(std::u16string(result), u"\\Temp\\b.txt");
  EXPECT_EQ(Remembered(u"Notes"), u"\\Temp");
  // The request holds the name of the registry value, not the folder, so a run must leave it as it
  // was for the next one.
  EXPECT_EQ(std::u16string(request.rememberedFolder), u"Notes");

  // The second run starts there: its first row is the folder's first entry.
  std::u16string started;
  std::u16string firstRow;
  RunScripted([&] { chosen = BrowseForFile(request); }, [&](HWND dialog) {
    started = OpenDlg::instance->CurrentFolder();
    TapRow(dialog, 1);  // row 0 is the subfolder "Inner"
    firstRow = NameField(dialog);
    // Cancelled although a file is named, so the tapped row must not count as a choice.
    Send(dialog, kCancelCommand);
  });
  EXPECT_FALSE(chosen);
  EXPECT_EQ(started, u"\\Temp");
  EXPECT_EQ(firstRow, u"\\Temp\\a.txt");

  // A remembered folder that is gone starts at the root.
  CRegistry registry;
  registry.Open(kBrowseKey, true);
  // Replaces the "\Temp" stored by the first run.
  registry.WriteString(u"Notes", u"\\Gone");
  RunScripted([&] { BrowseForFile(request); }, [&](HWND dialog) {
    started = OpenDlg::instance->CurrentFolder();
    Send(dialog, kCancelCommand);
  });
  EXPECT_EQ(started, u"\\");
}

TEST_F(BrowseDialogsTest, AChosenNameShowsItsEndInTheNameField) {
  // A long path fills the field; the caret at its end keeps the file's name in view.
  WCHAR result[MAX_PATH] = {};
  CRegistry registry;
  registry.Open(kBrowseKey, true);
  registry.WriteString(u"EndTest", u"\\Temp");
  DWORD start = 0;
  DWORD end = 0;
  std::u16string named;
  RunScripted([&] { BrowseForFile(Request(result, u"EndTest")); }, [&](HWND dialog) {
    TapRow(dialog, 1);  // row 0 is the subfolder "Inner"
    named = NameField(dialog);
    // EM_GETSEL writes the selection's start and end through the two pointers.
    SendMessage(GetDlgItem(dialog, kOpenNameField), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                reinterpret_cast<LPARAM>(&end));
    Send(dialog, kCancelCommand);
  });
  EXPECT_EQ(named, u"\\Temp\\a.txt");
  // "\Temp\a.txt" has 11 characters, so both ends must be 11: the caret stands behind the last one
  // and nothing is selected.
  EXPECT_EQ(start, named.size());
  EXPECT_EQ(end, named.size());
}

TEST_F(BrowseDialogsTest, UpStopsAtTheRootAndBackspaceGoesUp) {
  WCHAR result[MAX_PATH] = {};
  CRegistry registry;
  registry.Open(kBrowseKey, true);
  // Two levels deep, so that the command and the key each have a folder to leave before the root
  // is reached.
  registry.WriteString(u"UpTest", u"\\Windows\\Fonts");
  std::vector<std::u16string> seen;
  RunScripted([&] { BrowseForFile(Request(result, u"UpTest")); }, [&](HWND dialog) {
    seen.push_back(OpenDlg::instance->CurrentFolder());
    Send(dialog, kUpCommand);
    seen.push_back(OpenDlg::instance->CurrentFolder());
    // Built by hand in the form the list sends its parent when a key is pressed, so no keyboard
    // focus is needed.
    NMLVKEYDOWN key{};
    key.hdr = {GetDlgItem(dialog, kOpenList), kOpenList, LVN_KEYDOWN};
    key.wVKey = VK_BACK;
    SendMessage(dialog, WM_NOTIFY, kOpenList, reinterpret_cast<LPARAM>(&key));
    // The queue is emptied before the folder is read, so that a step up which the key only posted
    // has taken place.
    MSG message{};
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    seen.push_back(OpenDlg::instance->CurrentFolder());
    Send(dialog, kUpCommand);
    seen.push_back(OpenDlg::instance->CurrentFolder());
    Send(dialog, kCancelCommand);
  });
  // The start, one step by the command, one by the key, and a last command that has nowhere to go.
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"\\Windows\\Fonts", u"\\Windows", u"\\", u"\\"}));
}

TEST_F(BrowseDialogsTest, TappingAFolderOpensItAndAcceptedFoldersAreResults) {
  // The device's root holds other folders too, so the row of "\Temp" is looked up rather than
  // assumed.
  const std::vector<ListedFile> root = ListFolder(u"\\", u"*.*");
  const int temp = IndexOf(root, u"\\Temp");
  ASSERT_GE(temp, 0);
  // The same steps run with folders accepted and refused; the tap opens "\Temp" in both, but only
  // the first puts its path in the name field.
  for (const bool accept : {true, false}) {
    WCHAR result[MAX_PATH] = {};
    BrowseRequest request = Request(result, u"Folders");
    request.acceptFolders = accept;
    CRegistry registry;
    registry.Open(kBrowseKey, true);
    // The row found above is valid only in the root's listing, and an earlier pass may have stored
    // another folder.
    registry.WriteString(u"Folders", u"\\");
    std::u16string opened;
    std::u16string named;
    bool chosen = false;
    RunScripted([&] { chosen = BrowseForFile(request); }, [&](HWND dialog) {
      TapRow(dialog, temp);
      opened = OpenDlg::instance->CurrentFolder();
      named = NameField(dialog);
      SetNameField(dialog, u"\\Temp");
      Send(dialog, IDOK);  // a folder: accepted only when folders are
      // With folders refused, IDOK on "\Temp" leaves the dialog open, so a file must be named to
      // end the run.
      if (!accept) {
        SetNameField(dialog, u"\\Temp\\a.txt");
        Send(dialog, IDOK);
      }
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(opened, u"\\Temp");
    EXPECT_EQ(named, accept ? u"\\Temp" : u"");
    EXPECT_EQ(std::u16string(result), accept ? u"\\Temp" : u"\\Temp\\a.txt");
  }
}

TEST_F(BrowseDialogsTest, AppletsAreListedOnceAndGiveTheirEntry) {
  const auto windows = ce::testing::TestDevicePath() / "fs" / "Windows";
  std::filesystem::copy_file(CPLMAIN_APPLETS, windows / "cplmain.cpl", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(TEST_APPLET, windows / "recorder.cpl", std::filesystem::copy_options::overwrite_existing);
  // Keeps the module loaded for the whole test, so the messages recorded during the dialog can be
  // counted afterwards.
  HMODULE recorder = LoadLibrary(u"\\Windows\\recorder.cpl");
  ASSERT_NE(recorder, nullptr);
  const auto forget = reinterpret_cast<void (*)()>(GetProcAddress(recorder, u"ForgetMessages"));
  const auto count = reinterpret_cast<int (*)()>(GetProcAddress(recorder, u"RecordedMessageCount"));
  const auto message = reinterpret_cast<UINT (*)(int)>(GetProcAddress(recorder, u"RecordedMessage"));
  // The count must cover the dialog's requests alone.
  forget();

  WCHAR result[MAX_PATH] = {};
  BrowseRequest request = Request(result, u"Programs");
  // The filter's two types follow the two offered sources in the box, which puts "Control Panel"
  // at index 1 and "Executables" at index 2.
  request.filter = u"Executables|*.exe;*.lnk|All Files|*.*";
  request.offerInstalledPrograms = TRUE;
  request.offerApplets = TRUE;
  std::vector<std::u16string> types;
  int applets = 0;
  bool chosen = false;
  RunScripted([&] { chosen = BrowseForFile(request); }, [&](HWND dialog) {
    HWND box = GetDlgItem(dialog, kOpenTypeBox);
    for (int i = 0; i < static_cast<int>(SendMessage(box, CB_GETCOUNT, 0, 0)); ++i) {
      WCHAR text[64] = {};
      SendMessage(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      types.emplace_back(text);
    }
    ChooseType(dialog, 1);
    applets = RowCount(dialog);
    // Leaves the applets and comes back, which would load the libraries a second time if the list
    // were not kept.
    ChooseType(dialog, 2);
    ChooseType(dialog, 1);
    TapRow(dialog, 1);  // Backlight, Power, Sounds & Notifications, Zeta
    Send(dialog, IDOK);
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(types, (std::vector<std::u16string>{u"Installed Apps", u"Control Panel", u"Executables", u"All Files"}));
  // Three applets come from the first library and one from the recording library, whose other
  // three are dropped.
  EXPECT_EQ(applets, 4);
  // Row 1 is "Power". The 1 after the comma is the applet's index in its library, not the row;
  // here the two happen to agree.
  EXPECT_EQ(std::u16string(result), u"\\Windows\\cplmain.cpl,1");
  std::vector<UINT> sent;
  for (int i = 0; i < count(); ++i) sent.push_back(message(i));
  EXPECT_EQ(std::count(sent.begin(), sent.end(), CPL_INIT), 1) << "the libraries are asked once per dialog";
  FreeLibrary(recorder);
  // The folder outlives this test, so the libraries are removed to keep them out of later
  // listings.
  DeleteFile(u"\\Windows\\recorder.cpl");
  DeleteFile(u"\\Windows\\cplmain.cpl");
}

TEST_F(BrowseDialogsTest, RegistryPickerWalksKeysToAValue) {
  CRegistry machine;
  machine.root = HKEY_LOCAL_MACHINE;
  machine.Open(u"System\\GDI\\Rotation", true);
  machine.WriteDWORD(u"Angle", 90);
  machine.Close();
  // Asks the same source that the dialog lists, so the answer is the row even when the keys have
  // other neighbours. -1 means the name is missing.
  const auto indexOf = [](const char16_t* position, const char16_t* name) {
    const std::vector<RegistryRow> rows = ListRegistry(position);
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const RegistryRow& r) { return r.name == name; });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
  };
  WCHAR buffer[MAX_PATH] = {};
  std::vector<std::u16string> walked;
  bool chosen = false;
  RunScripted([&] { chosen = BrowseForRegistryValue(nullptr, buffer, MAX_PATH); }, [&](HWND dialog) {
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kOpenTypeBox)));
    // Row numbers at the top follow the order of kRegistryRoots: 1 is HKEY_CURRENT_USER and 2,
    // tapped later, is HKEY_LOCAL_MACHINE.
    TapRow(dialog, 1);  // HKEY_CURRENT_USER
    walked.push_back(OpenDlg::instance->CurrentFolder());
    Send(dialog, kUpCommand);
    walked.push_back(OpenDlg::instance->CurrentFolder());
    // Packs the number of rows into a one-character text, so the four roots give "4"; this works
    // for counts up to 9.
    walked.push_back(std::u16string(1, static_cast<char16_t>(u'0' + RowCount(dialog))));
    TapRow(dialog, 2);
    TapRow(dialog, indexOf(u"HKEY_LOCAL_MACHINE", u"System"));
    TapRow(dialog, indexOf(u"HKEY_LOCAL_MACHINE\\System", u"GDI"));
    TapRow(dialog, indexOf(u"HKEY_LOCAL_MACHINE\\System\\GDI", u"Rotation"));
    walked.push_back(OpenDlg::instance->CurrentFolder());
    // A value is chosen, not entered: the position noted next must equal the one before it.
    TapRow(dialog, indexOf(u"HKEY_LOCAL_MACHINE\\System\\GDI\\Rotation", u"Angle"));
    walked.push_back(OpenDlg::instance->CurrentFolder());
    Send(dialog, IDOK);
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(walked, (std::vector<std::u16string>{u"HKEY_CURRENT_USER", u"\\", u"4",
                                                  u"HKEY_LOCAL_MACHINE\\System\\GDI\\Rotation",
                                                  u"HKEY_LOCAL_MACHINE\\System\\GDI\\Rotation"}));
  // The result is the position joined with the value's name; the stored number 90 plays no part.
  EXPECT_EQ(std::u16string(buffer), u"HKEY_LOCAL_MACHINE\\System\\GDI\\Rotation\\Angle");
}

TEST_F(BrowseDialogsTest, SaveModeAddsTheDefaultExtensionToANewName) {
  WCHAR result[MAX_PATH] = {};
  BrowseRequest request = Request(result, u"\\Temp");
  bool chosen = false;
  RunScripted(
      [&] {
        // The dialog is built directly here, with the extension to add as its third argument.
        OpenDlg dialog(&request, true, u".txt", false);
        chosen = dialog.DoModal(nullptr);
      },
      [](HWND dialog) {
        // "\Temp\fresh" names no file made by the setup and has no extension, so the result ends
        // in ".txt".
        SetNameField(dialog, u"\\Temp\\fresh");
        Send(dialog, IDOK);
      });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(std::u16string(result), u"\\Temp\\fresh.txt");
}

// A small 24-bit picture file.
void WritePicture(const std::filesystem::path& path, int width, int height) {
  // Rows of a bitmap file are padded to a multiple of four bytes: a width of 8 gives 24 bytes and
  // needs none, a width of 5 gives 15 and is padded to 16.
  const int stride = (width * 3 + 3) & ~3;
  const int pixels = stride * height;
  std::ofstream out(path, std::ios::binary);
  // The format stores the low byte first; the 32-bit writer relies on this by writing its low half
  // first.
  const auto u16 = [&](int v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>((v >> 8) & 0xFF)); };
  const auto u32 = [&](int v) { u16(v & 0xFFFF); u16((v >> 16) & 0xFFFF); };
  out.put('B').put('M');
  // The two headers take 14 and 40 bytes, so the pixels start at 54. An 8 by 6 picture has 144
  // bytes of them and a file size of 198.
  u32(54 + pixels); u32(0); u32(54);
  u32(40); u32(width); u32(height); u16(1); u16(24); u32(0); u32(pixels); u32(2835); u32(2835); u32(0); u32(0);
  // Every byte is the same, padding included, so the order of rows and colours does not matter.
  for (int i = 0; i < pixels; ++i) out.put(static_cast<char>(0x40));
}

// The size of the image list stands for the number of thumbnails made so far, read at the start,
// during scrolling and after its end.
TEST_F(BrowseDialogsTest, ThumbnailsWaitUntilScrollingStops) {
  const auto pictures = ce::testing::TestDevicePath() / "fs" / "Pictures";
  std::filesystem::create_directories(pictures);
  // The numbers 100 to 139 all have three digits, so sorting by name keeps them in order. There
  // must be more pictures than fit in view, or scrolling would bring up nothing new.
  for (int i = 0; i < 40; ++i) WritePicture(pictures / ("p" + std::to_string(100 + i) + ".bmp"), 8, 6);
  CRegistry registry;
  registry.Open(kBrowseKey, true);
  registry.WriteString(u"Graphics", u"\\Pictures");
  WCHAR result[MAX_PATH] = {};
  BrowseRequest request = Request(result, u"Graphics");
  request.filter = u"Images|*.bmp;*.jpg";
  request.showThumbnails = TRUE;
  int atStart = 0;
  int whileScrolling = 0;
  int afterScrolling = 0;
  int visible = 0;
  RunScripted([&] { BrowseForFile(request); }, [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, kOpenList);
    RECT client{};
    GetClientRect(list, &client);
    // Rounds up, since a row that is only partly in view is drawn too: a height of 100 with rows
    // of 34 gives 3.
    visible = (client.bottom + RowHeight() - 1) / RowHeight();
    const HIMAGELIST images = OpenDlg::instance->FileImages();
    atStart = ImageList_GetImageCount(images);
    for (int i = 0; i < 12; ++i) SendMessage(list, WM_VSCROLL, SB_LINEDOWN, 0);
    // Paints at once, so a thumbnail made while drawing would already show in the next count.
    UpdateWindow(list);
    whileScrolling = ImageList_GetImageCount(images);
    // Tells the list that scrolling is over; the rows now in view may get their thumbnails before
    // this call returns, and the count is taken right after it.
    SendMessage(list, WM_VSCROLL, SB_ENDSCROLL, 0);
    afterScrolling = ImageList_GetImageCount(images);
    Send(dialog, kCancelCommand);
  });
  ASSERT_GT(visible, 0);
  // Only rows in view have a thumbnail at the start, and never more than the 40 pictures.
  EXPECT_EQ(atStart, std::min(visible, 40));
  EXPECT_EQ(whileScrolling, atStart);
  EXPECT_GT(afterScrolling, atStart);
}

}  // namespace
