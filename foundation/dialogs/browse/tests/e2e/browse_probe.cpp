// A device program for the end-to-end tests of the browse pickers. Its command line names the
// picker: "folder", "file NAME [FLAGS]" (FLAGS: p installed programs, a applets, f folders
// accepted, t thumbnails), "favorite", "favorites-folder" or "registry". What the picker returns
// goes to the device log (source "browseprobe"), and, whenever the picker in front changes, a
// numbered report of what it shows:
//   r<n> front <title>        r<n> folder <current folder>     r<n> name <name field>
//   r<n> control <id> L T R B r<n> row <text>|L T R B           r<n> item <text>|L T R B
//   r<n> end
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "ce/winmain.h"
#include "objbase.h"
#include "foundation/dialogs/browse/browse_dialogs.h"
#include "foundation/dialogs/browse/folder_dlg.h"
#include "foundation/dialogs/browse/open_dlg.h"
#include "foundation/files/folders.h"
#include "kernel/device/device_log.h"

namespace {

void Log(const std::string& line) { ce::AppendDeviceLog("browseprobe", line); }

// Turns UTF-16 into the plain ASCII of the log. Each code unit from 0x80 up becomes one "?", so
// different names can come out alike and a surrogate pair gives two marks.
std::string Narrow(const std::u16string& text) {
  std::string out;
  for (const char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Exact for ASCII input, which is what Words delivers from the command line.
std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::string Rect(RECT r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom);
}

// Passes the RECT as two points; a null target window means screen coordinates, which are what the
// tests tap.
RECT OnScreen(HWND window, RECT r) {
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string OpenRows(HWND list) {
  std::string report;
  RECT client{};
  GetClientRect(list, &client);
  const auto count = SendMessage(list, LVM_GETITEMCOUNT, 0, 0);
  // Begins at the first row in view and stops at the first one that starts below the client area,
  // so a row cut off at the bottom still counts.
  for (LRESULT i = SendMessage(list, LVM_GETTOPINDEX, 0, 0); i < count; ++i) {
    RECT row{};
    // LVM_GETITEMRECT takes the wanted part of the item from `left` before it writes the rectangle
    // there, so this must be set anew for each row.
    row.left = LVIR_BOUNDS;
    SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&row));
    if (row.top >= client.bottom) break;
    report += "row " + Narrow(OpenDlg::instance->RowText(static_cast<int>(i))) + "|" + Rect(OnScreen(list, row)) + "\n";
  }
  return report;
}

std::string TreeItems(HWND tree) {
  std::string report;
  for (auto item = SendMessage(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0); item;
       item = SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, item)) {
    RECT rect{};
    // TVM_GETITEMRECT expects the item's handle in the first bytes of the RECT it fills. TRUE asks
    // for the text's rectangle alone, and a zero result means the item is out of view, so it is
    // skipped.
    std::memcpy(&rect, &item, sizeof item);
    if (!SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect))) continue;
    WCHAR text[MAX_PATH] = {};
    TVITEM read{TVIF_TEXT | TVIF_HANDLE, reinterpret_cast<HTREEITEM>(item), 0, 0, text, MAX_PATH, 0, 0, 0, 0};
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&read));
    report += "item " + Narrow(text) + "|" + Rect(OnScreen(tree, rect)) + "\n";
  }
  return report;
}

// The type box's dropped list, a window of its own while it is open.
std::string DroppedEntries() {
  std::string report;
  HWND drop = FindWindow(u"ListBox", nullptr);
  if (!drop || !IsWindowVisible(drop)) return report;
  const auto count = SendMessage(drop, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    RECT rect{};
    SendMessage(drop, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect));
    WCHAR text[128] = {};
    // LB_GETTEXT is given no buffer size, so the length is asked first: 127 characters and the
    // closing null just fit in `text`, and longer entries are left out.
    if (SendMessage(drop, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >= 128) continue;
    SendMessage(drop, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    report += "drop " + Narrow(text) + "|" + Rect(OnScreen(drop, rect)) + "\n";
  }
  return report;
}

// Gathers the report as lines that each end in a newline, which Tick needs to split it.
// GetWindowRect already gives screen coordinates, so controls need no mapping. The lookups by
// control id decide which picker's details are added.
std::string Describe(HWND front) {
  WCHAR title[128] = {};
  GetWindowText(front, title, 128);
  std::string report = "front " + Narrow(title) + "\n";
  for (HWND child = GetWindow(front, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT rect{};
    GetWindowRect(child, &rect);
    report += "control " + std::to_string(GetDlgCtrlID(child)) + " " + Rect(rect) + "\n";
  }
  // The folder and the row texts are asked of OpenDlg::instance, so a list without a live instance
  // is not described.
  if (HWND list = GetDlgItem(front, kOpenList); list && OpenDlg::instance) {
    report += "folder " + Narrow(OpenDlg::instance->CurrentFolder()) + "\n";
    WCHAR name[MAX_PATH] = {};
    GetWindowText(GetDlgItem(front, kOpenNameField), name, MAX_PATH);
    report += "name " + Narrow(name) + "\n" + OpenRows(list);
  }
  if (HWND tree = GetDlgItem(front, kFolderTree)) report += TreeItems(tree);
  return report + DroppedEntries();
}

std::string g_last;
int g_sequence = 0;

// Called from the picker's own message loop, on its thread, so it can read the dialog directly. A
// report equal to the last one is not logged again; a state that comes back after a change is,
// under a new number.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  const HWND front = GetActiveWindow();
  if (!front) return;
  const std::string report = Describe(front);
  if (report == g_last) return;
  g_last = report;
  const std::string prefix = "r" + std::to_string(++g_sequence) + " ";
  std::size_t start = 0;
  for (std::size_t end = report.find('\n'); end != std::string::npos; end = report.find('\n', start)) {
    Log(prefix + report.substr(start, end - start));
    start = end + 1;
  }
  // Written last: the tests take a report only once this line is there.
  Log(prefix + "end");
}

int RunFile(const std::string& name, const std::string& flags) {
  WCHAR result[MAX_PATH] = {};
  // The request holds a bare pointer to this string, as it does to `result`, so both must live
  // until BrowseForFile returns.
  const std::u16string remembered = Widen(name);
  BrowseRequest request;
  request.filter = u"Sound Files|*.wav|All Files|*.*";
  request.result = result;
  request.resultSize = MAX_PATH;
  request.rememberedFolder = remembered.c_str();
  request.offerInstalledPrograms = flags.find('p') != std::string::npos;
  request.offerApplets = flags.find('a') != std::string::npos;
  request.acceptFolders = flags.find('f') != std::string::npos;
  request.showThumbnails = flags.find('t') != std::string::npos;
  const bool ok = BrowseForFile(request);
  Log("file end " + std::to_string(ok) + " " + Narrow(result));
  return 0;
}

// Splits at spaces with no quoting, so an argument can't contain a space; runs of spaces give no
// empty words.
std::vector<std::string> Words(LPCWSTR commandLine) {
  std::vector<std::string> words;
  std::string word;
  for (const char16_t c : std::u16string(commandLine ? commandLine : u"")) {
    if (c == u' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c < 0x80 ? static_cast<char>(c) : '?';
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

int ProbeMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  const std::vector<std::string> words = Words(commandLine);
  const auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string(); };
  const std::string mode = word(0);
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  InitCommonControls();
  // Set before a picker opens, since the calls below return only when it closes. With no window
  // given, Tick is called by whatever loop dispatches the thread's messages, here the picker's.
  SetTimer(nullptr, 0, 100, Tick);
  WCHAR buffer[MAX_PATH] = {};
  if (mode == "folder") {
    const bool ok = BrowseForFolder(nullptr, buffer, MAX_PATH);
    Log("folder end " + std::to_string(ok) + " " + Narrow(buffer));
  } else if (mode == "file") {
    return RunFile(word(1), word(2));
  } else if (mode == "favorite") {
    const bool ok = BrowseForFavorite(nullptr, buffer, MAX_PATH);
    Log("favorite end " + std::to_string(ok) + " " + Narrow(buffer));
  } else if (mode == "favorites-folder") {
    Log("favorites " + Narrow(GetSpecialFolder(nullptr, CSIDL_FAVORITES)));
  } else if (mode == "registry") {
    const bool ok = BrowseForRegistryValue(nullptr, buffer, MAX_PATH);
    Log("registry end " + std::to_string(ok) + " " + Narrow(buffer));
  } else {
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
