#include "engine/settings/low_memory_prompt.h"

#include <windows.h>

bool ShowLowMemoryPrompt() {
  return MessageBox(GetDesktopWindow(), kLowMemoryText, kLowMemoryCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
