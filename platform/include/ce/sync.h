// Threads and synchronisation: threads, critical sections, events, mutexes, waits, file
// mappings and point-to-point message queues. Named events, mutexes, mappings and queues are
// device-wide: every process of the device that uses a name reaches the same object.
#pragma once

#include "ce/types.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

// Owned by the caller; the platform keeps a recursive lock in it.
struct CRITICAL_SECTION {
  // The lock lives inside these bytes, so the platform's lock object has to fit in 48 bytes and
  // need no more than 8-byte alignment. Copying the struct copies raw lock state, so it is passed
  // by pointer.
  alignas(8) unsigned char opaque[48];
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

// A queue handle works in one direction: bReadAccess TRUE opens the reading end and FALSE the
// writing end, so a program that does both opens the queue twice.
struct MSGQUEUEOPTIONS {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwMaxMessages;  // 0: no limit
  DWORD cbMaxMessage;
  BOOL bReadAccess;
};
using LPMSGQUEUEOPTIONS = MSGQUEUEOPTIONS*;

extern "C" {
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, DWORD stack_size,
                    LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags, LPDWORD thread_id);
void ExitThread(DWORD exit_code);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exit_code);
DWORD GetCurrentThreadId();
HANDLE GetCurrentThread();
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
void Sleep(DWORD milliseconds);

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
// Returns FALSE at once when another thread holds the section. Each successful entry, nested ones
// included, needs its own LeaveCriticalSection.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);

// With manual_reset TRUE the event stays signalled until ResetEvent; with FALSE a satisfied wait
// resets it and lets one waiter through.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manual_reset, BOOL initial_state,
                   LPCWSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initial_owner, LPCWSTR name);
BOOL ReleaseMutex(HANDLE mutex);

DWORD WaitForSingleObject(HANDLE object, DWORD timeout_ms);
// With wait_all FALSE the result is WAIT_OBJECT_0 plus the index of the object that ended the
// wait: 2 means objects[2].
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL wait_all, DWORD timeout_ms);

// The size is one 64-bit number in two halves: high 1 and low 0 ask for 4 GB.
HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect,
                         DWORD maximum_size_high, DWORD maximum_size_low, LPCWSTR name);
LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offset_high, DWORD offset_low,
                     SIZE_T bytes);
BOOL UnmapViewOfFile(LPCVOID address);

HANDLE CreateMsgQueue(LPCWSTR name, LPMSGQUEUEOPTIONS options);
BOOL ReadMsgQueue(HANDLE queue, LPVOID buffer, DWORD buffer_size, LPDWORD bytes_read,
                  DWORD timeout_ms, DWORD* flags);
BOOL WriteMsgQueue(HANDLE queue, LPVOID data, DWORD size, DWORD timeout_ms, DWORD flags);
BOOL CloseMsgQueue(HANDLE queue);
}

inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
inline constexpr DWORD WAIT_ABANDONED = 0x00000080;
// Base for an index, as WAIT_OBJECT_0 is: 0x83 reports that objects[3] is a mutex whose owner
// ended without releasing it.
inline constexpr DWORD WAIT_ABANDONED_0 = 0x00000080;
inline constexpr DWORD WAIT_TIMEOUT = 0x00000102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
// At 64 objects the indexed results stay apart: 0x00 to 0x3F for signalled and 0x80 to 0xBF for
// abandoned, both below WAIT_TIMEOUT.
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// GetExitCodeThread reports this for a running thread, so a thread that itself returns 259 looks
// as if it were still running.
inline constexpr DWORD STILL_ACTIVE = 259;

// The device's eight thread priorities, 0 the highest.
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 0;
inline constexpr int THREAD_PRIORITY_HIGHEST = 1;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 2;
inline constexpr int THREAD_PRIORITY_NORMAL = 3;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = 4;
inline constexpr int THREAD_PRIORITY_LOWEST = 5;
inline constexpr int THREAD_PRIORITY_ABOVE_IDLE = 6;
inline constexpr int THREAD_PRIORITY_IDLE = 7;
// Lies outside the range 0 to 7, so it cannot be mistaken for a priority.
inline constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

inline constexpr DWORD PAGE_READONLY = 0x02;
inline constexpr DWORD PAGE_READWRITE = 0x04;
inline constexpr DWORD FILE_MAP_WRITE = 0x0002;
inline constexpr DWORD FILE_MAP_READ = 0x0004;
inline constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

inline constexpr DWORD MSGQUEUE_NOPRECOMMIT = 0x00000001;
inline constexpr DWORD MSGQUEUE_ALLOW_BROKEN = 0x00000002;
// Has the same value as MSGQUEUE_NOPRECOMMIT but belongs to the flags of a single message, not to
// MSGQUEUEOPTIONS.dwFlags.
inline constexpr DWORD MSGQUEUE_MSGALERT = 0x00000001;
