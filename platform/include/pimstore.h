// Pocket Outlook's object model: the application object (CoCreateInstance of
// CLSID_Application), its folders, item collections with restrictions, and the appointment, task
// and contact items kept in the device's PIM store. Items come back as IDispatch* and are queried
// for their kind's interface. Every object may be used from any thread of its process.
#pragma once

#include "ce/com.h"
#include "ce/pim_ids.h"
#include "ce/stream.h"
#include "ce/time.h"

inline constexpr WORD CEVT_UI4 = 19;
inline constexpr WORD CEVT_LPWSTR = 31;
inline constexpr WORD CEVT_STREAM = 100;
inline constexpr WORD TypeFromPropID(CEPROPID id) { return static_cast<WORD>(id & 0xFFFF); }

// The folder's notification modes (a CEVT_UI4 value): what the logged-on window hears of.
inline constexpr CEPROPID PIMPR_FOLDERNOTIFICATIONS = 0x10010013;
inline constexpr ULONG PIMFOLDERNOTIFICATION_LOCAL = 1;   // changes made by this process
inline constexpr ULONG PIMFOLDERNOTIFICATION_REMOTE = 2;  // changes made by any other process
inline constexpr ULONG PIMFOLDERNOTIFICATION_ALL = 3;
// A contact's picture, opened as a stream.
inline constexpr CEPROPID PIMPR_PICTURE = 0x00FF0064;
// A contact's telephone numbers (CEVT_LPWSTR); PIMPR_ALL_PHONE stands for every one of them.
inline constexpr CEPROPID PIMPR_MOBILE_TELEPHONE_NUMBER = 0x3A1C001F;
inline constexpr CEPROPID PIMPR_BUSINESS_TELEPHONE_NUMBER = 0x3A08001F;
inline constexpr CEPROPID PIMPR_HOME_TELEPHONE_NUMBER = 0x3A09001F;
inline constexpr CEPROPID PIMPR_ALL_PHONE = 0x1806001F;

// Posted to the logged-on window; wParam is the item's OID, lParam its folder.
inline constexpr UINT PIM_ITEM_CREATED_LOCAL = 0x8100;
inline constexpr UINT PIM_ITEM_DELETED_LOCAL = 0x8101;
inline constexpr UINT PIM_ITEM_CHANGED_LOCAL = 0x8102;
inline constexpr UINT PIM_ITEM_CREATED_REMOTE = 0x8105;
inline constexpr UINT PIM_ITEM_DELETED_REMOTE = 0x8106;
inline constexpr UINT PIM_ITEM_CHANGED_REMOTE = 0x8107;

struct CEBLOB {
  DWORD dwCount;
  LPBYTE lpb;
};

union CEVALUNION {
  short iVal;
  USHORT uiVal;
  LONG lVal;
  ULONG ulVal;
  FILETIME filetime;
  LPWSTR lpwstr;
  CEBLOB blob;
  BOOL boolVal;
  double dblVal;
};

struct CEPROPVAL {
  CEPROPID propid;
  WORD wLenData;
  WORD wFlags;
  CEVALUNION val;
};

enum OlDefaultFolders : int {
  olFolderCalendar = 9,
  olFolderContacts = 10,
  olFolderTasks = 13,
};

enum OlItemType : int {
  olAppointmentItem = 1,
  olContactItem = 2,
  olTaskItem = 3,
};

enum OlImportance : int {
  olImportanceLow = 0,
  olImportanceNormal = 1,
  olImportanceHigh = 2,
};

// {05058F23-20BE-11D2-8F18-0000F87A4335}
inline constexpr CLSID CLSID_Application = {
    0x05058F23, 0x20BE, 0x11D2, {0x8F, 0x18, 0x00, 0x00, 0xF8, 0x7A, 0x43, 0x35}};
// {AF7D0DC7-3D35-424B-AA60-27A38B8B629E}
inline constexpr IID IID_IPOutlookApp2 = {
    0xAF7D0DC7, 0x3D35, 0x424B, {0xAA, 0x60, 0x27, 0xA3, 0x8B, 0x8B, 0x62, 0x9E}};
// {FB8998D0-38F0-4D12-AC56-4EC8FCE9F3D5}
inline constexpr IID IID_IItem = {
    0xFB8998D0, 0x38F0, 0x4D12, {0xAC, 0x56, 0x4E, 0xC8, 0xFC, 0xE9, 0xF3, 0xD5}};
// The platform's own ids of the interfaces reached through QueryInterface.
// {2D7C5E10-6B1A-4C44-9A3E-5F0B1C7D8E01}
inline constexpr IID IID_IFolder = {
    0x2D7C5E10, 0x6B1A, 0x4C44, {0x9A, 0x3E, 0x5F, 0x0B, 0x1C, 0x7D, 0x8E, 0x01}};
// {2D7C5E10-6B1A-4C44-9A3E-5F0B1C7D8E02}
inline constexpr IID IID_IPOutlookItemCollection = {
    0x2D7C5E10, 0x6B1A, 0x4C44, {0x9A, 0x3E, 0x5F, 0x0B, 0x1C, 0x7D, 0x8E, 0x02}};
// {2D7C5E10-6B1A-4C44-9A3E-5F0B1C7D8E03}
inline constexpr IID IID_IAppointment = {
    0x2D7C5E10, 0x6B1A, 0x4C44, {0x9A, 0x3E, 0x5F, 0x0B, 0x1C, 0x7D, 0x8E, 0x03}};
// {2D7C5E10-6B1A-4C44-9A3E-5F0B1C7D8E04}
inline constexpr IID IID_ITask = {
    0x2D7C5E10, 0x6B1A, 0x4C44, {0x9A, 0x3E, 0x5F, 0x0B, 0x1C, 0x7D, 0x8E, 0x04}};
// {2D7C5E10-6B1A-4C44-9A3E-5F0B1C7D8E05}
inline constexpr IID IID_IContact = {
    0x2D7C5E10, 0x6B1A, 0x4C44, {0x9A, 0x3E, 0x5F, 0x0B, 0x1C, 0x7D, 0x8E, 0x05}};

// An item's or a folder's properties by id.
struct IItem : IDispatch {
  // Sets `count` properties. A folder takes PIMPR_FOLDERNOTIFICATIONS; any other id is refused
  // (E_INVALIDARG).
  virtual HRESULT SetProps(ULONG flags, WORD count, CEPROPVAL* values) = 0;
  // Opens a stream property for reading (mode GENERIC_READ): a contact's PIMPR_PICTURE. Fails when
  // the item has none.
  virtual HRESULT OpenProperty(CEPROPID id, DWORD mode, IStream** stream) = 0;

 protected:
  ~IItem() = default;
};

struct IPOutlookItemCollection : IDispatch {
  // Whether a restriction lists each occurrence of a recurring appointment as an item of its own
  // (its own Start and End, the series' OID), or the series once.
  virtual HRESULT get_IncludeRecurrences(VARIANT_BOOL* include) = 0;
  virtual HRESULT put_IncludeRecurrences(VARIANT_BOOL include) = 0;
  // The first item that satisfies the restriction ("[Start] <= \"12/17/2026\" and [AllDayEvent]
  // = True"); S_FALSE and null when none does; E_INVALIDARG for text it cannot read.
  virtual HRESULT Find(BSTR restriction, IDispatch** item) = 0;
  // The next item of the last Find; S_FALSE and null after the last.
  virtual HRESULT FindNext(IDispatch** item) = 0;

 protected:
  ~IPOutlookItemCollection() = default;
};

struct IFolder : IDispatch {
  virtual HRESULT get_Items(IPOutlookItemCollection** items) = 0;
  virtual HRESULT get_DefaultItemType(int* type) = 0;

 protected:
  ~IFolder() = default;
};

// Item fields are the item's own copy: put_ changes it, Save writes it to the store (and gives a
// new item its OID), Delete removes it from the store. Display starts the kind's program
// ("\Windows\calendar.exe", "tasks.exe", "addrbook.exe") on the stored item, or, for an
// appointment or task never saved, on a new one with its preset times; S_OK once the program has
// started, E_FAIL when it cannot start (or for a contact never saved).
struct IAppointment : IDispatch {
  virtual HRESULT get_Subject(BSTR* subject) = 0;
  virtual HRESULT put_Subject(BSTR subject) = 0;
  virtual HRESULT get_Location(BSTR* location) = 0;
  virtual HRESULT put_Location(BSTR location) = 0;
  virtual HRESULT get_AllDayEvent(VARIANT_BOOL* all_day) = 0;
  virtual HRESULT put_AllDayEvent(VARIANT_BOOL all_day) = 0;
  virtual HRESULT get_Start(DATE* start) = 0;
  virtual HRESULT put_Start(DATE start) = 0;
  virtual HRESULT get_End(DATE* end) = 0;
  virtual HRESULT put_End(DATE end) = 0;
  virtual HRESULT get_IsRecurring(VARIANT_BOOL* recurring) = 0;
  virtual HRESULT get_Oid(LONG* oid) = 0;
  virtual HRESULT Save() = 0;
  virtual HRESULT Delete() = 0;
  virtual HRESULT Display() = 0;

 protected:
  ~IAppointment() = default;
};

struct ITask : IDispatch {
  virtual HRESULT get_Subject(BSTR* subject) = 0;
  virtual HRESULT put_Subject(BSTR subject) = 0;
  // A task without the date fails to read it; putting 0 takes the date away.
  virtual HRESULT get_StartDate(DATE* start) = 0;
  virtual HRESULT put_StartDate(DATE start) = 0;
  virtual HRESULT get_DueDate(DATE* due) = 0;
  virtual HRESULT put_DueDate(DATE due) = 0;
  virtual HRESULT get_Complete(VARIANT_BOOL* complete) = 0;
  virtual HRESULT put_Complete(VARIANT_BOOL complete) = 0;
  virtual HRESULT get_Importance(LONG* importance) = 0;  // OlImportance
  virtual HRESULT put_Importance(LONG importance) = 0;
  virtual HRESULT get_Oid(LONG* oid) = 0;
  virtual HRESULT Save() = 0;
  virtual HRESULT Delete() = 0;
  virtual HRESULT Display() = 0;

 protected:
  ~ITask() = default;
};

struct IContact : IDispatch {
  // The name the contact is filed and shown under.
  virtual HRESULT get_FileAs(BSTR* name) = 0;
  virtual HRESULT put_FileAs(BSTR name) = 0;
  virtual HRESULT get_FirstName(BSTR* name) = 0;
  virtual HRESULT put_FirstName(BSTR name) = 0;
  virtual HRESULT get_LastName(BSTR* name) = 0;
  virtual HRESULT put_LastName(BSTR name) = 0;
  virtual HRESULT get_MobileTelephoneNumber(BSTR* number) = 0;
  virtual HRESULT put_MobileTelephoneNumber(BSTR number) = 0;
  virtual HRESULT get_BusinessTelephoneNumber(BSTR* number) = 0;
  virtual HRESULT put_BusinessTelephoneNumber(BSTR number) = 0;
  virtual HRESULT get_HomeTelephoneNumber(BSTR* number) = 0;
  virtual HRESULT put_HomeTelephoneNumber(BSTR number) = 0;
  virtual HRESULT get_Oid(LONG* oid) = 0;
  virtual HRESULT Save() = 0;
  virtual HRESULT Delete() = 0;
  virtual HRESULT Display() = 0;

 protected:
  ~IContact() = default;
};

struct IPOutlookApp2 : IDispatch {
  // Opens the device's PIM store; fails when it cannot be opened or is not a PIM store. `window`
  // (an HWND, or 0) receives the session's item notifications.
  virtual HRESULT Logon(LONG_PTR window) = 0;
  virtual HRESULT Logoff() = 0;
  virtual HRESULT GetDefaultFolder(int folder, IFolder** result) = 0;  // OlDefaultFolders
  // A new, unsaved item of the kind (OlItemType), OID 0 until its first Save.
  virtual HRESULT CreateItem(int type, IDispatch** item) = 0;
  virtual HRESULT GetItemFromOid(LONG oid, IDispatch** item) = 0;
  // The same item through its properties.
  virtual HRESULT GetItemFromOidEx(CEOID oid, DWORD flags, IItem** item) = 0;
  virtual HRESULT SystemTimeToVariantDate(SYSTEMTIME* time, DATE* date) = 0;
  virtual HRESULT VariantTimeToSystemTime(DATE date, SYSTEMTIME* time) = 0;

 protected:
  ~IPOutlookApp2() = default;
};
