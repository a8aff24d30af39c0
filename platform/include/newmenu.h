// The shell's New menu extension interface under the header name the system includes.
#pragma once

#include "ce/new_menu.h"
