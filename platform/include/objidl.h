// Streams under the header name the system includes.
#pragma once

#include "ce/stream.h"
