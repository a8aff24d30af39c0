// The phone library's header under its platform name.
#pragma once

#include "ce/phone.h"
