// The connection manager under the header name the system includes.
#pragma once

#include "ce/connmgr.h"
