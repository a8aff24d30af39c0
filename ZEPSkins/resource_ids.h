/* Resource and command ids of ZEPSkins, shared by its resource script and its code. */
#pragma once

#define IDM_THEME_LIST 102
#define IDM_THEME_NAME 103
#define IDM_BROWSE 109
#define IDD_BROWSE 106
#define IDD_THEME_NAME 108

#define IDC_BROWSE_TYPE 1004
#define IDC_BROWSE_GRID 1005
#define IDC_BROWSE_TREE 1007
#define IDC_THEME_NAME 1008
#define IDC_BROWSE_TYPE_LABEL 1096
#define IDC_THEME_NAME_LABEL 1097

#define ID_EXIT 40001
#define ID_APPLY 40002
#define ID_SET_PORTRAIT 40005
#define ID_SET_LANDSCAPE 40006
#define ID_NEW_THEME 40009
#define ID_DELETE_THEME 40010
#define ID_SAVE 40011
#define ID_CANCEL 40012
#define ID_SCAN 40014
#define ID_UP 40015
