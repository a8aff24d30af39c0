// Files and folders of the device: paths are device paths ("\My Documents\a.txt"), mapped into
// the device's folder on the host. Folders list in case-insensitive name order; each file and
// folder keeps the creation time the device gave it.
#pragma once

#include <cstdio>

#include "ce/types.h"

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;

inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_INROM = 0x40;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x100;
inline constexpr DWORD FILE_ATTRIBUTE_COMPRESSED = 0x800;
inline constexpr DWORD FILE_ATTRIBUTE_ROMMODULE = 0x2000;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

inline constexpr DWORD FILE_FLAG_WRITE_THROUGH = 0x80000000;
inline constexpr DWORD FILE_FLAG_RANDOM_ACCESS = 0x10000000;
inline constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000;

inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

inline constexpr DWORD ERROR_NEGATIVE_SEEK = 131;

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

struct WIN32_FIND_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwOID;  // object store id: always 0, the device's files live on the host
  WCHAR cFileName[MAX_PATH];
};
using WIN32_FIND_DATAW = WIN32_FIND_DATA;
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;
using PWIN32_FIND_DATA = WIN32_FIND_DATA*;

// Only synchronous I/O exists on the device's file system: pass NULL.
struct OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  DWORD Offset;
  DWORD OffsetHigh;
  HANDLE hEvent;
};
using LPOVERLAPPED = OVERLAPPED*;

extern "C" {
HANDLE CreateFile(LPCWSTR file_name, DWORD access, DWORD share_mode,
                  LPSECURITY_ATTRIBUTES security, DWORD creation_disposition,
                  DWORD flags_and_attributes, HANDLE template_file);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytes_to_read, LPDWORD bytes_read,
              LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytes_to_write, LPDWORD bytes_written,
               LPOVERLAPPED overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distance_high, DWORD move_method);
DWORD GetFileSize(HANDLE file, LPDWORD size_high);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME last_access, LPFILETIME last_write);
BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* last_access,
                 const FILETIME* last_write);

DWORD GetFileAttributes(LPCWSTR file_name);
BOOL SetFileAttributes(LPCWSTR file_name, DWORD attributes);
BOOL CreateDirectory(LPCWSTR path_name, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectory(LPCWSTR path_name);
BOOL DeleteFile(LPCWSTR file_name);
BOOL CopyFile(LPCWSTR existing_file_name, LPCWSTR new_file_name, BOOL fail_if_exists);
BOOL MoveFile(LPCWSTR existing_file_name, LPCWSTR new_file_name);
BOOL MoveFileEx(LPCWSTR existing_file_name, LPCWSTR new_file_name, DWORD flags);

HANDLE FindFirstFile(LPCWSTR file_name, LPWIN32_FIND_DATA find_data);
BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA find_data);
BOOL FindClose(HANDLE find);

DWORD GetTempPath(DWORD buffer_length, LPWSTR buffer);
UINT GetTempFileName(LPCWSTR path_name, LPCWSTR prefix, UINT unique, LPWSTR temp_file_name);
BOOL GetDiskFreeSpaceEx(LPCWSTR directory_name, PULARGE_INTEGER free_bytes_available_to_caller,
                        PULARGE_INTEGER total_number_of_bytes,
                        PULARGE_INTEGER total_number_of_free_bytes);

// The C runtime's wide open: a device path and a mode as fopen's ("rb", "wb", "a+", ...); the
// stream is the host C library's, read and closed with fread, fwrite and fclose.
FILE* _wfopen(const WCHAR* file_name, const WCHAR* mode);
}
