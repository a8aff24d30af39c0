// An edit control's text with its selection, limit and one level of undo: the editing rules
// without the window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ce::controls {

class EditBuffer {
 public:
  const std::u16string& text() const { return text_; }
  std::size_t anchor() const { return anchor_; }
  std::size_t caret() const { return caret_; }
  std::size_t sel_start() const { return anchor_ < caret_ ? anchor_ : caret_; }
  std::size_t sel_end() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool has_selection() const { return anchor_ != caret_; }

  std::size_t limit() const { return limit_; }
  void set_limit(std::size_t limit) { limit_ = limit; }

  // Replaces the whole text: selection at the start, no undo.
  void SetText(std::u16string_view text);
  // Selection from anchor to caret, both clamped to the text (-1 as start: no selection at the end).
  void Select(std::ptrdiff_t anchor, std::ptrdiff_t caret);
  // Replaces the selection with text (cut to the limit); the caret follows the new text. False when
  // nothing changed. With undoable, EM_UNDO brings back the text before.
  bool ReplaceSelection(std::u16string_view text, bool undoable);
  // Deletes the selection, or one character before (backspace) or after the caret.
  bool DeleteBackward();
  bool DeleteForward();

  bool CanUndo() const { return can_undo_; }
  // Swaps the text with the undo copy (a second undo redoes).
  bool Undo();
  void ForgetUndo() { can_undo_ = false; }

 private:
  std::u16string text_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  std::size_t limit_ = 30000;
  std::u16string undo_text_;
  std::size_t undo_anchor_ = 0;
  std::size_t undo_caret_ = 0;
  bool can_undo_ = false;
};

}  // namespace ce::controls
