// Listeners of the PIM state: the counts and texts of the state broker (each kind watches one of
// its values) and the agenda's days (every listener is called after the caches changed).
//
// A listener runs on the thread that saw the change: the query thread, the registry-notification
// thread or the UI thread. One that touches items, windows or scripts must not run there: give
// PimAddListener a hand-off to the UI thread (an item's ItemHost::HandToUiThread); the layer then
// runs the handed-off call only while the listener is still registered.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/shell/functor.h"

enum PimListenerKind : int {
  kPimTasksDueToday = 0,
  kPimTasksOverdue = 1,
  kPimNextAppointmentSubject = 2,
  kPimNextAppointmentEnd = 3,
  kPimAllDayAppointments = 4,  // also keeps the all-day subjects read
  kPimCurrentAppointmentSubject = 5,
  kPimTasksActive = 6,
  kPimTasksHighPriority = 7,
  kPimRefreshOnly = 8,  // and above: only the calls after the caches changed
};

// Hands a call to another thread.
using PimHandOff = std::function<void(std::function<void()>)>;

// Registers the listener (owned from here on) and answers its id, the smallest free from 0. The
// first all-day listener is called at once with the subjects read.
int PimAddListener(int kind, std::unique_ptr<IFunctor> listener, PimHandOff handOff = nullptr);
// After it returns the listener is not called again; a call under way on another thread has
// ended (a listener may remove itself). Unknown ids do nothing.
void PimRemoveListener(int id);
void RemoveAllPimListeners();
// Every listener, in registration order, on the caller's thread (or handed off).
void CallAllPimListeners();

// Today's all-day subjects, two line feeds apart; "No All Day Appointments" without any (or
// while no all-day listener keeps them read).
std::u16string PimAllDayAppointmentsText();
