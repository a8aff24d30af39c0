// Special folders and shortcuts.
#pragma once

#include "windows.h"
#include "ce/shell_folders.h"
