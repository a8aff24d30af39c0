// ValueWatch: a source of values that change on their own (the weather store), as the item host
// offers it. The layer that owns the values fills it in; until then nothing is watched.
#pragma once

#include <functional>

#include "engine/items/subscription.h"

class ValueWatch {
 public:
  // `changed` runs on whatever thread the source reports on, until the subscription ends.
  virtual Subscription Watch(std::function<void()> changed) = 0;

 protected:
  ~ValueWatch() = default;
};
