/*
 * Numbers the menu bar tests use for dialog, field, menu and commands.
 */
#pragma once

#define IDD_FORM 100
#define IDC_FIELD 1001
#define IDM_SOFTKEYS 200
#define IDM_DONE 40001
#define IDM_FIRST 40010
#define IDM_SECOND 40011
