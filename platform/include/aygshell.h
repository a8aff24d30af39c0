// The shell's library: menu bars and soft keys, dialog and full-screen calls, gestures.
#pragma once

#include "windows.h"
#include "ce/shell_dialogs.h"
#include "ce/shell_gesture.h"
#include "ce/shell_menubar.h"
#include "ce/shell_folders.h"
#include "ce/shell_sip.h"
#include "ce/shell_notify.h"
#include "ce/contact_chooser.h"
