// TaskCount: the task count, the widget of item type 0. One number, the tasks due today with or
// without the overdue ones, drawn at the left of its rectangle and recounted when Pocket Outlook's
// task state changes.
#pragma once

#include <cstdint>

#include "info/text/text_object.h"

class TaskCount : public TextObject {
 public:
  // Counts with the overdue tasks and starts listening to both task counts.
  TaskCount();
  ~TaskCount() override;

  void EndDrag() override;
  void Draw(Surface* surface) override;
  // The base fields, the option, the font again.
  void Serialize(ISerializer* serializer) override;

  // Recounts and repaints when the number changed; left alone while the item is dragged.
  void Refresh();

  std::uint8_t includeOverdue = 1;
  std::int32_t dueListener = -1;
  std::int32_t overdueListener = -1;
  std::int32_t count = 0;

 private:
  void Recount();
};
