/* Resource and command ids of Tasks, shared by its resource script and its code. */
#pragma once

/* The soft-key menus: without and with the maker's task bar program. */
#define IDM_TASKS 102
#define IDM_TASKS_WITH_BAR 103

#define ID_CLOSE_ALL 40001
#define ID_CLOSE_ALL_BUT_BACKGROUND 40002
#define ID_EXIT 40003
#define ID_ACTIVATE 40004
#define ID_CLOSE 40007
#define ID_BAR_SETTINGS 40009
#define ID_BAR_EXIT 40010

/* The hold menu of an entry. */
#define ID_HOLD_CLOSE 1
#define ID_HOLD_CLOSE_ALL_BUT_THIS 2
#define ID_HOLD_HIDE 3
