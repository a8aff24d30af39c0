#include "engine/settings/low_memory_prompt.h"

// The platform's message box has not landed yet: the prompt answers No, which is what a device
// without the question records.
bool ShowLowMemoryPrompt() { return false; }
