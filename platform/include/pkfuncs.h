// The kernel functions header as the system includes it.
#pragma once

#include "ce/kernel_io.h"
