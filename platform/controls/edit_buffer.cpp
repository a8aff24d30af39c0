/*
 * Keeps text, selection and a single undo copy in step. Typing, deleting and pasting all end in
 * ReplaceSelection, which applies the limit and saves the state for Undo; the two delete methods
 * merely stretch an empty selection over one character first.
 */
#include "controls/edit_buffer.h"

#include <algorithm>

namespace ce::controls {

void EditBuffer::SetText(std::u16string_view text) {
  text_.assign(text);  // WM_SETTEXT is not held to the limit
  anchor_ = caret_ = 0;
  can_undo_ = false;
}

void EditBuffer::Select(std::ptrdiff_t anchor, std::ptrdiff_t caret) {
  const auto size = static_cast<std::ptrdiff_t>(text_.size());
  if (anchor < 0) {
    anchor_ = caret_ = text_.size();  // -1 removes the selection and leaves the caret at the end
    return;
  }
  if (caret < 0 || caret > size) caret = size;
  anchor_ = static_cast<std::size_t>(std::min(anchor, size));
  caret_ = static_cast<std::size_t>(caret);
}

bool EditBuffer::ReplaceSelection(std::u16string_view text, bool undoable) {
  const std::size_t start = sel_start();
  const std::size_t removed = sel_end() - start;
  // With a limit of 10, 8 characters and 2 of them selected, there is room for 4. Text already
  // over the limit gets 0 rather than a wrapped difference.
  const std::size_t room = limit_ > text_.size() - removed ? limit_ - (text_.size() - removed) : 0;
  text = text.substr(0, std::min(text.size(), room));
  if (removed == 0 && text.empty()) return false;
  if (undoable) {
    undo_text_ = text_;
    undo_anchor_ = anchor_;
    undo_caret_ = caret_;
    can_undo_ = true;
  }
  text_.replace(start, removed, text);
  anchor_ = caret_ = start + text.size();
  return true;
}

bool EditBuffer::DeleteBackward() {
  if (!has_selection()) {
    if (caret_ == 0) return false;
    anchor_ = caret_ - 1;
    // A CR LF pair goes as one character, so no half of a line break is left behind.
    if (anchor_ > 0 && text_[anchor_] == u'\n' && text_[anchor_ - 1] == u'\r') --anchor_;
  }
  return ReplaceSelection({}, true);
}

bool EditBuffer::DeleteForward() {
  if (!has_selection()) {
    if (caret_ >= text_.size()) return false;
    anchor_ = caret_ + 1;
    if (anchor_ < text_.size() && text_[caret_] == u'\r' && text_[anchor_] == u'\n') ++anchor_;
  }
  return ReplaceSelection({}, true);
}

bool EditBuffer::Undo() {
  if (!can_undo_) return false;
  // can_undo_ stays set, which lets the next call swap back.
  std::swap(text_, undo_text_);
  std::swap(anchor_, undo_anchor_);
  std::swap(caret_, undo_caret_);
  return true;
}

}  // namespace ce::controls
