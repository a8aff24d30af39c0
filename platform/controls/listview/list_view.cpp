/*
 * Holds the rows, columns, item states and image lists of a list view and answers its LVM_
 * messages. Rows are either stored in items_ or, when OwnerData() is true, kept by the parent,
 * with just a count and the states that differ from PlainState() held here. Reading goes through
 * Show, which asks the parent for text or images it must supply. State changes requested by
 * messages go through SetItemState and ChangeState, which store first and notify afterwards.
 * Notifications run the parent's code at once, so the parent can call back into the control in the
 * middle of an operation.
 */
#include "controls/listview/list_view.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ce/text.h"
#include "controls/common/control_look.h"
#include "controls/common/control_state.h"

namespace ce::controls {
namespace {

std::u16string TextOf(LPCWSTR text) { return text ? std::u16string(text) : std::u16string(); }

// Copies text into a caller's buffer of `capacity` characters, cut and terminated.
int CopyOut(const std::u16string& text, LPWSTR buffer, int capacity) {
  // The result counts characters without the terminator. A capacity of 5 turns "folder" into
  // "fold" and returns 4; with no buffer or no room nothing is written.
  if (!buffer || capacity <= 0) return 0;
  const int length = std::min(static_cast<int>(text.size()), capacity - 1);
  std::copy_n(text.data(), length, buffer);
  buffer[length] = u'\0';
  return length;
}

bool SameText(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (towlower(a[i]) != towlower(b[i])) return false;
  return true;
}

}  // namespace

ListView::ListView(HWND hwnd, const CREATESTRUCT&) : hwnd_(hwnd) {}

int ListView::Count() const { return OwnerData() ? data_count_ : static_cast<int>(items_.size()); }

// An index out of range has state 0, so callers may ask without checking first. In an owner-data
// list a row missing from the map has the plain state.
UINT ListView::StateOf(int index) const {
  if (index < 0 || index >= Count()) return 0;
  if (!OwnerData()) return items_[static_cast<std::size_t>(index)].state;
  const auto found = data_states_.find(index);
  return found == data_states_.end() ? PlainState() : found->second;
}

// The index must be valid for stored rows. Owner-data rows that return to the plain state are
// dropped from the map, so its size follows the number of unusual rows and not the length of the
// list.
void ListView::StoreState(int index, UINT state) {
  if (!OwnerData()) {
    items_[static_cast<std::size_t>(index)].state = state;
    return;
  }
  if (state == PlainState()) data_states_.erase(index);
  else data_states_[index] = state;
}

// Collects what a row shows. The mask limits which parts the parent may be asked for; stored
// values are filled in regardless. For a list with stored rows the caller must pass a valid index.
ShownItem ListView::Show(int index, UINT mask, int subitem) const {
  ShownItem shown;
  shown.state = StateOf(index);
  bool ask_text = false;
  bool ask_image = false;
  if (OwnerData()) {
    ask_text = (mask & LVIF_TEXT) != 0;
    ask_image = (mask & LVIF_IMAGE) != 0;
  } else {
    const ListViewItem& item = items_[static_cast<std::size_t>(index)];
    shown.param = item.param;
    if (subitem == 0) {
      shown.text = item.text;
      ask_text = (mask & LVIF_TEXT) && item.text_callback;
      shown.image = item.image;
      ask_image = (mask & LVIF_IMAGE) && item.image == I_IMAGECALLBACK;
    } else if (static_cast<std::size_t>(subitem) <= item.subitems.size()) {
      // Column 0 is the item's own text, so column 1 is subitems[0]. A column beyond the stored
      // texts gives empty text.
      shown.text = item.subitems[static_cast<std::size_t>(subitem) - 1];
    }
  }
  // Fully stored rows end here without a message to the parent.
  if (!ask_text && !ask_image) return shown;
  NMLVDISPINFO info{};
  // Zeroed, so a parent that writes nothing yields empty text. It lives on the stack and the text
  // is copied out before returning.
  std::array<char16_t, 260> buffer{};
  info.item.mask = (ask_text ? LVIF_TEXT : 0) | (ask_image ? LVIF_IMAGE : 0);
  info.item.iItem = index;
  info.item.iSubItem = subitem;
  info.item.pszText = buffer.data();
  info.item.cchTextMax = static_cast<int>(buffer.size());
  info.item.iImage = I_IMAGENONE;
  info.item.lParam = shown.param;
  info.item.state = shown.state;
  Notify(info.hdr, LVN_GETDISPINFO);
  // LPSTR_TEXTCALLBACK is a marker value and not readable memory, so it must be ruled out before
  // reading.
  if (ask_text && info.item.pszText && info.item.pszText != LPSTR_TEXTCALLBACK) {
    // The parent may answer with its own buffer; read at most a buffer's worth of it.
    const LPCWSTR text = info.item.pszText;
    std::size_t length = 0;
    while (length < 1024 && text[length]) ++length;
    shown.text.assign(text, length);
  }
  if (ask_image) shown.image = info.item.iImage;
  return shown;
}

// The default row height goes out with the question and stands if there is no parent or no answer.
// The limits turn an answer of 0 into 1 and one of 5000 into 4096.
int ListView::Measure(int index, LPARAM param) const {
  HWND parent = GetParent(hwnd_);
  MEASUREITEMSTRUCT measure{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(hwnd_)), static_cast<UINT>(index), 0,
                            static_cast<UINT>(DefaultRowHeight()), static_cast<ULONG_PTR>(param)};
  if (parent) SendMessage(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  return std::clamp(static_cast<int>(measure.itemHeight), 1, 4096);
}

// Owner-data lists refuse insertion, as their rows belong to the parent; they grow through
// SetItemCount.
LRESULT ListView::InsertItem(const LVITEM* item) {
  if (!item || OwnerData() || item->iSubItem != 0) return -1;
  // Positions past the end append: asking for 1000 in a list of 3 gives index 3, which is the
  // value returned.
  const int index = std::clamp(item->iItem, 0, Count());
  ListViewItem entry;
  if (item->mask & LVIF_TEXT) {
    entry.text_callback = item->pszText == LPSTR_TEXTCALLBACK;
    if (!entry.text_callback) entry.text = TextOf(item->pszText);
  }
  if (item->mask & LVIF_IMAGE) entry.image = item->iImage;
  if (item->mask & LVIF_PARAM) entry.param = item->lParam;
  // Selection and focus are left out here and applied later through SetItemState, so that other
  // rows give them up and the parent is told.
  if (item->mask & LVIF_STATE) entry.state = item->state & item->stateMask & ~(LVIS_SELECTED | LVIS_FOCUSED);
  // With check boxes on, a row without a state image gets image 1. An image chosen by the caller
  // is kept.
  if ((ex_style_ & LVS_EX_CHECKBOXES) && !(entry.state & LVIS_STATEIMAGEMASK)) entry.state |= INDEXTOSTATEIMAGEMASK(1);
  // One text fewer than there are columns, because column 0 uses the item's own text. Three
  // columns give two subitems.
  entry.subitems.resize(columns_.empty() ? 0 : columns_.size() - 1);
  items_.insert(items_.begin() + index, std::move(entry));
  // Moved before the state is applied below, since giving the new row the focus sets mark_ to its
  // index.
  if (mark_ >= index) ++mark_;
  // Measured after the row is in place, with its param, so the parent can identify it.
  if (OwnerDrawn()) items_[static_cast<std::size_t>(index)].height = Measure(index, items_[static_cast<std::size_t>(index)].param);
  if ((item->mask & LVIF_STATE) && (item->stateMask & (LVIS_SELECTED | LVIS_FOCUSED)))
    SetItemState(index, item->state, item->stateMask & (LVIS_SELECTED | LVIS_FOCUSED));
  NotifyItem(LVN_INSERTITEM, index, 0, 0, 0, POINT{});
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return index;
}

// The parent is told while the row still exists, so it can still read the param and free what it
// refers to.
bool ListView::DeleteItem(int index) {
  if (index < 0 || index >= Count()) return false;
  NotifyItem(LVN_DELETEITEM, index, 0, 0, 0, POINT{});
  if (OwnerData()) {
    --data_count_;
    data_states_.erase(index);
    // The states of the rows after it move up with them.
    std::unordered_map<int, UINT> moved;
    // Keys in a map cannot be altered in place, so a new one is built. Deleting row 4 with states
    // at 2 and 7 leaves them at 2 and 6.
    for (const auto& [at, held] : data_states_) moved.emplace(at > index ? at - 1 : at, held);
    data_states_ = std::move(moved);
  } else {
    if (index >= Count()) return false;  // the parent may have emptied the list while told
    items_.erase(items_.begin() + index);
  }
  if (mark_ == index) mark_ = -1;
  else if (mark_ > index) --mark_;
  // The top row is passed through SetTop again because the number of rows has changed.
  SetTop(top_);
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return true;
}

// Sends one notification for the whole list, before anything is cleared, and no LVN_DELETEITEM for
// single rows.
void ListView::DeleteAllItems() {
  NotifyItem(LVN_DELETEALLITEMS, -1, 0, 0, 0, POINT{});
  items_.clear();
  data_states_.clear();
  data_count_ = 0;
  mark_ = -1;
  top_ = 0;
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// Fills just the fields named in the caller's mask. The caller supplies the text buffer, and state
// is reduced to the bits in stateMask.
bool ListView::GetItem(LVITEM* item) const {
  if (!item || item->iItem < 0 || item->iItem >= Count()) return false;
  const ShownItem shown = Show(item->iItem, item->mask, item->iSubItem);
  if (item->mask & LVIF_TEXT) CopyOut(shown.text, item->pszText, item->cchTextMax);
  if (item->mask & LVIF_IMAGE) item->iImage = shown.image;
  if (item->mask & LVIF_PARAM) item->lParam = shown.param;
  if (item->mask & LVIF_STATE) item->state = shown.state & item->stateMask;
  return true;
}

bool ListView::SetItem(const LVITEM* item) {
  // The row must exist; setting never creates one.
  if (!item || item->iItem < 0 || item->iItem >= Count() || item->iSubItem < 0) return false;
  const int index = item->iItem;
  if (!OwnerData()) {
    ListViewItem& entry = items_[static_cast<std::size_t>(index)];
    if (item->iSubItem > 0) {
      if (!(item->mask & LVIF_TEXT)) return true;
      // Texts may be set for columns not yet inserted: setting subitem 3 on a row with one stored
      // text extends it to three.
      if (static_cast<std::size_t>(item->iSubItem) > entry.subitems.size()) entry.subitems.resize(static_cast<std::size_t>(item->iSubItem));
      entry.subitems[static_cast<std::size_t>(item->iSubItem) - 1] = item->pszText == LPSTR_TEXTCALLBACK ? u"" : TextOf(item->pszText);
      InvalidateItem(index);
      return true;
    }
    if (item->mask & LVIF_TEXT) {
      entry.text_callback = item->pszText == LPSTR_TEXTCALLBACK;
      entry.text = entry.text_callback ? u"" : TextOf(item->pszText);
    }
    if (item->mask & LVIF_IMAGE) entry.image = item->iImage;
    if (item->mask & LVIF_PARAM) entry.param = item->lParam;
  }
  // State goes last because it can notify the parent, which may change items_. The reference to
  // the entry has gone out of scope by then. For owner-data lists this is the part of the request
  // that is stored.
  if (item->mask & LVIF_STATE) SetItemState(index, item->state, item->stateMask);
  InvalidateItem(index);
  return true;
}

// The row comes from the index argument, so the structure's iItem and mask are not consulted.
LRESULT ListView::GetItemText(int index, LVITEM* item) const {
  if (!item || index < 0 || index >= Count()) return 0;
  return CopyOut(Show(index, LVIF_TEXT, item->iSubItem).text, item->pszText, item->cchTextMax);
}

// Changes one item's state and tells the parent what changed.
void ListView::ChangeState(int index, UINT state, UINT mask) {
  const UINT old_state = StateOf(index);
  // Bits outside the mask survive. A focused and selected row (3) with mask LVIS_SELECTED (2) and
  // state 0 becomes just focused (1).
  const UINT new_state = (old_state & ~mask) | (state & mask);
  // Setting a state a row already has sends no notification, which also ends a loop in which a
  // parent's handler sets the same state again.
  if (new_state == old_state) return;
  // Stored before the parent is told, so a query from its handler sees the new state.
  StoreState(index, new_state);
  if ((new_state & LVIS_FOCUSED) && !(old_state & LVIS_FOCUSED)) mark_ = index;
  InvalidateItem(index);
  NotifyItem(LVN_ITEMCHANGED, index, new_state, old_state, LVIF_STATE, POINT{});
}

// Index -1 addresses all rows. The parent hears of the rows that lose focus or selection before
// the one that gains it.
bool ListView::SetItemState(int index, UINT state, UINT mask) {
  if (index < -1 || index >= Count()) return false;
  const bool single = (Style() & LVS_SINGLESEL) != 0;
  // One focused item, and one selected item in a single-selection list: the others let go first.
  const bool takes_focus = (mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED);
  const bool takes_selection = single && (mask & LVIS_SELECTED) && (state & LVIS_SELECTED);
  if (index >= 0 && (takes_focus || takes_selection)) {
    const UINT release = (takes_focus ? LVIS_FOCUSED : 0) | (takes_selection ? LVIS_SELECTED : 0);
    if (!OwnerData()) {
      // Each change runs the parent's handler, so Count() is read again on every pass.
      for (int other = 0; other < Count(); ++other)
        if (other != index && (StateOf(other) & release)) ChangeState(other, 0, release);
    } else {
      // ChangeState can erase entries from data_states_, which would break iteration over it, so
      // the affected rows are collected first.
      std::vector<int> holders;
      for (const auto& [at, held] : data_states_)
        if (at != index && (held & release)) holders.push_back(at);
      for (int at : holders) ChangeState(at, 0, release);
    }
  }
  if (index == -1 && OwnerData()) {
    // The parent holds the items: only the states kept here change, and it hears of it once.
    for (auto& [at, held] : data_states_) held = (held & ~mask) | (state & mask);
    // Erased in a second step because entries cannot be removed while the loop above walks the
    // map.
    std::erase_if(data_states_, [&](const auto& entry) { return entry.second == PlainState(); });
    if (!(state & mask & LVIS_FOCUSED) && (mask & LVIS_FOCUSED)) mark_ = -1;
    InvalidateRect(hwnd_, nullptr, TRUE);
    NotifyItem(LVN_ITEMCHANGED, -1, state & mask, 0, LVIF_STATE, POINT{});
    return true;
  }
  if (index == -1) {
    for (int i = 0; i < Count(); ++i) ChangeState(i, state, mask);
    return true;
  }
  ChangeState(index, state, mask);
  return true;
}

// The row `start` itself is not considered, so -1 begins with row 0 and feeding each result back
// visits every match once. With no state flags every row matches; with both, a row must have both.
int ListView::NextItem(int start, UINT flags) const {
  const int count = Count();
  const UINT wanted = flags & (LVNI_SELECTED | LVNI_FOCUSED);
  const auto matches = [&](int i) { return (StateOf(i) & wanted) == wanted; };
  if (flags & LVNI_ABOVE) {
    // In icon view, above means one line up in the same column. With 4 columns, row 6 gives 2 and
    // row 2 gives -1.
    if (View() == LVS_ICON) return start - Columns() >= 0 ? start - Columns() : -1;
    for (int i = start - 1; i >= 0; --i)
      if (matches(i)) return i;
    return -1;
  }
  if (flags & LVNI_BELOW && View() == LVS_ICON) return start >= 0 && start + Columns() < count ? start + Columns() : -1;
  if (OwnerData() && wanted) {
    // Only items with a stored state can match.
    int best = -1;
    // The map has no order, so the lowest index after `start` is kept while looking at all
    // entries. This costs the number of stored states, not the number of rows.
    for (const auto& [at, held] : data_states_)
      if (at > start && (held & wanted) == wanted && (best < 0 || at < best)) best = at;
    return best;
  }
  for (int i = std::max(start + 1, 0); i < count; ++i)
    if (matches(i)) return i;
  return -1;
}

// Starts with the row after `start`, so -1 searches from the top. When both are given, LVFI_PARAM
// takes precedence over the text flags.
int ListView::FindItem(int start, const LVFINDINFO* find) const {
  if (!find) return -1;
  const int count = Count();
  for (int step = 1; step <= count; ++step) {
    const int i = start + step;
    // With 5 rows and start 3, step 1 looks at row 4 and step 2 would be 5: the search ends there,
    // or goes on at row 0 with LVFI_WRAP and finishes on row 3.
    if (i >= count && !(find->flags & LVFI_WRAP)) break;
    // The second addition and remainder keep the index from being negative when `start` is below
    // -1.
    const int index = ((i % count) + count) % count;
    if (find->flags & LVFI_PARAM) {
      // An empty mask keeps Show from sending a message for each row.
      if (Show(index, 0).param == find->lParam) return index;
      continue;
    }
    if (find->flags & (LVFI_STRING | LVFI_PARTIAL)) {
      if (!find->psz) return -1;
      const std::u16string_view wanted(find->psz);
      // Rows whose text the parent supplies cost one LVN_GETDISPINFO each here.
      const ShownItem shown = Show(index, LVIF_TEXT);
      const std::u16string_view text(shown.text);
      // A partial match compares the beginning of the text, cut to the wanted length. A text
      // shorter than that cannot match.
      if (find->flags & LVFI_PARTIAL ? SameText(text.substr(0, std::min(text.size(), wanted.size())), wanted) &&
                                           text.size() >= wanted.size()
                                     : SameText(text, wanted))
        return index;
    }
  }
  return -1;
}

void ListView::SetItemCount(int count) {
  // For stored rows the count is a hint that reserves memory, and no rows appear.
  if (!OwnerData()) {
    items_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    return;
  }
  data_count_ = std::max(count, 0);
  // States beyond the new end are dropped, so they do not reappear if the list grows again.
  std::erase_if(data_states_, [&](const auto& entry) { return entry.first >= data_count_; });
  if (mark_ >= data_count_) mark_ = -1;
  // Owner-data rows share one height, so the parent is asked once, with index 0 and no param.
  if (OwnerDrawn() && data_height_ == 0) data_height_ = Measure(0, 0);
  SetTop(top_);
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// An index past the last column appends, and the index really used is returned. A column without
// LVCF_WIDTH gets 60 scaled units.
LRESULT ListView::InsertColumn(int index, const LVCOLUMN* column) {
  if (!column || index < 0) return -1;
  const int at = std::min(index, static_cast<int>(columns_.size()));
  ListViewColumn entry;
  if (column->mask & LVCF_TEXT) entry.text = TextOf(column->pszText);
  entry.width = (column->mask & LVCF_WIDTH) ? std::max(column->cx, 0) : Scale(60);
  if (column->mask & LVCF_FMT) entry.format = column->fmt;
  columns_.insert(columns_.begin() + at, std::move(entry));
  // Keeps the subitems one fewer than the columns. The first column therefore adds none.
  for (ListViewItem& item : items_) item.subitems.resize(columns_.size() - 1);
  InvalidateRect(hwnd_, nullptr, TRUE);
  return at;
}

bool ListView::DeleteColumn(int index) {
  if (index < 0 || index >= static_cast<int>(columns_.size())) return false;
  columns_.erase(columns_.begin() + index);
  // Column 1 is subitems[0], hence index - 1. Rows with fewer stored texts than that are left as
  // they are, and column 0 has no entry here.
  for (ListViewItem& item : items_)
    if (index > 0 && static_cast<std::size_t>(index) <= item.subitems.size()) item.subitems.erase(item.subitems.begin() + (index - 1));
  InvalidateRect(hwnd_, nullptr, TRUE);
  return true;
}

bool ListView::SetColumnWidth(int index, int width) {
  if (index < 0 || index >= static_cast<int>(columns_.size())) return false;
  // Both automatic widths give the column whatever the others leave, at least 20 scaled units:
  // with 240 inside and 100 used by others it gets 140. They are negative codes, so this must come
  // before the limit to 0 below.
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    const RECT client = Inner();
    int others = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (static_cast<int>(i) != index) others += columns_[i].width;
    width = std::max(Scale(20), static_cast<int>(client.right - client.left) - others);
  }
  columns_[static_cast<std::size_t>(index)].width = std::max(width, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
  return true;
}

// Returns the list it replaces without destroying it, so that one passes back to the caller. An
// unknown kind changes nothing and returns null.
HIMAGELIST ListView::SetImageList(int kind, HIMAGELIST list) {
  HIMAGELIST* slot = kind == LVSIL_NORMAL ? &normal_images_ : kind == LVSIL_SMALL ? &small_images_
                                                             : kind == LVSIL_STATE ? &state_images_ : nullptr;
  if (!slot) return nullptr;
  HIMAGELIST old = std::exchange(*slot, list);
  default_height_ = 0;
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return old;
}

void ListView::SetExtendedStyle(DWORD mask, DWORD styles) {
  // A mask of 0 means all bits, so the styles then replace the whole set; otherwise bits outside
  // the mask stay.
  const DWORD applies = mask ? mask : 0xFFFFFFFF;
  const DWORD before = ex_style_;
  ex_style_ = (ex_style_ & ~applies) | (styles & applies);
  default_height_ = 0;
  // Acts just when the check box style changes. Switching it on gives image 1 to rows that have
  // none, and switching it off clears the state image of all stored rows. The bits are written
  // directly, so no LVN_ITEMCHANGED is sent.
  if ((ex_style_ & LVS_EX_CHECKBOXES) && !(before & LVS_EX_CHECKBOXES)) {
    for (ListViewItem& item : items_)
      if (!(item.state & LVIS_STATEIMAGEMASK)) item.state |= INDEXTOSTATEIMAGEMASK(1);
  } else if (!(ex_style_ & LVS_EX_CHECKBOXES) && (before & LVS_EX_CHECKBOXES)) {
    for (ListViewItem& item : items_) item.state &= ~LVIS_STATEIMAGEMASK;
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT ListView::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  const POINT point{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  const int index = static_cast<int>(wp);
  switch (msg) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: OnPenDown(point, false); return 0;
    case WM_LBUTTONDBLCLK: OnPenDown(point, true); return 0;
    case WM_MOUSEMOVE: OnPenMove(point); return 0;
    case WM_LBUTTONUP: OnPenUp(point); return 0;
    case WM_CAPTURECHANGED:
      // lParam names the window that takes the capture. If it is this one, the pen action
      // continues.
      if (reinterpret_cast<HWND>(lp) != hwnd_) pen_down_ = dragging_ = false;
      return 0;
    case WM_KEYDOWN: OnKeyDown(wp); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL: OnVScroll(LOWORD(wp)); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      NMHDR header{};
      Notify(header, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    }
    case WM_SIZE:
      SetTop(top_);
      UpdateScrollBar();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wp);
      default_height_ = 0;
      if (lp) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_DESTROY:
      // The control owns its image lists unless LVS_SHAREIMAGELISTS is set, in which case the
      // caller must destroy them.
      if (!(Style() & LVS_SHAREIMAGELISTS)) {
        for (HIMAGELIST list : {normal_images_, small_images_, state_images_})
          if (list) ImageList_Destroy(list);
      }
      normal_images_ = small_images_ = state_images_ = nullptr;
      return 0;
    case LVM_GETITEMCOUNT: return Count();
    case LVM_INSERTITEM: return InsertItem(reinterpret_cast<const LVITEM*>(lp));
    case LVM_DELETEITEM: return DeleteItem(index);
    case LVM_DELETEALLITEMS: DeleteAllItems(); return TRUE;
    case LVM_GETITEM: return GetItem(reinterpret_cast<LVITEM*>(lp));
    case LVM_SETITEM: return SetItem(reinterpret_cast<const LVITEM*>(lp));
    case LVM_SETITEMTEXT: {
      auto* item = reinterpret_cast<LVITEM*>(lp);
      if (!item) return FALSE;
      // Works on a copy, so the caller's structure keeps its own mask and row. The row comes from
      // wParam, the column and text from the structure.
      LVITEM change = *item;
      change.mask = LVIF_TEXT;
      change.iItem = index;
      return SetItem(&change);
    }
    case LVM_GETITEMTEXT: return GetItemText(index, reinterpret_cast<LVITEM*>(lp));
    case LVM_GETITEMSTATE: return StateOf(index) & static_cast<UINT>(lp);
    case LVM_SETITEMSTATE: {
      auto* item = reinterpret_cast<const LVITEM*>(lp);
      return item && SetItemState(index, item->state, item->stateMask);
    }
    case LVM_GETSELECTIONMARK: return mark_;
    // Limited to -1 up to the last row, so an empty list allows just -1. The previous mark is
    // returned.
    case LVM_SETSELECTIONMARK: return std::exchange(mark_, std::clamp(static_cast<int>(lp), -1, Count() - 1));
    case LVM_GETSELECTEDCOUNT: {
      int selected = 0;
      for (int i = NextItem(-1, LVNI_SELECTED); i >= 0; i = NextItem(i, LVNI_SELECTED)) ++selected;
      return selected;
    }
    case LVM_GETNEXTITEM: return NextItem(index, static_cast<UINT>(lp));
    case LVM_FINDITEM: return FindItem(index, reinterpret_cast<const LVFINDINFO*>(lp));
    case LVM_ENSUREVISIBLE:
      if (index < 0 || index >= Count()) return FALSE;
      EnsureVisible(index);
      return TRUE;
    // In icon view top_ counts lines, not items: with 4 columns a top line of 2 means item 8.
    case LVM_GETTOPINDEX: return View() == LVS_ICON ? top_ * Columns() : top_;
    case LVM_GETCOUNTPERPAGE: return View() == LVS_ICON ? VisibleLines() * Columns() : VisibleLines();
    case LVM_SCROLL: {
      // The distance arrives in pixels and is cut to whole lines: 50 pixels with lines of 20
      // scroll 2 lines. The divisor is at least 1.
      const int rows = static_cast<int>(lp) / std::max(1, LineHeight(top_));
      SetTop(top_ + rows);
      return TRUE;
    }
    case LVM_GETITEMRECT: {
      // On entry rect->left holds the code for the part of the item wanted; it is read before the
      // result overwrites it.
      auto* rect = reinterpret_cast<RECT*>(lp);
      if (!rect || index < 0 || index >= Count()) return FALSE;
      *rect = ItemRect(index, rect->left);
      return TRUE;
    }
    case LVM_HITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lp);
      if (!info) return -1;
      info->iItem = ItemAt(info->pt, &info->flags);
      info->iSubItem = 0;
      return info->iItem;
    }
    case LVM_REDRAWITEMS:
      // Both ends are included and limited to existing rows.
      for (int i = std::max(0, index); i <= std::min(static_cast<int>(lp), Count() - 1); ++i) InvalidateItem(i);
      return TRUE;
    case LVM_SETITEMCOUNT: SetItemCount(index); return TRUE;
    case LVM_INSERTCOLUMN: return InsertColumn(index, reinterpret_cast<const LVCOLUMN*>(lp));
    case LVM_DELETECOLUMN: return DeleteColumn(index);
    case LVM_GETCOLUMN: {
      auto* column = reinterpret_cast<LVCOLUMN*>(lp);
      if (!column || index < 0 || index >= static_cast<int>(columns_.size())) return FALSE;
      const ListViewColumn& entry = columns_[static_cast<std::size_t>(index)];
      if (column->mask & LVCF_WIDTH) column->cx = entry.width;
      if (column->mask & LVCF_FMT) column->fmt = entry.format;
      if (column->mask & LVCF_TEXT) CopyOut(entry.text, column->pszText, column->cchTextMax);
      return TRUE;
    }
    // The width is the low 16 bits taken as signed, so the automatic codes -1 and -2 arrive
    // intact.
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(index, static_cast<SHORT>(LOWORD(static_cast<DWORD>(lp))));
    case LVM_GETCOLUMNWIDTH:
      return index >= 0 && index < static_cast<int>(columns_.size()) ? columns_[static_cast<std::size_t>(index)].width : 0;
    case LVM_SETIMAGELIST: return reinterpret_cast<LRESULT>(SetImageList(index, reinterpret_cast<HIMAGELIST>(lp)));
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(index == LVSIL_NORMAL ? normal_images_ : index == LVSIL_SMALL ? small_images_
                                       : index == LVSIL_STATE ? state_images_ : nullptr);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      // Read before the change because the message returns the previous styles.
      const DWORD old = ex_style_;
      SetExtendedStyle(static_cast<DWORD>(wp), static_cast<DWORD>(lp));
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return ex_style_;
    case LVM_SETBKCOLOR: return TRUE;
    case LVM_GETBKCOLOR: return GetSysColor(COLOR_WINDOW);
    default: return DefWindowProc(hwnd_, msg, wp, lp);
  }
}

namespace {
// Registers the class during static initialization; CS_DBLCLKS makes Windows send the double-tap
// message handled above.
[[maybe_unused]] const bool kRegistered = AddControlClass<ListView>(WC_LISTVIEW, CS_DBLCLKS);
}  // namespace

}  // namespace ce::controls
