#include "info/text/task_count.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/items/item_host.h"
#include "engine/serial/serializer.h"
#include "engine/shell/functor.h"
#include "foundation/surfaces/surface.h"
#include "info/pim/pim_broker_values.h"
#include "info/pim/pim_listeners.h"
#include "info/text/variables/value_formats.h"

namespace {

// The count changes on the UI thread alone; the layer runs the handed-off call only while the
// listener is registered, and the item removes its listeners before it goes.
int ListenToTasks(TaskCount* item, int kind) {
  return PimAddListener(kind, std::make_unique<Functor<TaskCount>>(item, &TaskCount::Refresh),
                        [item](std::function<void()> call) { item->Host().HandToUiThread(std::move(call)); });
}

}  // namespace

TaskCount::TaskCount() {
  count = PimDueTaskCount(true);
  dueListener = ListenToTasks(this, kPimTasksDueToday);
  overdueListener = ListenToTasks(this, kPimTasksOverdue);
}

TaskCount::~TaskCount() {
  PimRemoveListener(overdueListener);
  PimRemoveListener(dueListener);
}

void TaskCount::Refresh() {
  if (!dragging) Recount();
}

void TaskCount::EndDrag() {
  dragging = false;
  Recount();
}

void TaskCount::Recount() {
  const int number = PimDueTaskCount(includeOverdue != 0);
  if (number != count) Invalidate();
  count = number;
}

void TaskCount::Draw(Surface* surface) {
  RECT area = rect;
  font.DrawText(surface->dc, DecimalText(count).c_str(), area, DT_LEFT | DT_VCENTER | DT_SINGLELINE, true);
}

void TaskCount::Serialize(ISerializer* serializer) {
  TextObject::Serialize(serializer);
  serializer->SerializeByte(includeOverdue);
  // Both copies are written alike; a reader keeps the second.
  serializer->SerializeFont(font);
}
