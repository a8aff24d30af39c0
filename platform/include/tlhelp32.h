// The toolhelp calls under the header name the system includes.
#pragma once

#include "ce/toolhelp.h"
