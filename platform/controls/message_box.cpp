// MessageBox: a modal dialog of the platform's own, built as a template: the icon, the text, and a
// row of buttons; it returns the id of the button tapped. MessageBeep plays the system sound.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ce/controls.h"
#include "ce/sound.h"
#include "controls/look.h"
#include "dialogs/template_writer.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"

namespace ce::controls {
namespace {

// MessageBoxProc knows the icon's WM_DRAWITEM by this id; both ids lie well clear of the button
// ids, such as IDOK and IDCANCEL.
constexpr WORD kIconId = 0xFFF0;
constexpr WORD kTextId = 0xFFF1;
// The codes by which a dialog template names the predefined static and button classes.
constexpr WORD kStaticClass = 0x82;
constexpr WORD kButtonClass = 0x80;

// Dialog units of the layout.
constexpr int kMargin = 6;
constexpr int kIconSize = 20;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kTextWidth = 120;

struct ButtonSpec {
  int id;
  const char16_t* label;
};

// The order is both the order on screen, left to right, and the one the MB_DEFBUTTON flags count
// in. The result has at least one entry, which MessageBox relies on when it takes size() - 1.
std::vector<ButtonSpec> Buttons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"Abort"}, {IDRETRY, u"Retry"}, {IDIGNORE, u"Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, u"Yes"}, {IDNO, u"No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO: return {{IDYES, u"Yes"}, {IDNO, u"No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"Retry"}, {IDCANCEL, u"Cancel"}};
    default: return {{IDOK, u"OK"}};
  }
}

// Lives on MessageBox's stack and is reached through DWLP_USER. The pointer holds for the dialog's
// whole life because the modal call returns only after the dialog has ended.
struct BoxInfo {
  UINT type;
  std::vector<ButtonSpec> buttons;
  int default_id;
};

// The icon: a disc in the icon's colour with its sign.
void DrawIconGlyph(const DRAWITEMSTRUCT& item, UINT icon) {
  const HDC dc = item.hDC;
  // The blue disc with "i" serves MB_ICONASTERISK and any icon value not matched below; a question
  // keeps the blue and changes only the sign.
  COLORREF colour = RGB(0, 90, 200);
  const char16_t* sign = u"i";
  if (icon == MB_ICONHAND) {
    colour = RGB(210, 30, 30);
    sign = u"X";
  } else if (icon == MB_ICONEXCLAMATION) {
    colour = RGB(230, 170, 0);
    sign = u"!";
  } else if (icon == MB_ICONQUESTION) {
    sign = u"?";
  }
  const RECT& r = item.rcItem;
  // The disc is a circle of the shorter side, set at the top left of the item.
  const int size = std::min(r.right - r.left, r.bottom - r.top);
  const HBRUSH brush = CreateSolidBrush(colour);
  const HGDIOBJ old_brush = SelectObject(dc, brush);
  // Without a null pen Ellipse would draw an outline in the DC's current pen.
  const HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  Ellipse(dc, r.left, r.top, r.left + size, r.top + size);
  SelectObject(dc, old_pen);
  // The brush has to leave the DC before it can be deleted.
  SelectObject(dc, old_brush);
  DeleteObject(brush);
  RECT glyph{r.left, r.top, r.left + size, r.top + size};
  const HGDIOBJ old_font = SelectObject(dc, DialogBoldFont());
  SetTextColor(dc, RGB(255, 255, 255));
  DrawControlText(dc, sign, glyph, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
  // The bold font is shared by the process, so it is deselected but not deleted.
  SelectObject(dc, old_font);
}

// Until WM_INITDIALOG stores the pointer, info is null; the cases that can come earlier test for
// it and leave the message unhandled.
INT_PTR MessageBoxProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  auto* info = reinterpret_cast<BoxInfo*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(dialog, DWLP_USER, lp);
      info = reinterpret_cast<BoxInfo*>(lp);
      SendMessage(dialog, DM_SETDEFID, static_cast<WPARAM>(info->default_id), 0);
      SetFocus(GetDlgItem(dialog, info->default_id));
      if (info->type & MB_ICONMASK) MessageBeep(info->type & MB_ICONMASK);
      // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
      return FALSE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (item->CtlID != kIconId || !info) return FALSE;
      DrawIconGlyph(*item, info->type & MB_ICONMASK);
      return TRUE;
    }
    case WM_COMMAND:
      // Only ids of this box's own buttons close it, so an IDCANCEL command sent to a Yes/No box
      // has no effect.
      if (HIWORD(wp) == BN_CLICKED && info &&
          std::any_of(info->buttons.begin(), info->buttons.end(),
                      [&](const ButtonSpec& b) { return b.id == LOWORD(wp); })) {
        EndDialog(dialog, LOWORD(wp));
        return TRUE;
      }
      return FALSE;
    case WM_KEYDOWN:
      if (!info) return FALSE;
      if (wp == VK_RETURN) {
        const HWND focus = GetFocus();
        // The focus counts only if it is a direct child of the dialog; otherwise 0 is used, which
        // matches no button and leads to the default.
        const int focused = focus && GetParent(focus) == dialog ? GetDlgCtrlID(focus) : 0;
        const bool on_button = std::any_of(info->buttons.begin(), info->buttons.end(),
                                           [&](const ButtonSpec& b) { return b.id == focused; });
        // Enter answers with the focused button before the default: with Yes as default and the
        // focus on No, the result is IDNO.
        EndDialog(dialog, on_button ? focused : info->default_id);
        return TRUE;
      }
      if (wp == VK_ESCAPE) {
        // Escape answers Cancel, or OK for a box with only OK; other boxes stay.
        const auto cancel = std::find_if(info->buttons.begin(), info->buttons.end(),
                                         [](const ButtonSpec& b) { return b.id == IDCANCEL; });
        if (cancel != info->buttons.end()) EndDialog(dialog, IDCANCEL);
        else if (info->buttons.size() == 1) EndDialog(dialog, info->buttons.front().id);
        // The key counts as handled even when the box stays open.
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// Height of the text in dialog units when wrapped to the text width.
int TextHeightUnits(std::u16string_view text) {
  // The low word is the average character width and the high word the height; a dialog unit is a
  // quarter of the first across and an eighth of the second down.
  const LONG base = GetDialogBaseUnits();
  const int cx = LOWORD(base);
  const int cy = HIWORD(base);
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, DialogFont());
  // With a base width of 6, the 120 units become 180 pixels.
  RECT rect{0, 0, kTextWidth * cx / 4, 0};
  // DT_CALCRECT draws nothing and sets rect.bottom to the wrapped height. DT_NOPREFIX matches the
  // SS_NOPREFIX of the text item, so an ampersand is measured as it will be shown.
  DrawText(dc, text.data(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteDC(dc);
  // Rounds up so the last line is not cut: 27 pixels at a base height of 13 give (216 + 12) / 13 =
  // 17 units. Empty text still gets 8, one line.
  return std::max(8, static_cast<int>((rect.bottom * 8 + cy - 1) / std::max(1, cy)));
}

}  // namespace
}  // namespace ce::controls

using namespace ce::controls;

extern "C" {

// Lays the box out in dialog units, logs its words before it opens, then blocks until a button or
// key ends it. A null text shows as empty and a null caption as "Error", while an empty caption
// stays empty.
int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  BoxInfo info{type, Buttons(type), 0};
  // The MB_DEFBUTTON flags hold the index from bit 8 up. It is held to the last button:
  // MB_DEFBUTTON3 with MB_YESNO gives 2, cut to 1, so No is the default.
  const std::size_t default_index = std::min<std::size_t>((type & MB_DEFMASK) >> 8, info.buttons.size() - 1);
  info.default_id = info.buttons[default_index].id;
  const std::u16string_view body = text ? text : u"";
  const std::u16string_view title = caption ? caption : u"Error";
  const bool has_icon = (type & MB_ICONMASK) != 0;
  // With an icon the text starts at 6 + 20 + 6 = 32 units, without one at 6.
  const int text_left = kMargin + (has_icon ? kIconSize + kMargin : 0);
  const int text_height = TextHeightUnits(body);
  const int content_height = std::max(text_height, has_icon ? kIconSize : 0);
  const int row = static_cast<int>(info.buttons.size());
  const int buttons_width = row * kButtonWidth + (row - 1) * kButtonGap;
  // The wider of text and button row decides. Three buttons take 3 * 40 + 2 * 4 = 128, or 140 with
  // margins, which beats the 132 of a box without an icon but not the 158 of one with it.
  const int width = std::max(text_left + kTextWidth + kMargin, buttons_width + 2 * kMargin);
  const int buttons_top = kMargin + content_height + kMargin;
  const int height = buttons_top + kButtonHeight + kMargin;
  ce::dialogs::TemplateWriter dialog(WS_POPUP | WS_CAPTION | DS_SETFONT | DS_CENTER | DS_MODALFRAME,
                                     {0, 0, width, height}, title);
  if (has_icon)
    dialog.AddItem(kStaticClass, SS_OWNERDRAW, {kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize}, kIconId, u"");
  dialog.AddItem(kStaticClass, SS_LEFT | SS_NOPREFIX, {text_left, kMargin, width - kMargin, kMargin + text_height},
                 kTextId, body);
  // Centres the row: two buttons take 84 of 132 units, so they start at 24 and 68.
  int x = (width - buttons_width) / 2;
  for (std::size_t i = 0; i < info.buttons.size(); ++i) {
    // WS_GROUP on the first button alone makes the row one group, within which the arrow keys
    // move.
    const DWORD style = (i == default_index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
    dialog.AddItem(kButtonClass, style, {x, buttons_top, x + kButtonWidth, buttons_top + kButtonHeight},
                   static_cast<WORD>(info.buttons[i].id), info.buttons[i].label);
    x += kButtonWidth + kButtonGap;
  }
  // What the person reads goes to the device log too, where the device's tests look.
  ce::AppendDeviceLog("messagebox", "caption \"" + ce::WideToUtf8(title) + "\" text \"" + ce::WideToUtf8(body) + "\"");
  const INT_PTR result =
      DialogBoxIndirectParam(nullptr, dialog.get(), owner, &MessageBoxProc, reinterpret_cast<LPARAM>(&info));
  // A dialog that could not be made gives -1, which callers see as MessageBox's failure value 0.
  return result < 0 ? 0 : static_cast<int>(result);
}

// Other types, a plain MB_OK among them, play the default sound. The call returns without waiting
// for the sound, and SND_NOSTOP makes it fail rather than cut off one already playing.
BOOL MessageBeep(UINT type) {
  const char16_t* alias = u"SystemDefault";
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: alias = u"SystemHand"; break;
    case MB_ICONQUESTION: alias = u"SystemQuestion"; break;
    case MB_ICONEXCLAMATION: alias = u"SystemExclamation"; break;
    case MB_ICONASTERISK: alias = u"SystemAsterisk"; break;
    default: break;
  }
  return PlaySound(alias, nullptr, SND_ALIAS | SND_ASYNC | SND_NOSTOP);
}

}  // extern "C"
