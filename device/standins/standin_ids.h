// Resource ids of the stand-in program.
#pragma once

#define IDD_STANDIN 101
#define IDM_STANDIN 102
