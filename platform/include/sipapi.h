// The input panel.
#pragma once

#include "windows.h"
#include "ce/shell_sip.h"
