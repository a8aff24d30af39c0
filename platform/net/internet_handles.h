// The process's table of internet handles (HINTERNET), apart from kernel handles: CloseHandle
// does not close them, InternetCloseHandle closes nothing else. A handle value is never given
// out twice, so a handle that one thread closed and another closes again fails cleanly instead
// of closing somebody else's.
#pragma once

#include <memory>

#include "ce/wininet.h"
#include "net/internet_object.h"

namespace ce::net {

// NULL (ERROR_INTERNET_OUT_OF_HANDLES) when the table is full.
HINTERNET InsertInternetHandle(std::shared_ptr<InternetObject> object);

// The object, or null with ERROR_INVALID_HANDLE (or ERROR_INTERNET_INCORRECT_HANDLE_TYPE when
// it is of another kind than asked).
std::shared_ptr<InternetObject> LookupInternetHandle(HINTERNET handle);
template <class T>
std::shared_ptr<T> LookupInternetHandleAs(HINTERNET handle);

// Removes the handle and returns its object (null with ERROR_INVALID_HANDLE when not open).
std::shared_ptr<InternetObject> RemoveInternetHandle(HINTERNET handle);

void SetIncorrectHandleTypeError();

template <class T>
std::shared_ptr<T> LookupInternetHandleAs(HINTERNET handle) {
  auto object = LookupInternetHandle(handle);
  if (!object) return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(object);
  if (!typed) SetIncorrectHandleTypeError();
  return typed;
}

}  // namespace ce::net
