// The phone library, "phone.dll": programs load it by name and take PhoneMakeCall by its ordinal
// (kPhoneMakeCallOrdinal). The call log calls read the phone's history of calls.
#pragma once

#include "ce/types.h"

inline constexpr WORD kPhoneMakeCallOrdinal = 5;

// PHONEMAKECALLINFO.dwFlags
inline constexpr DWORD PMCF_DEFAULT = 0x00000001;
inline constexpr DWORD PMCF_PROMPTBEFORECALLING = 0x00000002;

struct PHONEMAKECALLINFO {
  DWORD cbSize;
  DWORD dwFlags;
  LPCWSTR pszDestAddress;
  LPCWSTR pszAppName;
  LPCWSTR pszCalledParty;
  LPCWSTR pszComment;
};
using PPHONEMAKECALLINFO = PHONEMAKECALLINFO*;

// How a logged call went.
enum IOM : DWORD { IOM_MISSED = 0, IOM_INCOMING = 1, IOM_OUTGOING = 2 };

// One call of the log. The strings belong to the open log and stay valid until the next
// PhoneGetCallLogEntry on it or its PhoneCloseCallLog.
struct CALLLOGENTRY {
  DWORD cbSize;
  FILETIME ftStartTime;
  FILETIME ftEndTime;
  IOM iom;
  BOOL fOutgoing;
  BOOL fConnected;
  BOOL fEnded;
  BOOL fRoam;
  LPWSTR pszNumber;
  LPWSTR pszName;
  LPWSTR pszNameType;
  LPWSTR pszNote;
};
using PCALLLOGENTRY = CALLLOGENTRY*;

enum CALLLOGSEEK : DWORD { CALLLOGSEEK_BEGINNING = 2, CALLLOGSEEK_END = 4 };

using PFN_PHONEMAKECALL = LONG (*)(PHONEMAKECALLINFO*);

extern "C" {
// Dials: the call screen comes up. 0 on success, else an error code (ERROR_INVALID_PARAMETER
// for a bad record, ERROR_BUSY while a call is up).
LONG PhoneMakeCall(PHONEMAKECALLINFO* info);

// The log lists the newest call first. S_OK, or an HRESULT from the error; the end of the log
// is S_FALSE from PhoneGetCallLogEntry.
HRESULT PhoneOpenCallLog(HANDLE* log);
HRESULT PhoneCloseCallLog(HANDLE log);
HRESULT PhoneGetCallLogEntry(HANDLE log, PCALLLOGENTRY entry);
// Moves to the `offset`-th entry from the beginning or before the end; the new position in
// `position` (from the beginning).
HRESULT PhoneSeekCallLog(HANDLE log, CALLLOGSEEK seek, DWORD offset, LPDWORD position);
}
