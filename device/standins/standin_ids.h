// Resource ids of the stand-in program.
#pragma once

#define IDD_STANDIN 101
// The soft keys: "OK" alone; an appointment's and a task's view with their "Menu"; an editor's.
#define IDM_STANDIN 102
#define IDM_APPOINTMENT 103
#define IDM_TASK 104
#define IDM_EDITOR 105

// The commands of the views' "Menu".
#define IDC_DELETE 201
#define IDC_MARK_COMPLETE 202
