/*
 * Moves the controls of a living dialog to the places another template gives them, without
 * recreating any window. ReadTemplateItems parses the raw resource into items, and RelayoutDialog
 * finds each item's control by id, converts its units to pixels, queues the move and lets Refresh
 * renew pictures and selections. The whole template is parsed before the first move, so a
 * malformed one leaves the dialog as it was.
 */
#include "foundation/dialogs/framework/relayout_dialog.h"

namespace foundation::dialogs {
namespace {

constexpr std::uint16_t kOrdinalMarker = 0xFFFF;
constexpr WORD kButtonClass = 0x80;
constexpr WORD kStaticClass = 0x82;
constexpr WORD kListBoxClass = 0x83;
constexpr WORD kComboBoxClass = 0x85;
constexpr DWORD kIconStyleBits = 0x3;
constexpr DWORD kBitmapStyleBits = 0xE;
// 4 + 4 + 2 bytes and four words of 2 make 18.
constexpr std::size_t kHeaderSize = 18;  // style, extended style, count, x, y, cx, cy
constexpr std::size_t kItemSize = 18;    // style, extended style, x, y, cx, cy, id

// Reads the template's bytes front to back; every read is checked against the end.
class TemplateReader {
 public:
  explicit TemplateReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Word(std::uint16_t& value) {
    // A failed read leaves both the position and the value unchanged.
    if (at_ + 2 > bytes_.size()) return false;
    // Built byte by byte, low byte first, so the address needs no alignment: 0x34, 0x12 gives
    // 0x1234.
    value = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return true;
  }
  bool Dword(DWORD& value) {
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    if (!Word(low) || !Word(high)) return false;
    value = static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16);
    return true;
  }
  bool Short(short& value) {
    std::uint16_t word = 0;
    if (!Word(word)) return false;
    value = static_cast<short>(word);
    return true;
  }
  // A field that is either the ordinal marker and an ordinal, or a terminated string.
  bool OrdinalOrText(bool& isOrdinal, std::uint16_t& ordinal) {
    std::uint16_t first = 0;
    if (!Word(first)) return false;
    isOrdinal = first == kOrdinalMarker;
    if (isOrdinal) return Word(ordinal);
    ordinal = 0;
    // The text is stepped over, not kept. An empty string is a single zero word, already read as
    // first, so the loop does not run.
    for (std::uint16_t unit = first; unit != 0;) {
      if (!Word(unit)) return false;
    }
    return true;
  }
  bool Skip(std::size_t count) {
    if (at_ + count > bytes_.size()) return false;
    at_ += count;
    return true;
  }
  // Counted from the start of the template: at 18 it skips 2, and at 20 the outer remainder turns
  // 4 into 0.
  bool AlignTo4() { return Skip((4 - at_ % 4) % 4); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

bool ReadItem(TemplateReader& reader, TemplateItem& item) {
  DWORD extended = 0;
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
  // Each item starts on a 4-byte boundary, and the fields must be read in this order because each
  // read moves the position on.
  if (!reader.AlignTo4() || !reader.Dword(item.style) || !reader.Dword(extended) || !reader.Short(x) ||
      !reader.Short(y) || !reader.Short(cx) || !reader.Short(cy) || !reader.Word(item.id)) {
    return false;
  }
  // The template stores sizes but RECT holds edges: x = 10 and cx = 50 give a right edge of 60,
  // still in dialog units.
  item.units = RECT{x, y, x + cx, y + cy};
  bool classIsOrdinal = false;
  std::uint16_t ordinal = 0;
  if (!reader.OrdinalOrText(classIsOrdinal, ordinal)) return false;
  // A class given by name becomes 0, which matches none of the classes Refresh handles.
  item.classOrdinal = classIsOrdinal ? ordinal : 0;
  if (!reader.OrdinalOrText(item.titleIsOrdinal, item.titleOrdinal)) return false;
  // A size of 6 leaves 4 bytes to skip; 0 and 2 leave none.
  std::uint16_t extra = 0;
  if (!reader.Word(extra)) return false;
  // The size of the creation data counts its own word.
  return extra <= 2 || reader.Skip(extra - 2u);
}

}  // namespace

std::optional<std::vector<TemplateItem>> ReadTemplateItems(std::span<const std::uint8_t> bytes) {
  TemplateReader reader(bytes);
  DWORD style = 0;
  DWORD extended = 0;
  std::uint16_t count = 0;
  // The three reads take 10 bytes; the 8 skipped are the dialog's own position and size, which a
  // relayout does not use.
  if (!reader.Dword(style) || !reader.Dword(extended) || !reader.Word(count) || !reader.Skip(kHeaderSize - 10)) {
    return std::nullopt;
  }
  bool isOrdinal = false;
  std::uint16_t ordinal = 0;
  // The values are discarded, but these fields vary in length and must be walked to find where the
  // items begin.
  for (int field = 0; field < 3; ++field) {  // menu, class, title
    if (!reader.OrdinalOrText(isOrdinal, ordinal)) return std::nullopt;
  }
  if (style & DS_SETFONT) {
    std::uint16_t points = 0;
    // Starts at 1 so that the loop reads at least one unit of the face name.
    std::uint16_t unit = 1;
    if (!reader.Word(points)) return std::nullopt;
    while (unit != 0) {
      if (!reader.Word(unit)) return std::nullopt;
    }
  }
  // Never trust the count for the reservation: each item needs at least its fixed part.
  std::vector<TemplateItem> items;
  // A count of 65535 in 180 bytes reserves room for 10 items.
  items.reserve(std::min<std::size_t>(count, bytes.size() / kItemSize));
  for (std::uint16_t i = 0; i < count; ++i) {
    TemplateItem item;
    if (!ReadItem(reader, item)) return std::nullopt;
    items.push_back(item);
  }
  return items;
}

}  // namespace foundation::dialogs

namespace {

using foundation::dialogs::TemplateItem;

// Pictures and selections that a move leaves stale.
void Refresh(HINSTANCE module, HWND control, const TemplateItem& item) {
  if ((item.classOrdinal == foundation::dialogs::kButtonClass ||
       item.classOrdinal == foundation::dialogs::kStaticClass) &&
      item.titleIsOrdinal) {
    const bool button = item.classOrdinal == foundation::dialogs::kButtonClass;
    const UINT setImage = button ? BM_SETIMAGE : STM_SETIMAGE;
    if (item.style & foundation::dialogs::kIconStyleBits) {
      const HICON icon = LoadIcon(module, MAKEINTRESOURCE(item.titleOrdinal));
      const auto old =
          reinterpret_cast<HICON>(SendMessage(control, setImage, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
      if (old && old != icon) DestroyIcon(old);
    } else if (item.style & foundation::dialogs::kBitmapStyleBits) {
      const HBITMAP bitmap = LoadBitmap(module, MAKEINTRESOURCE(item.titleOrdinal));
      const auto old =
          reinterpret_cast<HBITMAP>(SendMessage(control, setImage, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
      // The control hands back the bitmap it held, which would leak if not deleted here; the
      // comparison spares the one just set.
      if (old && old != bitmap) DeleteObject(old);
    }
    return;
  }
  if (item.classOrdinal == foundation::dialogs::kListBoxClass) {
    // Setting the same index again makes the list box scroll its selection into view at the new
    // size. LB_ERR means nothing is selected.
    const LRESULT selection = SendMessage(control, LB_GETCURSEL, 0, 0);
    if (selection != LB_ERR) SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(selection), 0);
  } else if (item.classOrdinal == foundation::dialogs::kComboBoxClass) {
    const LRESULT selection = SendMessage(control, CB_GETCURSEL, 0, 0);
    if (selection != CB_ERR) SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
  }
}

}  // namespace

// False means either that the template could not be read and nothing moved, or that the moves were
// made but two or more items had no id of their own.
bool RelayoutDialog(HINSTANCE module, HWND dialog, int templateId) {
  const HRSRC found = FindResource(module, MAKEINTRESOURCE(templateId), RT_DIALOG);
  const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* data = loaded ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
  if (!data) return false;
  const auto items = foundation::dialogs::ReadTemplateItems({data, SizeofResource(module, found)});
  if (!items) return false;
  HDWP batch = BeginDeferWindowPos(static_cast<int>(items->size()));
  int unnamed = 0;
  for (const auto& item : *items) {
    // GetDlgItem returns only the first control with a given id, so a second item with 0xFFFF
    // cannot reach its own control.
    if (item.id == 0xFFFF) ++unnamed;
    const HWND control = GetDlgItem(dialog, item.id);
    // The template may list a control this dialog does not have; it is passed over.
    if (!control) continue;
    RECT pixels = item.units;
    // Converts dialog units to pixels by the dialog's font, so the same template fits different
    // font sizes.
    MapDialogRect(dialog, &pixels);
    if (batch) {
      // The returned handle may differ from the one passed in and must replace it. After a failure
      // it is null, and neither further moves nor the final call may use it.
      batch = DeferWindowPos(batch, control, nullptr, pixels.left, pixels.top, pixels.right - pixels.left,
                             pixels.bottom - pixels.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Refresh(module, control, item);
  }
  // The queued moves take effect here together, which spares the screen a repaint for each
  // control.
  if (batch) EndDeferWindowPos(batch);
  return unnamed < 2;
}
