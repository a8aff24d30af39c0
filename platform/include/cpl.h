// The control-panel applet interface under the header name the system includes.
#pragma once

#include "ce/control_panel.h"
