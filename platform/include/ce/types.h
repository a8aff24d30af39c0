// Base types of the device API. The device was 32-bit: LONG and DWORD stay 32 bits, slots that
// hold pointers are LONG_PTR, and window handles are 32-bit device-wide ids carried in a pointer.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using BOOLEAN = BYTE;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT = int;
using UINT = unsigned int;
using CHAR = char;
using UCHAR = unsigned char;
using WCHAR = char16_t;
using TCHAR = WCHAR;
using FLOAT = float;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORD64 = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = ULONG_PTR;
using SIZE_T = std::size_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = LONG;
using ATOM = WORD;
using COLORREF = DWORD;
using LCID = DWORD;
using LANGID = WORD;
using CALID = DWORD;

// The language is neutral (low ten bits zero) and the sublanguage starts at bit 10: 2 << 10 for
// the system default, 1 << 10 for the user default.
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

using VOID = void;
using PVOID = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using PBYTE = BYTE*;
using LPDWORD = DWORD*;
using PDWORD = DWORD*;
using LPLONG = LONG*;
using PLONG = LONG*;
using LPWORD = WORD*;
using LPBOOL = BOOL*;
using LPINT = int*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using PWSTR = WCHAR*;
using PCWSTR = const WCHAR*;
using LPTSTR = LPWSTR;
using LPCTSTR = LPCWSTR;

// BOOL is a plain int and a call may report success with another non-zero value, so test against
// FALSE and not for equality with TRUE.
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Handles are opaque pointers of distinct types, as on the device.
struct HANDLE__;
using HANDLE = void*;
using PHANDLE = HANDLE*;
using LPHANDLE = HANDLE*;
// Gives each handle its own struct, so the compiler rejects an HDC where an HWND is expected,
// while either still converts to HANDLE, a void*. The last semicolon comes from the place of use.
#define CE_DECLARE_HANDLE(name) \
  struct name##__ { int unused; }; \
  using name = name##__*
CE_DECLARE_HANDLE(HWND);
CE_DECLARE_HANDLE(HINSTANCE);
CE_DECLARE_HANDLE(HKEY);
CE_DECLARE_HANDLE(HDC);
CE_DECLARE_HANDLE(HBITMAP);
CE_DECLARE_HANDLE(HBRUSH);
CE_DECLARE_HANDLE(HPEN);
CE_DECLARE_HANDLE(HFONT);
CE_DECLARE_HANDLE(HRGN);
CE_DECLARE_HANDLE(HICON);
CE_DECLARE_HANDLE(HMENU);
CE_DECLARE_HANDLE(HPALETTE);
CE_DECLARE_HANDLE(HRSRC);
// Declares a pointer type named HGLOBAL__; HGLOBAL itself is the untyped HANDLE alias below.
CE_DECLARE_HANDLE(HGLOBAL__);
CE_DECLARE_HANDLE(HHOOK);
CE_DECLARE_HANDLE(HIMAGELIST);
CE_DECLARE_HANDLE(HTREEITEM);
CE_DECLARE_HANDLE(HDWP);
CE_DECLARE_HANDLE(HREGNOTIFY);
CE_DECLARE_HANDLE(HSNAPSHOT__);
#undef CE_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HCURSOR = HICON;
using HGDIOBJ = void*;
using HLOCAL = HANDLE;
using HGLOBAL = HANDLE;
using PHKEY = HKEY*;
using REGSAM = DWORD;

// Not constexpr, because reinterpret_cast is not allowed in a constant expression. It differs from
// NULL, so a null test does not catch a call that fails with this value.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

// Counts the terminator, which leaves 259 characters for the path itself.
inline constexpr UINT MAX_PATH = 260;
inline constexpr DWORD INFINITE = 0xFFFFFFFF;

struct POINT { LONG x; LONG y; };
using LPPOINT = POINT*;
using PPOINT = POINT*;
struct SIZE { LONG cx; LONG cy; };
using LPSIZE = SIZE*;
// right and bottom lie just outside the rectangle: left 10 and right 30 make a width of 20,
// covering columns 10 to 29.
struct RECT { LONG left; LONG top; LONG right; LONG bottom; };
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using PRECT = RECT*;
struct POINTS { SHORT x; SHORT y; };

// Months run from 1 to 12 and wDayOfWeek from 0, Sunday, to 6.
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;
using PSYSTEMTIME = SYSTEMTIME*;

// 100-ns intervals since 1 January 1601 (UTC unless a call says local).
struct FILETIME { DWORD dwLowDateTime; DWORD dwHighDateTime; };
using LPFILETIME = FILETIME*;
using PFILETIME = FILETIME*;

// LowPart comes first, which matches QuadPart on a little-endian host: HighPart 1 and LowPart 0
// read as 4294967296.
union LARGE_INTEGER {
  struct { DWORD LowPart; LONG HighPart; };
  LONGLONG QuadPart;
};
// Carries a FILETIME for arithmetic. Copy the two halves across instead of casting the pointer,
// since FILETIME is aligned to 4 bytes and QuadPart may need 8.
union ULARGE_INTEGER {
  struct { DWORD LowPart; DWORD HighPart; };
  ULONGLONG QuadPart;
};
using PLARGE_INTEGER = LARGE_INTEGER*;
using PULARGE_INTEGER = ULARGE_INTEGER*;

struct SECURITY_ATTRIBUTES { DWORD nLength; LPVOID lpSecurityDescriptor; BOOL bInheritHandle; };
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// The members add up to 16 bytes with no padding, so two GUIDs can be compared as raw memory.
struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

// The result is unsigned: a packed coordinate of -1 comes back as 65535 until it is cast to SHORT.
inline constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
inline constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
inline constexpr BYTE LOBYTE(DWORD_PTR v) { return static_cast<BYTE>(v & 0xFF); }
inline constexpr BYTE HIBYTE(DWORD_PTR v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// The high word is widened before the shift; as a promoted int, 0x8000 << 16 would not fit. Low
// 0x1234 and high 0x8000 give 0x80001234.
inline constexpr DWORD MAKELONG(WORD low, WORD high) { return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16); }
inline constexpr WORD MAKEWORD(BYTE low, BYTE high) { return static_cast<WORD>(low | (high << 8)); }
inline constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return MAKELONG(low, high); }
// MAKELONG is unsigned, so where LPARAM has 64 bits the upper half is zero: a high word of 0xFFFF
// gives 0xFFFF0000 and not a negative number.
inline constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return static_cast<LPARAM>(MAKELONG(low, high)); }
inline constexpr LRESULT MAKELRESULT(WORD low, WORD high) { return static_cast<LRESULT>(MAKELONG(low, high)); }

// Wide literals are UTF-16 (u"..."): the host's wchar_t is 32 bits, so L"..." is not a WCHAR string.
#define TEXT(quote) u##quote
// Pasting stops the argument from being expanded first, so it must be a literal and not a macro
// that stands for one.
#define _T(quote) u##quote

#define WINAPI
#define CALLBACK
#define APIENTRY
