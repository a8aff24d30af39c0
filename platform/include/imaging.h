// The imaging factory under the header name the system includes.
#pragma once

#include "ce/imaging.h"
