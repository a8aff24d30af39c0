// ShellExecuteEx.
#pragma once

#include "windows.h"
#include "ce/shell_execute.h"
