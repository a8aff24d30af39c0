// ItemHost: everything an item asks of the program around it. An item reaches it through its
// owner (Item::Host), never through a program-wide getter, so that a page, a dock or a test can
// each give their items what they need.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <windows.h>

#include "engine/items/subscription.h"
#include "engine/scripts/script_entry.h"
#include "engine/shell/shell_context.h"

class Item;

class ItemHost {
 public:
  // Repaints the area, in main-window client coordinates, at the next paint; UpdateNow paints
  // what is pending at once.
  virtual void InvalidateArea(const RECT& area) = 0;
  virtual void UpdateNow() = 0;

  // The one road of every item's script: the section of `event` (the tap section when empty) at
  // (x, y), `source` being the item whose script runs (none for scripts that act on no item).
  // Each run works on its own copy, so a script may change its item's script.
  virtual void RunScript(int x, int y, const Script& steps, Item* source, std::u16string_view event) = 0;
  // Edits the section of `event` for `item` in a dialog owned by `owner`; true on OK.
  virtual bool EditScript(HWND owner, Item* item, Script& steps, std::u16string_view event) = 0;

  virtual const ScreenMetrics& Metrics() = 0;
  // The device's local time.
  virtual SYSTEMTIME Now() = 0;
  // The name of the page shown.
  virtual std::u16string CurrentPageName() = 0;

  // Listening. Each listener may run on any thread; Item::OnUiThread makes one that hands its
  // work to the UI thread. An empty subscription means nothing is watched.
  virtual Subscription SubscribeEvent(int kind, std::function<void()> listener) = 0;
  // A value of the device's state in the registry.
  virtual Subscription WatchStateValue(HKEY root, const std::u16string& key, const std::u16string& value,
                                       std::function<void()> listener) = 0;
  virtual Subscription WatchWeather(std::function<void()> listener) = 0;

  // Runs `work` at once on the UI thread; from any other thread queues it for the UI thread.
  virtual void HandToUiThread(std::function<void()> work) = 0;

  // Queues `work` for the UI thread even when called there: it runs once the message being handled
  // (a theme's load, say) has finished. A host without a queue runs it as HandToUiThread does.
  virtual void QueueOnUiThread(std::function<void()> work) { HandToUiThread(std::move(work)); }

  // The device's state as the event hub last saw it: connected to a network; a notification or a
  // reminder pending. A host that knows no event hub reports neither.
  virtual bool NetworkConnected() { return false; }
  virtual bool NotificationPending() { return false; }

  // The main (or the backup) battery as the power status last reported it: -3 unknown, -2 no
  // battery, -1 charging, else its charge percent. A host that knows no battery reports it unknown.
  virtual int BatteryLevel(bool /*backup*/) { return -3; }

  // A tap-and-hold at (x, y) in main-window client coordinates, as the page takes one from the
  // stylus; for items that hold the stylus themselves. A host without pages ignores it.
  virtual void HoldAt(int /*x*/, int /*y*/) {}

 protected:
  ~ItemHost() = default;
};

// The host of items on pages, and of items that have no owner yet.
ItemHost& StandardItemHost();
