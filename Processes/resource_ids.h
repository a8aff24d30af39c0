/* Resource and command ids of Processes, shared by its resource script and its code. */
#pragma once

#define IDD_PROCESSES 102
#define IDM_PROCESSES 105
#define IDC_PROCESS_LIST 1000

#define ID_END_TASK 40010
#define ID_EXIT 40011
#define ID_DEFRAGMENT 40014
#define ID_REFRESH 40016
