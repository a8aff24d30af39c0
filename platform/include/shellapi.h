// ShellExecuteEx and SHGetFileInfo.
#pragma once

#include "windows.h"
#include "ce/shell_execute.h"
#include "ce/shell_fileinfo.h"
