// The system event hub: turns changes of device state into events of a SystemEventKind and calls
// every listener of that kind. Its sources are registry-change notifications of the shell's state
// values (registered only while a kind has listeners), a poll thread (network, system volume,
// ringer volume), a power-notification thread, and calls of the program itself.
//
// Listeners run on the thread that produced the event: a registry callback thread, the poll or
// power thread, or the caller's. A listener that touches windows, pages or scripts is wrapped in
// a UiThreadFunctor (engine/events/ui_thread_work.h) so that its work runs on the UI thread.
#pragma once

#include <memory>
#include <string>

#include "engine/shell/functor.h"
#include "engine/shell/system_event_kind.h"

// The hub owns the listener from here on; 0 for a kind outside 0-33 (the listener is dropped).
SystemEventHandle SubscribeSystemEvent(int kind, std::unique_ptr<IFunctor> listener);
// Removes the listener and deletes it once no dispatch is still calling it. Unknown handles do
// nothing.
void UnsubscribeSystemEvent(SystemEventHandle handle);

// Calls every listener of the kind in subscription order; after kind 15 also those of kind 18.
void DispatchSystemEvent(int kind);
void FireSystemEvent(int kind);
void FireRefreshEvent();
// Takes the memory snapshot, then dispatches the memory status and then the time, so that their
// listeners read the new figures.
void RefreshMemoryStatus();
// The layer that keeps the memory snapshot gives the hub its taker at start; without one (tools,
// tests of the hub alone) nothing is taken.
void SetMemorySnapshotTaker(void (*take)());
// Dispatches the page name when it differs from the one published last (exact comparison).
void PublishPageNameToHub(const std::u16string& name);
std::u16string GetPublishedPageName();

// Primes the caches, takes the memory snapshot and starts the poll and power threads, before any
// of them dispatches; a second call starts nothing twice.
void StartSystemMonitors();
void StartPowerNotifications();
// Joins both threads, then drops every listener and closes every notification: no event reaches
// a listener after it returns.
void StopSystemMonitors();

// The poll thread's last sample of the network state.
bool GetNetworkState();
// One turn of the poll thread: samples the network state, the system volume and the ringer volume
// and dispatches kinds 10, 29 and 14, in that order, for the ones that changed.
void PollDeviceState();
