// EDIT: single and multi-line text with a caret, selection by pen and keys, password and number
// styles, read-only, undo, and a vertical scroll bar for multi-line edits.
#include <algorithm>
#include <memory>
#include <vector>

#include "ce/controls.h"
#include "controls/edit_buffer.h"
#include "controls/look.h"
#include "controls/standard_classes.h"

namespace ce::controls {
namespace {

constexpr int kStateSlot = 0;
// Room for one pointer, the window's Edit.
constexpr int kExtraBytes = sizeof(LONG_PTR);

// Indices into the buffer's text, `end` not included. A wrapped line ends where the next one
// starts; at a line break the CR and LF belong to neither line.
struct Line {
  std::size_t start;
  std::size_t end;  // before the line break
};

// The state of one edit window, made at WM_NCCREATE and freed at WM_NCDESTROY. `lines` is derived
// from the text, the font, the style and the width, so a change to the text, font or size has to
// go through Changed, which rebuilds it.
struct Edit {
  EditBuffer buffer;
  HFONT font = nullptr;
  bool focused = false;
  bool modified = false;
  bool selecting = false;  // the pen is down
  WCHAR password_char = 0;
  int scroll_x = 0;       // single-line: pixels scrolled left
  int first_line = 0;     // multi-line: the top visible line
  std::vector<Line> lines;
};

// Null before WM_NCCREATE and again once WM_NCDESTROY has cleared the slot.
Edit* Of(HWND hwnd) { return reinterpret_cast<Edit*>(GetWindowLongPtr(hwnd, kStateSlot)); }
LONG Style(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE); }
bool Multiline(HWND hwnd) { return (Style(hwnd) & ES_MULTILINE) != 0; }

// The text area inside the frame, the margins and the scroll bar.
RECT TextArea(HWND hwnd) {
  RECT area{};
  GetClientRect(hwnd, &area);
  const int border = (Style(hwnd) & WS_BORDER) ? FrameWidth() : 0;
  area = Inset(area, border + TextMargin(), border + (Multiline(hwnd) ? TextMargin() : 0));
  // Text wraps short of the strip in which DrawScrollBar paints.
  if (Style(hwnd) & WS_VSCROLL) area.right -= GetSystemMetrics(SM_CXVSCROLL);
  return area;
}

// What is drawn: the text, or the password character in its place.
std::u16string Shown(HWND hwnd, const Edit& edit) {
  // One mask character stands for each character of the text, so an index into the shown string is
  // also an index into the buffer. The caret and the pen rely on that.
  if ((Style(hwnd) & ES_PASSWORD) && !Multiline(hwnd))
    return std::u16string(edit.buffer.text().size(), edit.password_char ? edit.password_char : u'*');
  return edit.buffer.text();
}

// Borrows the window's DC with the edit's font selected, for as long as the object lives. Layout
// and hit testing measure with it, and Paint selects the same font, so the positions agree. Copies
// are barred because the destructor gives the DC back.
class TextDc {
 public:
  TextDc(HWND hwnd, const Edit& edit) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
    old_ = SelectObject(dc_, edit.font ? edit.font : DialogFont());
  }
  ~TextDc() {
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  TextDc(const TextDc&) = delete;
  TextDc& operator=(const TextDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
};

int Width(HDC dc, std::u16string_view text) {
  SIZE size{};
  GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

int LineHeight(HDC dc) {
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  // At least 1, because VisibleLines and IndexAtPoint divide by it.
  return std::max<int>(1, metrics.tmHeight);
}

// Lines: at each line break, and, without ES_AUTOHSCROLL, wrapped at word ends to the width.
void Layout(HWND hwnd, Edit& edit, HDC dc) {
  edit.lines.clear();
  const std::u16string& text = edit.buffer.text();
  // A single-line edit is one line whatever the text holds. Layout leaves at least one line even
  // for empty text, and the code that indexes `lines` counts on it.
  if (!Multiline(hwnd)) {
    edit.lines.push_back({0, text.size()});
    return;
  }
  const bool wrap = !(Style(hwnd) & ES_AUTOHSCROLL);
  const RECT area = TextArea(hwnd);
  const int width = std::max<int>(1, area.right - area.left);
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(u'\n', start);
    const std::size_t next = end == std::u16string::npos ? text.size() : end + 1;
    if (end == std::u16string::npos) end = text.size();
    std::size_t visible_end = end > start && text[end - 1] == u'\r' ? end - 1 : end;
    std::size_t at = start;
    while (wrap && visible_end - at > 0) {
      int fit = 0;
      SIZE size{};
      GetTextExtentExPoint(dc, text.data() + at, static_cast<int>(visible_end - at), width, &fit, nullptr, &size);
      if (static_cast<std::size_t>(fit) >= visible_end - at) break;
      // Takes at least one character, or the loop would never end in an area narrower than a
      // letter.
      std::size_t cut = at + std::max(fit, 1);
      // Breaks after the last space up to the cut. In "one two three" with 9 characters fitting,
      // the space at 7 moves the cut to 8 and "three" starts the next line. The search includes
      // the first character that did not fit, so a space there stays at the end of its line. A
      // word without a space is split where it stops fitting.
      const std::size_t space = text.rfind(u' ', cut);
      if (space != std::u16string::npos && space >= at && space + 1 > at + 0 && space > at) cut = space + 1;
      edit.lines.push_back({at, cut});
      at = cut;
    }
    edit.lines.push_back({at, visible_end});
    // Text that ends in a line break does not stop here: it goes round once more and gets an empty
    // last line, where the caret can stand.
    if (next >= text.size() && end == text.size()) break;
    start = next;
    if (start > text.size()) break;
  }
}

std::size_t LineOf(const Edit& edit, std::size_t index) {
  for (std::size_t i = edit.lines.size(); i-- > 0;)
    if (edit.lines[i].start <= index) return i;
  return 0;
}

// The character index nearest to x along a line.
std::size_t IndexAtX(HDC dc, std::u16string_view shown, const Line& line, int x) {
  // Measures the line's text up to each index and keeps the closest. With characters 8 wide and x
  // at 5, the distances are 5, 3 and 11, so the answer is index 1. A tie keeps the earlier index,
  // and an x beyond either end gives that end.
  std::size_t best = line.start;
  int best_distance = std::abs(x);
  for (std::size_t i = line.start + 1; i <= line.end; ++i) {
    const int distance = std::abs(Width(dc, shown.substr(line.start, i - line.start)) - x);
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

// Counts whole lines, and at least one, so that a very low control can still follow its caret.
int VisibleLines(HWND hwnd, HDC dc) {
  const RECT area = TextArea(hwnd);
  return std::max(1, static_cast<int>((area.bottom - area.top) / LineHeight(dc)));
}

// Scrolls so that the caret is visible.
void ScrollToCaret(HWND hwnd, Edit& edit, HDC dc) {
  const RECT area = TextArea(hwnd);
  const std::u16string shown = Shown(hwnd, edit);
  const std::size_t line = LineOf(edit, edit.buffer.caret());
  if (Multiline(hwnd)) {
    const int visible = VisibleLines(hwnd, dc);
    if (static_cast<int>(line) < edit.first_line) edit.first_line = static_cast<int>(line);
    if (static_cast<int>(line) >= edit.first_line + visible) edit.first_line = static_cast<int>(line) - visible + 1;
    return;
  }
  const int x = Width(dc, std::u16string_view(shown).substr(0, edit.buffer.caret()));
  const int width = area.right - area.left;
  // Scrolls a quarter of the width further than needed, so that typing does not scroll at each
  // character. With a width of 100 and the caret at 130, scroll_x becomes 55 and the caret stands
  // at 75. Going left works the same way.
  if (x - edit.scroll_x > width - 1) edit.scroll_x = x - width + width / 4;
  if (x < edit.scroll_x) edit.scroll_x = std::max(0, x - width / 4);
  edit.scroll_x = std::max(0, edit.scroll_x);
}

// Call after a change to the text, the font or the size. The layout comes first, as ScrollToCaret
// looks the caret up in `lines`. With notify the edit counts as modified and the parent hears
// EN_UPDATE, then EN_CHANGE. The inner block gives the DC back before the parent's handlers run.
void Changed(HWND hwnd, Edit& edit, bool notify) {
  {
    TextDc dc(hwnd, edit);
    Layout(hwnd, edit, dc.get());
    ScrollToCaret(hwnd, edit, dc.get());
  }
  InvalidateRect(hwnd, nullptr, FALSE);
  if (notify) {
    edit.modified = true;
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
  }
}

// For changes of caret or selection alone; the text is the same, so `lines` is still right.
void SelectionMoved(HWND hwnd, Edit& edit) {
  {
    TextDc dc(hwnd, edit);
    ScrollToCaret(hwnd, edit, dc.get());
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

std::size_t IndexAtPoint(HWND hwnd, Edit& edit, POINT point) {
  TextDc dc(hwnd, edit);
  const RECT area = TextArea(hwnd);
  const std::u16string shown = Shown(hwnd, edit);
  std::size_t line = 0;
  if (Multiline(hwnd)) {
    const int row = (point.y - area.top) / LineHeight(dc.get()) + edit.first_line;
    line = static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(edit.lines.size()) - 1));
  }
  return IndexAtX(dc.get(), shown, edit.lines[line], point.x - area.left + edit.scroll_x);
}

// Checked for typed characters only; WM_SETTEXT and EM_REPLACESEL do not come through here.
bool Accepts(HWND hwnd, char16_t c) {
  if ((Style(hwnd) & ES_NUMBER) && (c < u'0' || c > u'9')) {
    MessageBeep(0);
    return false;
  }
  return true;
}

// Changes the letters a to z and A to Z, whose cases lie 32 apart ('a' is 97, 'A' is 65), and
// leaves other characters as they are.
char16_t Cased(HWND hwnd, char16_t c) {
  if ((Style(hwnd) & ES_UPPERCASE) && c >= u'a' && c <= u'z') return char16_t(c - 32);
  if ((Style(hwnd) & ES_LOWERCASE) && c >= u'A' && c <= u'Z') return char16_t(c + 32);
  return c;
}

// Handles typed characters; the Delete key is handled in OnKey. Backspace and Return come before
// the test that drops control characters, as both would fail it.
void OnChar(HWND hwnd, Edit& edit, char16_t c) {
  if (Style(hwnd) & ES_READONLY) return;
  if (c == u'\b') {
    if (edit.buffer.DeleteBackward()) Changed(hwnd, edit, true);
    return;
  }
  if (c == u'\r') {
    if (!Multiline(hwnd)) return;
    // A break is stored as CR LF, the pair that Layout hides and that the delete and arrow keys
    // treat as one.
    if (edit.buffer.ReplaceSelection(u"\r\n", true)) Changed(hwnd, edit, true);
    return;
  }
  if (c < u' ' && c != u'\t') return;
  if (c == u'\t' && !Multiline(hwnd)) return;
  if (!Accepts(hwnd, c)) return;
  const char16_t typed = Cased(hwnd, c);
  if (edit.buffer.ReplaceSelection({&typed, 1}, true)) Changed(hwnd, edit, true);
  else NotifyParent(hwnd, EN_MAXTEXT);
}

// Works out a new caret position and sets it at the end. With Shift the anchor stays and the
// selection grows; without it the anchor follows the caret and the selection goes.
void OnKey(HWND hwnd, Edit& edit, WPARAM vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  std::size_t caret = edit.buffer.caret();
  const std::size_t size = edit.buffer.text().size();
  const std::u16string& text = edit.buffer.text();
  switch (vk) {
    case VK_LEFT:
      // Without Shift, an arrow key first drops the selection and goes to its near end. Otherwise
      // it steps over a CR LF pair at once: in "a\r\nb", Left takes the caret from 3 to 1.
      if (!shift && edit.buffer.has_selection()) caret = edit.buffer.sel_start();
      else if (caret > 0) caret -= (caret >= 2 && text[caret - 1] == u'\n' && text[caret - 2] == u'\r') ? 2 : 1;
      break;
    case VK_RIGHT:
      if (!shift && edit.buffer.has_selection()) caret = edit.buffer.sel_end();
      else if (caret < size) caret += (caret + 1 < size && text[caret] == u'\r' && text[caret + 1] == u'\n') ? 2 : 1;
      break;
    case VK_HOME:
      caret = edit.lines[LineOf(edit, caret)].start;
      break;
    case VK_END:
      caret = edit.lines[LineOf(edit, caret)].end;
      break;
    case VK_UP:
    case VK_DOWN: {
      if (!Multiline(hwnd)) return;
      const std::size_t line = LineOf(edit, caret);
      // Breaks rather than returns, so that on the first or last line the key still drops the
      // selection.
      if ((vk == VK_UP && line == 0) || (vk == VK_DOWN && line + 1 >= edit.lines.size())) break;
      TextDc dc(hwnd, edit);
      const std::u16string shown = Shown(hwnd, edit);
      // Carries the caret's distance from the start of its line over to the next line and takes
      // the nearest index there.
      const int x = Width(dc.get(), std::u16string_view(shown).substr(edit.lines[line].start, caret - edit.lines[line].start));
      caret = IndexAtX(dc.get(), shown, edit.lines[vk == VK_UP ? line - 1 : line + 1], x);
      break;
    }
    case VK_DELETE:
      if (!(Style(hwnd) & ES_READONLY) && edit.buffer.DeleteForward()) Changed(hwnd, edit, true);
      // Returns because Changed has already scrolled and repainted, and `caret` is from before the
      // deletion.
      return;
    default:
      return;
  }
  edit.buffer.Select(static_cast<std::ptrdiff_t>(shift ? edit.buffer.anchor() : caret), static_cast<std::ptrdiff_t>(caret));
  SelectionMoved(hwnd, edit);
}

void DrawScrollBar(HWND hwnd, const Edit& edit, HDC dc, int visible) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int border = (Style(hwnd) & WS_BORDER) ? FrameWidth() : 0;
  const RECT bar{client.right - border - GetSystemMetrics(SM_CXVSCROLL), client.top + border, client.right - border,
                 client.bottom - border};
  const LookColours colours = Colours();
  FillSolid(dc, bar, colours.face);
  // Taking at least `visible` as the total keeps the thumb's share within the track when the lines
  // all fit.
  const int total = std::max<int>(static_cast<int>(edit.lines.size()), visible);
  const int track = bar.bottom - bar.top;
  const int thumb = std::max(Scale(8), track * visible / total);
  // With 40 lines, 10 visible and a track of 200, the thumb is 50 long; at first_line 15 it starts
  // 150 * 15 / 30 = 75 down the track. The divisor is at least 1 for text that fits.
  const int top = bar.top + (track - thumb) * edit.first_line / std::max(1, total - visible);
  FillSolid(dc, {bar.left + FrameWidth(), top, bar.right - FrameWidth(), top + thumb}, colours.shadow);
}

void Paint(HWND hwnd, Edit& edit, HDC dc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const LONG style = Style(hwnd);
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  // Read-only and disabled edits take their colours as a static text does.
  const UINT colour_message = (style & ES_READONLY) || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  const HBRUSH brush = ControlBrush(hwnd, dc, colour_message);
  FillRect(dc, &client, brush);
  const LookColours colours = Colours();
  if (style & WS_BORDER) DrawFrame(dc, client, enabled ? colours.frame : colours.disabled_text);
  // Selected before the measuring below, since LineHeight, VisibleLines and Width use the font in
  // the DC.
  const HGDIOBJ old_font = SelectObject(dc, edit.font ? edit.font : DialogFont());
  const RECT area = TextArea(hwnd);
  const int height = LineHeight(dc);
  const std::u16string shown = Shown(hwnd, edit);
  const COLORREF text_colour = enabled ? GetTextColor(dc) : colours.disabled_text;
  SetBkMode(dc, TRANSPARENT);
  const int visible = VisibleLines(hwnd, dc);
  const int first = Multiline(hwnd) ? edit.first_line : 0;
  // One line more than the whole ones, for the line cut off at the bottom edge.
  const int last = std::min<int>(static_cast<int>(edit.lines.size()), first + visible + 1);
  // Keeps scrolled or overlong text off the margins, the border and the scroll bar.
  const HRGN clip = CreateRectRgn(area.left, area.top, area.right, area.bottom);
  SelectClipRgn(dc, clip);
  const bool show_selection = edit.focused || (style & ES_NOHIDESEL);
  for (int i = first; i < last; ++i) {
    const Line& line = edit.lines[static_cast<std::size_t>(i)];
    const int y = area.top + (i - first) * height;
    int x = area.left - edit.scroll_x;
    const std::u16string_view row = std::u16string_view(shown).substr(line.start, line.end - line.start);
    if (!Multiline(hwnd)) {
      const int width = Width(dc, row);
      // The alignment is a number in the low two bits. In an area 100 wide, a text of 40 moves by
      // 30 when centred and by 60 when set right.
      if ((style & 0x3) == ES_CENTER) x += (area.right - area.left - width) / 2;
      else if ((style & 0x3) == ES_RIGHT) x += area.right - area.left - width;
    }
    const std::size_t sel_start = std::clamp(edit.buffer.sel_start(), line.start, line.end) - line.start;
    const std::size_t sel_end = std::clamp(edit.buffer.sel_end(), line.start, line.end) - line.start;
    const int x_sel = x + Width(dc, row.substr(0, sel_start));
    const int x_end = x + Width(dc, row.substr(0, sel_end));
    SetTextColor(dc, text_colour);
    // The row is drawn whole in the normal colour, then the selected part is painted over it.
    ExtTextOut(dc, x, y, 0, nullptr, row.data(), static_cast<UINT>(row.size()), nullptr);
    if (show_selection && sel_end > sel_start) {
      const RECT selected{x_sel, y, x_end, y + height};
      FillSelection(dc, selected);
      SetTextColor(dc, colours.highlight_text);
      ExtTextOut(dc, x_sel, y, 0, nullptr, row.data() + sel_start, static_cast<UINT>(sel_end - sel_start), nullptr);
    }
    const std::size_t caret = edit.buffer.caret();
    // At a wrap the caret's index is the end of one line and the start of the next; asking LineOf
    // draws it once, on the lower one.
    if (edit.focused && caret >= line.start && caret <= line.end && LineOf(edit, caret) == static_cast<std::size_t>(i)) {
      const int x_caret = x + Width(dc, row.substr(0, caret - line.start));
      FillSolid(dc, {x_caret, y, x_caret + FrameWidth(), y + height}, colours.text);
    }
  }
  // The clipping has to go before the scroll bar is drawn, as the bar lies outside the text area.
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  SelectObject(dc, old_font);
  if (style & WS_VSCROLL) DrawScrollBar(hwnd, edit, dc, visible);
}

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto edit = std::make_unique<Edit>();
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lp);
    // The window's name may be a small integer resource id in place of a pointer, which must not
    // be read as text.
    if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName)) edit->buffer.SetText(create->lpszName);
    // From here the window owns the state. `lines` is still empty and is filled when Changed first
    // runs, at WM_CREATE at the latest.
    SetWindowLongPtr(hwnd, kStateSlot, reinterpret_cast<LONG_PTR>(edit.release()));
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  Edit* edit = Of(hwnd);
  if (!edit) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_CREATE:
      Changed(hwnd, *edit, false);
      return 0;
    case WM_NCDESTROY:
    {
      // Takes the state back, so that it is freed on leaving this block. The slot is cleared
      // before DefWindowProc, so a message arriving after that finds no state.
      const std::unique_ptr<Edit> owned(edit);  // made at WM_NCCREATE, released into the window
      SetWindowLongPtr(hwnd, kStateSlot, 0);
      return DefWindowProc(hwnd, msg, wp, lp);
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
      const auto* key = reinterpret_cast<const MSG*>(lp);
      // Claims Return from the dialog, which would otherwise press its default button.
      if (Multiline(hwnd) && (Style(hwnd) & ES_WANTRETURN) && key && key->wParam == VK_RETURN) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETTEXT:
      edit->buffer.SetText(lp ? reinterpret_cast<LPCWSTR>(lp) : u"");
      edit->modified = false;
      // The scroll positions are reset before Changed, whose ScrollToCaret starts from them.
      // EN_CHANGE is sent apart, because notify would mark the edit as modified.
      edit->first_line = 0;
      edit->scroll_x = 0;
      Changed(hwnd, *edit, false);
      NotifyParent(hwnd, EN_CHANGE);
      return TRUE;
    case WM_GETTEXT: {
      auto* out = reinterpret_cast<LPWSTR>(lp);
      if (!out || wp == 0) return 0;
      // Leaves room for the null and returns the count without it; a size of zero was turned away
      // above, where wp - 1 would wrap round.
      const std::size_t n = std::min<std::size_t>(edit->buffer.text().size(), wp - 1);
      std::copy_n(edit->buffer.text().data(), n, out);
      out[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(edit->buffer.text().size());
    case WM_SETFONT:
      edit->font = reinterpret_cast<HFONT>(wp);
      Changed(hwnd, *edit, false);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(edit->font);
    case WM_SIZE:
      // A new width can wrap the text elsewhere, so the lines are rebuilt.
      Changed(hwnd, *edit, false);
      return 0;
    case EM_GETSEL: {
      const auto start = static_cast<DWORD>(edit->buffer.sel_start());
      const auto end = static_cast<DWORD>(edit->buffer.sel_end());
      if (wp) *reinterpret_cast<DWORD*>(wp) = start;
      if (lp) *reinterpret_cast<DWORD*>(lp) = end;
      // The result has 16 bits for each end, so larger positions are capped at 65535; the pointers
      // receive the full values.
      return MAKELRESULT(static_cast<WORD>(std::min<DWORD>(start, 0xFFFF)), static_cast<WORD>(std::min<DWORD>(end, 0xFFFF)));
    }
    case EM_SETSEL:
      // The casts to int bring back negative values: 0 and -1 select the whole text, and a start
      // of -1 removes the selection.
      edit->buffer.Select(static_cast<int>(wp), static_cast<int>(lp));
      SelectionMoved(hwnd, *edit);
      return 0;
    case EM_REPLACESEL:
      // wp says whether the change can be undone. Unlike WM_SETTEXT, this keeps to the limit and
      // marks the edit as modified.
      if (edit->buffer.ReplaceSelection(lp ? reinterpret_cast<LPCWSTR>(lp) : u"", wp != 0)) Changed(hwnd, *edit, true);
      return 0;
    case EM_CANUNDO:
      return edit->buffer.CanUndo();
    case WM_UNDO:
    case EM_UNDO:
      if (!edit->buffer.Undo()) return FALSE;
      Changed(hwnd, *edit, true);
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      edit->buffer.ForgetUndo();
      return 0;
    case EM_LIMITTEXT:
      // Zero asks for the largest limit. Text already in the edit is not cut.
      edit->buffer.set_limit(wp ? wp : 0x7FFFFFFE);
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(edit->buffer.limit());
    case EM_SETREADONLY:
      SetWindowLong(hwnd, GWL_STYLE, wp ? (Style(hwnd) | ES_READONLY) : (Style(hwnd) & ~static_cast<LONG>(ES_READONLY)));
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    case EM_SETPASSWORDCHAR:
      edit->password_char = static_cast<WCHAR>(wp);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case EM_SCROLLCARET:
      SelectionMoved(hwnd, *edit);
      return TRUE;
    case EM_GETMODIFY:
      return edit->modified;
    case EM_SETMODIFY:
      edit->modified = wp != 0;
      return 0;
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(edit->lines.size());
    case EM_LINEINDEX: {
      // A negative number means the caret's line; one past the last line gives -1.
      const auto line = static_cast<int>(wp) < 0 ? LineOf(*edit, edit->buffer.caret()) : wp;
      return line < edit->lines.size() ? static_cast<LRESULT>(edit->lines[line].start) : -1;
    }
    case EM_LINELENGTH: {
      const std::size_t index = static_cast<int>(wp) < 0 ? edit->buffer.caret() : wp;
      // The length of the line that holds this character index, without its line break.
      const Line& line = edit->lines[LineOf(*edit, index)];
      return static_cast<LRESULT>(line.end - line.start);
    }
    case EM_LINEFROMCHAR:
      return static_cast<LRESULT>(LineOf(*edit, static_cast<int>(wp) < 0 ? edit->buffer.caret() : wp));
    case WM_CHAR:
      OnChar(hwnd, *edit, static_cast<char16_t>(wp));
      return 0;
    case WM_KEYDOWN:
      OnKey(hwnd, *edit, wp);
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      const std::size_t at = IndexAtPoint(hwnd, *edit, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      const bool extend = (wp & MK_SHIFT) != 0;
      // With Shift the old anchor stays, so the press extends the selection to the pen.
      edit->buffer.Select(static_cast<std::ptrdiff_t>(extend ? edit->buffer.anchor() : at), static_cast<std::ptrdiff_t>(at));
      edit->selecting = true;
      // With the capture the moves keep coming while the pen is outside the window.
      SetCapture(hwnd);
      SelectionMoved(hwnd, *edit);
      return 0;
    }
    case WM_MOUSEMOVE:
      // The capture is checked too, because another window may have taken it while `selecting` was
      // still set.
      if (edit->selecting && GetCapture() == hwnd) {
        const std::size_t at = IndexAtPoint(hwnd, *edit, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        edit->buffer.Select(static_cast<std::ptrdiff_t>(edit->buffer.anchor()), static_cast<std::ptrdiff_t>(at));
        SelectionMoved(hwnd, *edit);
      }
      return 0;
    case WM_LBUTTONUP:
      if (edit->selecting) {
        edit->selecting = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_SETFOCUS:
      edit->focused = true;
      // The caret, and without ES_NOHIDESEL the selection too, shows only with the focus, so
      // gaining or losing it needs a repaint.
      InvalidateRect(hwnd, nullptr, FALSE);
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      edit->focused = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND:
      // Paint fills the whole client area itself, and erasing first would only flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      const HDC dc = BeginPaint(hwnd, &paint);
      Paint(hwnd, *edit, dc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// Runs during static initialisation. The extra bytes make the slot in which EditProc keeps its
// state pointer.
const bool kRegistered = AddStandardClass({.name = u"EDIT", .proc = &EditProc, .window_extra = kExtraBytes});

}  // namespace
}  // namespace ce::controls
