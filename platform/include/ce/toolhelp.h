// Snapshots of the device's processes and of a process's heaps. A process's heap is presented as
// one heap whose blocks add up to the process's private memory.
#pragma once

#include "ce/types.h"

inline constexpr DWORD TH32CS_SNAPHEAPLIST = 0x00000001;
inline constexpr DWORD TH32CS_SNAPPROCESS = 0x00000002;
inline constexpr DWORD TH32CS_SNAPTHREAD = 0x00000004;
inline constexpr DWORD TH32CS_SNAPMODULE = 0x00000008;
inline constexpr DWORD TH32CS_SNAPALL = 0x0000000F;
inline constexpr DWORD TH32CS_SNAPNOHEAPS = 0x40000000;

inline constexpr DWORD HF32_DEFAULT = 1;
inline constexpr DWORD LF32_FIXED = 0x1;
inline constexpr DWORD LF32_FREE = 0x2;
inline constexpr DWORD LF32_MOVEABLE = 0x4;

struct PROCESSENTRY32 {
  DWORD dwSize;
  DWORD cntUsage;
  DWORD th32ProcessID;
  DWORD th32DefaultHeapID;
  DWORD th32ModuleID;
  DWORD cntThreads;
  DWORD th32ParentProcessID;
  LONG pcPriClassBase;
  DWORD dwFlags;
  WCHAR szExeFile[MAX_PATH];  // the program's file name, without its folder
  DWORD th32MemoryBase;
  DWORD th32AccessKey;
};
using LPPROCESSENTRY32 = PROCESSENTRY32*;

struct HEAPLIST32 {
  DWORD dwSize;
  DWORD th32ProcessID;
  DWORD th32HeapID;
  DWORD dwFlags;
};
using LPHEAPLIST32 = HEAPLIST32*;

struct HEAPENTRY32 {
  DWORD dwSize;
  HANDLE hHandle;
  DWORD dwAddress;
  DWORD dwBlockSize;
  DWORD dwFlags;
  DWORD dwLockCount;
  DWORD dwResvd;
  DWORD th32ProcessID;
  DWORD th32HeapID;
};
using LPHEAPENTRY32 = HEAPENTRY32*;

extern "C" {
// process_id 0 is the calling process (for TH32CS_SNAPHEAPLIST). INVALID_HANDLE_VALUE on failure.
HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD process_id);
BOOL CloseToolhelp32Snapshot(HANDLE snapshot);
BOOL Process32First(HANDLE snapshot, LPPROCESSENTRY32 entry);
BOOL Process32Next(HANDLE snapshot, LPPROCESSENTRY32 entry);
BOOL Heap32ListFirst(HANDLE snapshot, LPHEAPLIST32 list);
BOOL Heap32ListNext(HANDLE snapshot, LPHEAPLIST32 list);
BOOL Heap32First(HANDLE snapshot, LPHEAPENTRY32 entry, DWORD process_id, DWORD heap_id);
BOOL Heap32Next(HANDLE snapshot, LPHEAPENTRY32 entry);
}
