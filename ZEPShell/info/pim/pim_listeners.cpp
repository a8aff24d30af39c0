/*
 * Keeps a list of listeners and calls them when a watched registry value changes or when
 * CallAllPimListeners is asked to. Both paths copy the matching entries under the list lock,
 * release it and then go through Call, which hands off or runs Invoke directly. Removal takes the
 * entry off the list first and then retires it, waiting for a call on another thread. The all-day
 * subjects are shared state with a lock of their own, filled only while an all-day listener is
 * registered.
 */
#include "info/pim/pim_listeners.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <regext.h>
#include <vector>

#include "info/pim/pim_query.h"
#include "info/pim/pim_session.h"

namespace {

inline constexpr char16_t kTasksKey[] = u"System\\State\\Tasks";
inline constexpr char16_t kNextKey[] = u"System\\State\\Appointments\\Next";
inline constexpr char16_t kEventKey[] = u"System\\State\\Appointments\\Event";
inline constexpr char16_t kCurrentKey[] = u"System\\State\\Appointments\\Current";
inline constexpr char16_t kNoAllDayText[] = u"No All Day Appointments";

struct WatchedValue {
  const char16_t* key;
  const char16_t* value;
};

// By kind, 0 to 7.
inline constexpr WatchedValue kWatchedValues[] = {
    {kTasksKey, u"Due Today"}, {kTasksKey, u"Overdue"},   {kNextKey, u"Subject"},     {kNextKey, u"End Time"},
    {kEventKey, u"Subject"},   {kCurrentKey, u"Subject"}, {kTasksKey, u"Active"},     {kTasksKey, u"High Priority"},
};

// Shared ownership keeps an entry alive for a snapshot or a handed-off call after it has left the
// list.
struct Entry {
  int id = 0;
  int kind = 0;
  HREGNOTIFY notify = nullptr;
  std::unique_ptr<IFunctor> listener;
  PimHandOff handOff;
  std::atomic<bool> removed{false};
  // Held while the listener runs, so that a removal can wait for the call to end.
  std::recursive_mutex calling;
  // The thread now inside the listener, 0 when none is. Retire uses it to recognise a listener
  // that removes itself.
  std::atomic<DWORD> callingThread{0};
};

using EntryRef = std::shared_ptr<Entry>;

struct Listeners {
  std::mutex lock;
  std::vector<EntryRef> entries;
  std::mutex allDayLock;
  std::vector<std::u16string> allDay;
};

Listeners& TheListeners() {
  static Listeners listeners;
  return listeners;
}

void Invoke(const EntryRef& entry) {
  // The flag is tested under this lock, because a removal may have finished while the call waited
  // for it or sat in the hand-off. The mutex is recursive, so a listener may cause its own nested
  // call.
  const std::lock_guard call(entry->calling);
  if (entry->removed) return;
  // A nested call puts back the outer call's thread id rather than 0, so a self-removal later in
  // the outer call is still recognised.
  const DWORD previous = entry->callingThread.exchange(GetCurrentThreadId());
  entry->listener->Invoke();
  entry->callingThread = previous;
}

// Handed-off calls check the flag when they run: the entry may have gone meanwhile.
void Call(const EntryRef& entry) {
  if (entry->removed) return;
  if (entry->handOff) {
    entry->handOff([entry] { Invoke(entry); });
  } else {
    Invoke(entry);
  }
}

// The listeners run from this copy, after the lock is released. They can therefore add or remove
// listeners without blocking on the list lock.
template <class Pick>
std::vector<EntryRef> Snapshot(Pick pick) {
  std::vector<EntryRef> picked;
  const std::lock_guard guard(TheListeners().lock);
  std::copy_if(TheListeners().entries.begin(), TheListeners().entries.end(), std::back_inserter(picked), pick);
  return picked;
}

void LoadAllDayEvents() {
  SYSTEMTIME today{};
  GetLocalTime(&today);
  // The store is read before the lock is taken, so readers of the text wait only for the swap.
  std::vector<std::u16string> subjects = QueryAllDaySubjects(PimApplication().get(), today);
  const std::lock_guard guard(TheListeners().allDayLock);
  TheListeners().allDay.swap(subjects);
}

void RegistryCallback(HREGNOTIFY notify, DWORD_PTR, const PBYTE, const UINT) {
  for (const EntryRef& entry : Snapshot([notify](const EntryRef& e) { return e->notify == notify; })) {
    // The subjects are read first, so that the listener finds the new text when it asks for it.
    if (entry->kind == kPimAllDayAppointments) LoadAllDayEvents();
    Call(entry);
  }
}

// Out of the list already: no new call starts; one under way on another thread is waited for.
void Retire(const EntryRef& entry) {
  // The flag is set before the wait, so calls queued behind the running one return without
  // touching the listener.
  entry->removed = true;
  if (entry->notify) RegistryCloseNotification(entry->notify);
  // Waiting is not needed here, and destroying the listener would pull it away under its own
  // running call. It goes with the last reference to the entry instead.
  if (entry->callingThread == GetCurrentThreadId()) return;  // removed from inside its own call
  const std::lock_guard call(entry->calling);
  entry->listener.reset();
}

bool HasAllDayEntry(const std::vector<EntryRef>& entries) {
  return std::any_of(entries.begin(), entries.end(),
                     [](const EntryRef& e) { return e->kind == kPimAllDayAppointments; });
}

// The two locks are taken one after the other and never together.
void ForgetAllDayUnlessWatched() {
  {
    const std::lock_guard guard(TheListeners().lock);
    if (HasAllDayEntry(TheListeners().entries)) return;
  }
  const std::lock_guard guard(TheListeners().allDayLock);
  TheListeners().allDay.clear();
}

}  // namespace

int PimAddListener(int kind, std::unique_ptr<IFunctor> listener, PimHandOff handOff) {
  auto entry = std::make_shared<Entry>();
  entry->kind = kind;
  entry->listener = std::move(listener);
  entry->handOff = std::move(handOff);
  // A kind outside 0 to 7 has no row in the table and watches nothing. When the notification
  // cannot be set up, the listener stays registered all the same and is still reached by
  // CallAllPimListeners.
  if (kind >= 0 && kind < kPimRefreshOnly) {
    const WatchedValue& watched = kWatchedValues[kind];
    if (FAILED(RegistryNotifyCallback(HKEY_CURRENT_USER, watched.key, watched.value, RegistryCallback, 0, nullptr,
                                      &entry->notify)))
      entry->notify = nullptr;
  }
  bool firstAllDay = false;
  {
    const std::lock_guard guard(TheListeners().lock);
    auto& entries = TheListeners().entries;
    // With ids 0, 1 and 3 in use the new one gets 2, so the id of a removed listener can come back
    // for another.
    int id = 0;
    while (std::any_of(entries.begin(), entries.end(), [id](const EntryRef& e) { return e->id == id; })) ++id;
    entry->id = id;
    // Tested before the entry is added, or it would find itself and never count as the first.
    firstAllDay = kind == kPimAllDayAppointments && !HasAllDayEntry(entries);
    entries.push_back(entry);
  }
  if (firstAllDay) {
    LoadAllDayEvents();
    Call(entry);
  }
  return entry->id;
}

void PimRemoveListener(int id) {
  EntryRef entry;
  {
    const std::lock_guard guard(TheListeners().lock);
    auto& entries = TheListeners().entries;
    const auto found = std::find_if(entries.begin(), entries.end(), [id](const EntryRef& e) { return e->id == id; });
    if (found == entries.end()) return;
    entry = *found;
    entries.erase(found);
  }
  Retire(entry);
  ForgetAllDayUnlessWatched();
}

void RemoveAllPimListeners() {
  std::vector<EntryRef> entries;
  {
    const std::lock_guard guard(TheListeners().lock);
    // Emptied in one step, and retired outside the lock: a call being waited for may itself need
    // the list.
    entries.swap(TheListeners().entries);
  }
  for (const EntryRef& entry : entries) Retire(entry);
  ForgetAllDayUnlessWatched();
}

void CallAllPimListeners() {
  for (const EntryRef& entry : Snapshot([](const EntryRef&) { return true; })) Call(entry);
}

std::u16string PimAllDayAppointmentsText() {
  const std::lock_guard guard(TheListeners().allDayLock);
  const auto& subjects = TheListeners().allDay;
  if (subjects.empty()) return kNoAllDayText;
  std::u16string text = subjects.front();
  for (auto it = subjects.begin() + 1; it != subjects.end(); ++it) text += u"\n\n" + *it;
  return text;
}
