/* Ids shared by the test resource script and the tests. */
#define IDD_FORM 100
#define IDD_INNER 101
#define IDC_NAME 1001
#define IDC_NOTES 1002
#define IDC_AGREE 1003
#define IDC_SMALL 1004
#define IDC_LARGE 1005
#define IDC_NESTED 1006
#define IDC_ASK 1007
#define IDC_LABEL 1008
#define IDC_INNER_DONE 1050
#define IDS_HELLO 1
#define IDS_WORLD 2
#define IDS_SEVENTEEN 17
#define IDB_SWATCH 200
#define IDI_APP 201
