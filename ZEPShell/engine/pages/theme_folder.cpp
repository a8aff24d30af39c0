/*
 * Finds the folder of the current theme from the display's orientation and the settings, and waits
 * for the storage it lies on. The path is resolved afresh at each call, so a turned display gives
 * another folder.
 */
#include "engine/pages/theme_folder.h"

#include <windows.h>

#include "engine/settings/program_settings.h"
#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"
#include "foundation/files/path_text.h"
#include "foundation/registry/registry.h"
#include "foundation/system/display.h"

std::u16string ResolveThemeFolderPath() {
  const int orientation = GetDisplayOrientation();
  // 1 and 3 are the landscape turns; any other value counts as portrait.
  const std::u16string word = (orientation == 1 || orientation == 3) ? u"Landscape" : u"Portrait";
  std::u16string folder = GetAppFolder() + u"Themes\\Default " + word;
  CRegistry key;
  if (key.Open(kSettingsKey, true)) {
    const std::u16string name = word + u" Theme";
    std::u16string stored;
    if (key.ValueExists(name.c_str()) && key.ReadString(name.c_str(), stored)) folder = stored;
  }
  return AddBackslash(folder);
}

std::u16string ThemeStorageRoot(const std::u16string& folder) {
  if (folder.empty()) return {};
  // The search starts behind the leading backslash: in "\Storage Card\Themes\" it finds 13, and 12
  // characters are taken. With no second backslash the rest is taken whole.
  const std::size_t next = folder.find(u'\\', 1);
  return u"\\" + folder.substr(1, next == std::u16string::npos ? std::u16string::npos : next - 1);
}

void WaitForThemeStorage(const std::u16string& folder, const std::function<void(unsigned ms)>& sleep) {
  if (folder.empty()) return;
  const std::u16string root = ThemeStorageRoot(folder);
  // The root is looked for before each sleep, so a folder already there costs no wait. Giving up
  // is not reported.
  for (int tries = 0; tries < kStorageWaitTries && !DirectoryExists(root); ++tries) {
    if (sleep) {
      sleep(kStorageWaitMs);
    } else {
      Sleep(kStorageWaitMs);
    }
  }
}
