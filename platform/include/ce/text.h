// Text: code pages (CP_ACP is Windows-1252), the wide formatting family and the wide string
// functions over WCHAR. Names that the C library already uses for wchar_t (wcslen, towlower,
// swprintf, ...) are C++ overloads taking char16_t; the platform's own names are extern "C".
#pragma once

#include <cstdarg>
#include <cstddef>
// The C library's wide functions are declared first, so that namespace std takes in only them
// and not these overloads (std::wcstod must stay one function for <string>).
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "ce/types.h"

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_OEMCP = 1;
inline constexpr UINT CP_THREAD_ACP = 3;
inline constexpr UINT CP_UTF8 = 65001;

inline constexpr DWORD MB_PRECOMPOSED = 0x00000001;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;
inline constexpr DWORD WC_COMPOSITECHECK = 0x00000200;
inline constexpr DWORD WC_DEFAULTCHAR = 0x00000040;
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;
inline constexpr DWORD WC_ERR_INVALID_CHARS = 0x00000080;

inline constexpr DWORD NORM_IGNORECASE = 0x00000001;
inline constexpr int CSTR_LESS_THAN = 1;
inline constexpr int CSTR_EQUAL = 2;
inline constexpr int CSTR_GREATER_THAN = 3;

// wsprintf and wvsprintf write at most this many characters, the terminator included.
inline constexpr int WSPRINTF_LIMIT = 1024;

extern "C" {

UINT GetACP();

int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR source, int source_bytes, LPWSTR target,
                        int target_chars);
int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR source, int source_chars, LPSTR target,
                        int target_bytes, LPCSTR default_char, LPBOOL used_default_char);

int wsprintf(LPWSTR out, LPCWSTR format, ...);
int wvsprintf(LPWSTR out, LPCWSTR format, va_list args);

int lstrlen(LPCWSTR text);
LPWSTR lstrcpy(LPWSTR target, LPCWSTR source);
LPWSTR lstrcpyn(LPWSTR target, LPCWSTR source, int max_chars);
LPWSTR lstrcat(LPWSTR target, LPCWSTR source);
int lstrcmp(LPCWSTR a, LPCWSTR b);
int lstrcmpi(LPCWSTR a, LPCWSTR b);

// CharLower and CharUpper take either a string or, when the pointer's high bits are zero, one
// character in its low word, which they return converted in the same form.
LPWSTR CharLower(LPWSTR text);
LPWSTR CharUpper(LPWSTR text);
DWORD CharLowerBuff(LPWSTR text, DWORD length);
DWORD CharUpperBuff(LPWSTR text, DWORD length);
LPWSTR CharNext(LPCWSTR text);
LPWSTR CharPrev(LPCWSTR start, LPCWSTR current);

int CompareString(LCID locale, DWORD flags, LPCWSTR a, int a_chars, LPCWSTR b, int b_chars);

// The counted formatters: at most `count` characters; the terminator only when it fits; -1 when
// the text was cut.
int _snwprintf(WCHAR* out, std::size_t count, const WCHAR* format, ...);
int _vsnwprintf(WCHAR* out, std::size_t count, const WCHAR* format, va_list args);

}  // extern "C"

// Formats into `out` of `count` characters, always terminated when count > 0; -1 when cut.
int swprintf(char16_t* out, std::size_t count, const char16_t* format, ...);
int vswprintf(char16_t* out, std::size_t count, const char16_t* format, va_list args);

std::size_t wcslen(const char16_t* text);
std::size_t wcsnlen(const char16_t* text, std::size_t max_chars);
char16_t* wcscpy(char16_t* target, const char16_t* source);
char16_t* wcsncpy(char16_t* target, const char16_t* source, std::size_t count);
char16_t* wcscat(char16_t* target, const char16_t* source);
char16_t* wcsncat(char16_t* target, const char16_t* source, std::size_t count);
int wcscmp(const char16_t* a, const char16_t* b);
int wcsncmp(const char16_t* a, const char16_t* b, std::size_t count);
int _wcsicmp(const char16_t* a, const char16_t* b);
int _wcsnicmp(const char16_t* a, const char16_t* b, std::size_t count);
const char16_t* wcsstr(const char16_t* text, const char16_t* part);
char16_t* wcsstr(char16_t* text, const char16_t* part);
const char16_t* wcschr(const char16_t* text, char16_t c);
char16_t* wcschr(char16_t* text, char16_t c);
const char16_t* wcsrchr(const char16_t* text, char16_t c);
char16_t* wcsrchr(char16_t* text, char16_t c);
const char16_t* wcspbrk(const char16_t* text, const char16_t* set);
char16_t* wcspbrk(char16_t* text, const char16_t* set);
std::size_t wcsspn(const char16_t* text, const char16_t* set);
std::size_t wcscspn(const char16_t* text, const char16_t* set);
char16_t* wcstok(char16_t* text, const char16_t* delimiters, char16_t** context);
char16_t* wcstok(char16_t* text, const char16_t* delimiters);  // per-thread context
char16_t* wcsdup(const char16_t* text);                        // free() the copy
char16_t* _wcsdup(const char16_t* text);
char16_t* _wcslwr(char16_t* text);
char16_t* _wcsupr(char16_t* text);

// Numbers. The device's long is 32 bits: results are limited to its range.
long wcstol(const char16_t* text, char16_t** end, int base);
unsigned long wcstoul(const char16_t* text, char16_t** end, int base);
double wcstod(const char16_t* text, char16_t** end);
int _wtoi(const char16_t* text);
long _wtol(const char16_t* text);
double _wtof(const char16_t* text);
char16_t* _itow(int value, char16_t* out, int radix);
char16_t* _ltow(long value, char16_t* out, int radix);
char16_t* _ultow(unsigned long value, char16_t* out, int radix);

// Character classes and simple case mapping, the same in every locale.
char16_t towlower(char16_t c);
char16_t towupper(char16_t c);
int iswdigit(char16_t c);
int iswxdigit(char16_t c);
int iswspace(char16_t c);
int iswalpha(char16_t c);
int iswalnum(char16_t c);
int iswupper(char16_t c);
int iswlower(char16_t c);
int iswpunct(char16_t c);
int iswcntrl(char16_t c);

// The runtime library's multibyte conversion, in the device's code page (CP_ACP).
std::size_t mbstowcs(char16_t* target, const char* source, std::size_t count);
std::size_t wcstombs(char* target, const char16_t* source, std::size_t count);
