// TextObj: the custom text, the widget of item type 3. It shows a typed text whose variables
// ("%T12%", "%HomeTemp%", ...) are replaced by their values, and keeps them current by listening
// to the sources they read. The stored rectangle keeps the text's size; its left edge is the anchor
// (the text's left edge, centre or right edge by the alignment), which stays put when the text
// grows or shrinks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/items/subscription.h"
#include "engine/shell/functor.h"
#include "info/text/text_object.h"
#include "info/text/variables/variable_watches.h"

// One subscription of a text: a device event through the item's host, a PIM listener or a weather
// listener, by the source's kind.
struct TextWatch {
  WatchSource source{};
  // The PIM or weather listener id.
  std::int32_t handle = 0;
  Subscription event;
  // The weather store leaves its listeners' functors to the caller.
  std::unique_ptr<IFunctor> weatherFunctor;
};

class TextObj : public TextObject {
 public:
  TextObj();
  ~TextObj() override;

  void MoveTo(int x, int y) override;
  const RECT* GetRect() override;
  void Draw(Surface* surface) override;
  // The base fields, then the text.
  void Serialize(ISerializer* serializer) override;
  std::u16string GetDescription() override;
  // Read from its file: expands and starts watching.
  void OnLoaded() override;

  // Rebuilds the shown text, sizes the item around its anchor and repaints the old and new areas.
  // Left alone while the item is dragged.
  void ExpandVariables();
  // Listens anew to what the variables of the typed text read.
  void WatchVariables();
  void ClearWatches();

  std::u16string text;
  std::u16string displayText;
  std::vector<TextWatch> watches;
};
