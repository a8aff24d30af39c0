// ShellExecuteEx: what the file is decides the program that opens it.
#include "ce/shell_execute.h"

#include <optional>

#include "shell/execute/command_line.h"
#include "shell/folders/shortcut_file.h"
#include "windows.h"

namespace ce::shell {
namespace {

constexpr char16_t kFileExplorer[] = u"\\Windows\\fexplore.exe";
constexpr char16_t kControlPanel[] = u"\\Windows\\ctlpnl.exe";
// Callers of ShellExecuteEx take an hInstApp above 32 as success, and 33 is the lowest such value.
constexpr int kSuccess = 33;
// Shortcuts that name shortcuts are followed this deep, no further.
constexpr int kMaxShortcutDepth = 8;

struct Launch {
  std::u16string program;
  std::u16string arguments;
};

// Starts out as a failure, so returning {} reports a file not found. When process is set, closing
// it falls to whoever receives it.
struct Outcome {
  bool started = false;
  int code = SE_ERR_FNF;
  HANDLE process = nullptr;
};

// Holds a key open for reading. A failed open leaves key_ null, and DefaultText then gives
// nullopt, so callers need no separate check.
class RegistryKey {
 public:
  RegistryKey(HKEY parent, const std::u16string& path) {
    if (RegOpenKeyEx(parent, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~RegistryKey() {
    if (key_) RegCloseKey(key_);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  std::optional<std::u16string> DefaultText() const {
    if (!key_) return std::nullopt;
    char16_t buffer[MAX_PATH * 2] = {};
    DWORD type = 0;
    // One character is held back, so the zeroed buffer stays terminated even if the stored text
    // has no terminator. Longer text makes the query fail and counts as no value.
    DWORD bytes = sizeof(buffer) - sizeof(char16_t);
    if (RegQueryValueEx(key_, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
      return std::nullopt;
    }
    return std::u16string(buffer);
  }

 private:
  HKEY key_ = nullptr;
};

// The open command of the document type that the extension names, under HKEY_CLASSES_ROOT.
std::optional<std::u16string> OpenCommandFor(const std::u16string& extension) {
  if (extension.empty()) return std::nullopt;
  const auto type = RegistryKey(HKEY_CLASSES_ROOT, extension).DefaultText();
  if (!type || type->empty()) return std::nullopt;
  // Two lookups: if the default text of ".txt" is "txtfile", the command is read from
  // "txtfile\Shell\Open\Command".
  return RegistryKey(HKEY_CLASSES_ROOT, *type + u"\\Shell\\Open\\Command").DefaultText();
}

// A program named without a folder is looked for in "\Windows".
std::u16string ResolveProgram(const std::u16string& program) {
  if (program.find(u'\\') != std::u16string::npos) return program;
  return u"\\Windows\\" + program;
}

// True for folders as well as files.
bool Exists(const std::u16string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

Outcome Start(const Launch& launch, bool keep_process) {
  Outcome outcome;
  const std::u16string program = ResolveProgram(launch.program);
  // A copy, because CreateProcess takes the command line as a writable buffer.
  std::u16string arguments = launch.arguments;
  PROCESS_INFORMATION info{};
  if (!CreateProcess(program.c_str(), arguments.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                     &info)) {
    // Only a missing folder gets a code of its own; other failures are reported as a file not
    // found.
    outcome.code = GetLastError() == ERROR_PATH_NOT_FOUND ? SE_ERR_PNF : SE_ERR_FNF;
    return outcome;
  }
  CloseHandle(info.hThread);
  if (keep_process) {
    outcome.process = info.hProcess;
  } else {
    CloseHandle(info.hProcess);
  }
  outcome.started = true;
  outcome.code = kSuccess;
  return outcome;
}

std::u16string Joined(std::u16string first, std::u16string_view second) {
  if (!second.empty()) {
    if (!first.empty()) first += u' ';
    first += second;
  }
  return first;
}

// Tries the kinds in a fixed order: shortcut, control panel library, folder, program, then
// document. A shortcut starts over with its target, and its own arguments go ahead of the
// caller's.
Outcome Execute(std::u16string file, std::u16string parameters, bool keep_process, int depth) {
  const std::u16string extension = ExtensionOf(file);
  if (extension == u".lnk") {
    const auto target = ReadShortcut(file.c_str());
    // The depth starts at 0, so eight shortcuts in a row are followed and a ninth fails; this also
    // ends a ring of shortcuts that name each other.
    if (!target || depth >= kMaxShortcutDepth) return {};
    SplitCommand split = SplitProgram(*target);
    return Execute(std::move(split.program), Joined(std::move(split.arguments), parameters), keep_process, depth + 1);
  }
  // "applet.cpl,n" names an applet of a control panel library.
  const size_t comma = file.rfind(u',');
  // For "a.cpl,2" the extension is ".cpl,2", so the part before the comma has to be tested too.
  if (extension == u".cpl" || (comma != std::u16string::npos && ExtensionOf(file.substr(0, comma)) == u".cpl")) {
    const std::u16string library = comma == std::u16string::npos ? file : file.substr(0, comma);
    if (!Exists(ResolveProgram(library))) return {};
    // The file is looked up without the applet number, but the control panel gets the name with
    // it.
    return Start({kControlPanel, file}, keep_process);
  }
  // A program named without a folder and not found as named is looked for in "\Windows".
  if (file.find(u'\\') == std::u16string::npos && !Exists(file) && Exists(ResolveProgram(file)))
    file = ResolveProgram(file);
  const DWORD attributes = GetFileAttributes(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return {};
  }
  // Comes before the ".exe" test, so a folder named "a.exe" is opened as a folder. The quotes keep
  // a path with spaces as one argument.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Start({kFileExplorer, u"\"" + file + u"\""}, keep_process);
  if (extension == u".exe") return Start({file, parameters}, keep_process);
  const auto command = OpenCommandFor(extension);
  if (!command) {
    SetLastError(ERROR_NO_ASSOCIATION);
    Outcome none;
    none.code = SE_ERR_NOASSOC;
    return none;
  }
  // Filled before it is split: "\Windows\v.exe" becomes that program with the quoted document path
  // as its arguments, and the caller's parameters follow.
  SplitCommand split = SplitProgram(FillOpenCommand(*command, file));
  return Start({std::move(split.program), Joined(std::move(split.arguments), parameters)}, keep_process);
}

}  // namespace
}  // namespace ce::shell

extern "C" BOOL ShellExecuteEx(LPSHELLEXECUTEINFO info) {
  // A larger cbSize is accepted, a smaller one is not, since the fields used below might lie
  // outside it. hInstApp isn't written here, as info may be null.
  if (!info || info->cbSize < sizeof(SHELLEXECUTEINFO) || !info->lpFile || !info->lpFile[0]) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A null or empty verb means open, and case doesn't matter.
  if (info->lpVerb && info->lpVerb[0] && _wcsicmp(info->lpVerb, u"open") != 0) {
    SetLastError(ERROR_NO_ASSOCIATION);
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_NOASSOC));
    return FALSE;
  }
  const bool keep = (info->fMask & SEE_MASK_NOCLOSEPROCESS) != 0;
  const ce::shell::Outcome outcome =
      ce::shell::Execute(info->lpFile, info->lpParameters ? info->lpParameters : u"", keep, 0);
  info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(outcome.code));
  // Null unless the caller asked to keep the process and it started; the caller then closes the
  // handle.
  info->hProcess = outcome.process;
  if (!outcome.started && GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_FILE_NOT_FOUND);
  return outcome.started ? TRUE : FALSE;
}
