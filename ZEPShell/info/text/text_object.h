// TextObject: what the text widgets share (the custom text, the registry text, the task count):
// a font and an alignment, and a script whose tap section runs on a tap and whose "OnHold"
// section runs on a hold anywhere on the item.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include "engine/items/scriptable.h"
#include "engine/items/text_item.h"
#include "foundation/fonts/font.h"

class TextObject : public TextItem, public Scriptable {
 public:
  // "Tahoma", 8 points, bold, white.
  TextObject();

  bool HandlesHold(int x, int y) override;
  // The base rectangle and z-order, the alignment, the font, then the script file.
  void Serialize(ISerializer* serializer) override;
  void OnTap(int x, int y) override;
  void OnHold(int x, int y) override;
  TextAlignment Alignment() const override;

  RECT displayedRect{};
  Font font;
  std::int32_t alignment = kTextAlignLeft;

 protected:
  // The texts shown around an anchor (the stored rectangle's left edge, by the alignment): the
  // custom text and the registry text.
  void MoveAnchoredTo(int x, int y);
  const RECT* AnchoredRect();
  // One line: its extent; with a line feed: word-wrapped within the owner's child area from the
  // item's left edge.
  SIZE MeasureText(const std::u16string& shown);
  // One line centred vertically, several lines word-wrapped, transparent.
  void DrawAnchoredText(Surface* surface, const std::u16string& shown);
};
