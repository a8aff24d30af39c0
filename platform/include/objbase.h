// The component object model's calls under the header name the system includes.
#pragma once

#include "ce/com.h"
