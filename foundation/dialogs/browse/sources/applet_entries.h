// The "Control Panel" source of the file picker: every applet of the device's "\Windows\*.cpl"
// libraries and every shortcut of the Start Menu's "Settings" folder.
#pragma once

#include <string>
#include <vector>

#include <commctrl.h>
#include <windows.h>

struct AppletEntry {
  // The picker's result: "library,index" for an applet, the shortcut's full path for a setting,
  // the credential library's path for the credential applet.
  std::u16string path;
  int icon = -1;  // in the image list the entries were built with
  std::u16string name;
};

// Loads each library once, copies every icon into `images` at once (so that drawing never loads a
// library) and sorts the entries by name without regard to case.
std::vector<AppletEntry> BuildAppletEntries(HIMAGELIST images);
