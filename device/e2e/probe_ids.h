/* Ids and item rectangles (dialog units: x, y, width, height) shared by the dialog probe's
   resource script and its code, so the probe can tell where the template puts each control. */
#define IDD_FORM 100
#define IDD_INNER 101
#define IDD_CONTROLS 102
#define IDD_VIEWS 103
#define IDM_POPUP 110

#define IDC_LABEL 1001
#define IDC_NAME 1002
#define IDC_AGREE 1003
#define IDC_SMALL 1004
#define IDC_LARGE 1005
#define IDC_NESTED 1006
#define IDC_ASK 1007
#define IDC_INNER_DONE 1050

#define IDC_LIST 1101
#define IDC_LONGLIST 1102
#define IDC_PICK 1103
#define IDC_FONT 1104
#define IDC_SLIDER 1105
#define IDC_MENU 1106

#define IDC_REPORT 1201
#define IDC_DATA 1202
#define IDC_DRAWN 1203
#define IDC_TREE 1204

#define IDM_OPEN 301
#define IDM_CLOSE 302
#define IDM_ALPHA 311
#define IDM_BETA 312

#define R_LABEL 4, 6, 30, 10
#define R_NAME 36, 4, 110, 14
#define R_AGREE 4, 24, 80, 12
#define R_SMALL 4, 40, 60, 12
#define R_LARGE 70, 40, 60, 12
#define R_NESTED 4, 58, 50, 14
#define R_ASK 60, 58, 50, 14
#define R_FORM_OK 4, 80, 50, 14
#define R_FORM_CANCEL 60, 80, 50, 14
#define R_INNER_DONE 10, 10, 60, 14

#define R_LIST 4, 4, 60, 40
#define R_LONGLIST 4, 48, 60, 50
#define R_PICK 70, 4, 76, 60
#define R_FONT 70, 24, 76, 60
#define R_SLIDER 70, 48, 76, 16
#define R_MENU 70, 70, 50, 14
#define R_CONTROLS_OK 70, 86, 50, 14
