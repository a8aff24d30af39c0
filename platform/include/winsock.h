// The socket layer's start-up and host name lookup under the header name the system includes.
#pragma once

#include "ce/winsock.h"
