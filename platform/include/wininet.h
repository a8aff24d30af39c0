// The internet calls under the header name the system includes.
#pragma once

#include "ce/wininet.h"
