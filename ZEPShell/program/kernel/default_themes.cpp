/*
 * Looks for the two default theme folders at each start and has an external program import what is
 * missing. The screen size is first mapped to a theme file size, from which up to two jobs are
 * made; each job is run in turn, with a text on the screen and a bounded wait, and its folder is
 * written to the settings. Only when no import has outlived its wait are the theme files deleted,
 * so the jobs must come before the clean-up.
 */
#include "program/kernel/default_themes.h"

#include <algorithm>
#include <string_view>

#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

#include "engine/settings/program_settings.h"
#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"
#include "foundation/files/path_text.h"
#include "foundation/fonts/font.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/registry/registry.h"
#include "foundation/system/display.h"

namespace {

inline constexpr const char16_t* kSkinsProgram = u"ZEPSkins.exe";
inline constexpr const char16_t* kInstallingText = u"Installing default theme";

// Lets UniqueHandle close a process handle; null is the empty value, as ShellExecuteEx reports no
// process with null.
struct ProcessTraits {
  using Handle = HANDLE;
  static HANDLE Invalid() { return nullptr; }
  static void Close(HANDLE process) { CloseHandle(process); }
};

enum class ImportResult { kNotStarted, kFinished, kStillRunning };

// Starts ZEPSkins silently and waits for it within the bound.
ImportResult RunImport(const std::u16string& programFolder, const DefaultThemeJob& job,
                       std::chrono::milliseconds bound) {
  const std::u16string program = programFolder + kSkinsProgram;
  // ZEPSkins splits its line at the two switches itself: no quotes, no blanks between.
  const std::u16string arguments = u"/I" + job.themeFile + u"/D" + job.folder;
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  // Without this flag hProcess is not filled in and there is nothing to wait for. With it the
  // caller must close the handle, which UniqueHandle does below.
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpFile = program.c_str();
  info.lpParameters = arguments.c_str();
  info.nShow = SW_SHOW;
  if (!ShellExecuteEx(&info) || !info.hProcess) return ImportResult::kNotStarted;
  const foundation::UniqueHandle<ProcessTraits> process(info.hProcess);
  // Anything but a signalled process, a failed wait included, counts as still running, so in doubt
  // the theme files are kept.
  const DWORD wait = WaitForSingleObject(process.get(), static_cast<DWORD>(bound.count()));
  return wait == WAIT_OBJECT_0 ? ImportResult::kFinished : ImportResult::kStillRunning;
}

// Paints straight onto the screen. If the device context or font cannot be had, the text is
// skipped and the import goes on.
void ShowInstallingText(int width, int height) {
  foundation::ScreenDC screen;
  if (!screen.get()) return;
  Font font;
  if (!font.Create(u"Tahoma", 9, kFontBold | kFontOutline, 1, screen.get())) return;
  font.textColor = 0x00FFFFFF;
  font.shadowColor = 0x00000000;
  RECT whole{0, 0, width, height};
  font.DrawText(screen.get(), kInstallingText, whole, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
}

// For n of zero or more: 480 puts 0, then 8, then 4 in front. The do loop runs at least once, so 0
// gives "0".
std::u16string Decimal(int n) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n > 0);
  return digits;
}

std::u16string ThemeFileName(const std::u16string& programFolder, int first, int second) {
  return programFolder + u"Default" + Decimal(first) + u"x" + Decimal(second) + u".zepskin";
}

// The folder's existence is the only record that a theme was installed; deleting the folder makes
// the job due again, provided its theme file is still there.
std::optional<DefaultThemeJob> JobFor(const std::u16string& programFolder, const char16_t* folderName,
                                      const char16_t* settingName, int first, int second) {
  std::u16string folder = programFolder + u"Themes\\" + folderName;
  if (DirectoryExists(folder)) return std::nullopt;
  return DefaultThemeJob{ThemeFileName(programFolder, first, second), std::move(folder), settingName};
}

// Installs one theme; false when an import still runs past the bound.
bool Install(const std::u16string& programFolder, const DefaultThemeJob& job, int screenWidth, int screenHeight,
             std::chrono::milliseconds bound) {
  if (!FileExists(job.themeFile)) return true;
  ShowInstallingText(screenWidth, screenHeight);
  const ImportResult result = RunImport(programFolder, job, bound);
  CRegistry settings;
  if (settings.Open(kSettingsKey, true)) settings.WriteString(job.settingName, job.folder);
  return result != ImportResult::kStillRunning;
}

}  // namespace

// At most one side changes, as the first matching test ends the chain. A 480x800 screen gives
// 480x640 and an 800x480 screen 640x480; 240x400 gives 240x320. Other sizes pass unchanged.
ThemeSize ThemeFileSize(int width, int height) {
  if (width >= 800) {
    width = 640;
  } else if (width == 400) {
    width = 320;
  } else if (height >= 800) {
    height = 640;
  } else if (height == 400) {
    height = 320;
  }
  return {width, height};
}

// Sorting the sides makes the name independent of how the screen is turned: 640x480 and 480x640
// both give "Default480x640.zepskin".
std::optional<DefaultThemeJob> PortraitJob(const std::u16string& programFolder, ThemeSize size) {
  return JobFor(programFolder, u"Default Portrait", u"Portrait Theme", std::min(size.width, size.height),
                std::max(size.width, size.height));
}

std::optional<DefaultThemeJob> LandscapeJob(const std::u16string& programFolder, ThemeSize size) {
  // With equal sides both jobs would name the same theme file, so the portrait job alone remains.
  if (size.width == size.height) return std::nullopt;
  return JobFor(programFolder, u"Default Landscape", u"Landscape Theme", std::max(size.width, size.height),
                std::min(size.width, size.height));
}

void InstallDefaultThemesIn(const std::u16string& programFolder, int screenWidth, int screenHeight,
                            std::chrono::milliseconds importBound) {
  const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const std::u16string windows = AddBackslash(GetSpecialFolder(nullptr, CSIDL_WINDOWS));
  // A library set aside by an update goes once its replacement is in place; without one, the old
  // library is all the device has.
  if (windows.size() > 1) {
    for (const char16_t* name : {u"ZEPSrv", u"ZEPAudio"}) {
      const std::u16string library = windows + name;
      if (FileExists(library + u".dll")) DeleteFile((library + u".old.dll").c_str());
    }
  }
  // Both jobs use this one size, taken from the unrotated arguments, while the text is centred in
  // the real screen size.
  const ThemeSize size = ThemeFileSize(screenWidth, screenHeight);
  bool importsDone = true;
  if (const auto job = PortraitJob(programFolder, size))
    importsDone = Install(programFolder, *job, screenWidth, screenHeight, importBound) && importsDone;
  // Install stands left of && so that this import runs even when the portrait one has already
  // timed out; the other order would skip it.
  if (const auto job = LandscapeJob(programFolder, size))
    importsDone = Install(programFolder, *job, screenWidth, screenHeight, importBound) && importsDone;
  // An import that outlived its bound still reads its file: the files go at a later start.
  if (importsDone) DeleteFilesMatching(programFolder + u"*.zepskin");
  SetCursor(previous);
}

void InstallDefaultThemes() { InstallDefaultThemesIn(GetAppFolder(), GetScreenWidth(), GetScreenHeight()); }
