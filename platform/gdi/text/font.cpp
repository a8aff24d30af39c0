// CreateFontIndirect and friends: a LOGFONT becomes a sized face of a file the device knows.
#include "gdi/text/font.h"

#include <algorithm>

#include "ce/errors.h"
#include "gdi/stock_objects.h"
#include "gdi/text/face_catalog.h"
#include "gdi/text/sized_face.h"

namespace ce::gdi {

namespace {

// The view points into lf and must not outlive it. A name that fills the array without a
// terminator is taken whole.
std::u16string_view FaceName(const LOGFONT& lf) {
  const WCHAR* end = std::find(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'\0');
  return std::u16string_view(lf.lfFaceName, static_cast<std::size_t>(end - lf.lfFaceName));
}

}  // namespace

// Works on a copy of the description, finds a file for the face, then asks SizedFace for it at the
// wanted size. Null means that either step failed.
std::shared_ptr<Font> Font::Create(const LOGFONT& description) {
  LOGFONT lf = description;
  lf.lfFaceName[LF_FACESIZE - 1] = u'\0';
  std::u16string_view face = FaceName(lf);
  if (face.empty()) face = u"Tahoma";
  // FindFace knows just two weights, so 600 and up counts as bold and 500 as regular.
  const bool bold = lf.lfWeight >= 600;
  const bool italic = lf.lfItalic != 0;
  const auto file = FindFace(face, bold, italic);
  if (!file) return nullptr;
  SizeRequest request;
  request.file = *file;
  // Height 0 asks for the default: characters 12 pixels high at 96 DPI.
  request.height = lf.lfHeight != 0 ? lf.lfHeight : -(12 * ScreenDpi() / 96);
  // These say what was asked for, while request.file says what the file is; SizedFace compares the
  // two to decide whether to embolden or slant.
  request.bold = bold;
  request.italic = italic;
  request.antialiased = lf.lfQuality != NONANTIALIASED_QUALITY;
  auto sized = SizedFace::Get(request);
  if (!sized) return nullptr;
  // The stored description keeps the caller's values, even a height of 0, apart from the forced
  // terminator.
  return std::shared_ptr<Font>(new Font(lf, std::move(sized)));
}

}  // namespace ce::gdi

extern "C" {

// An unknown face and a file that cannot be sized both end in the same error as a null
// description.
HFONT CreateFontIndirect(const LOGFONT* description) {
  if (!description) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto font = ce::gdi::Font::Create(*description);
  if (!font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HFONT>(ce::gdi::InsertObject(std::move(font)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strike_out, DWORD charset, DWORD out_precision, DWORD clip_precision, DWORD quality,
                 DWORD pitch_and_family, LPCWSTR face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  // Compared with zero before narrowing, since a flag such as 0x100 cut to a BYTE would read as
  // false.
  lf.lfItalic = static_cast<BYTE>(italic != 0);
  lf.lfUnderline = static_cast<BYTE>(underline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(strike_out != 0);
  lf.lfCharSet = static_cast<BYTE>(charset);
  lf.lfOutPrecision = static_cast<BYTE>(out_precision);
  lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
  // Stops one short of the array, leaving the zero from lf{} as terminator. A null face leaves the
  // name empty, which Create turns into Tahoma.
  for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return CreateFontIndirect(&lf);
}

// A null family lists every known face. The result is that of the last callback, or 1 when no face
// matched; a callback returning 0 ends the listing.
int EnumFontFamilies(HDC, LPCWSTR family, FONTENUMPROC callback, LPARAM param) {
  if (!callback) return 0;
  int result = 1;
  for (const std::u16string& face : ce::gdi::KnownFaces()) {
    if (family) {
      std::u16string_view wanted(family);
      // The sizes are compared first because std::equal is given no end for the second range.
      if (wanted.size() != face.size() ||
          !std::equal(face.begin(), face.end(), wanted.begin(), [](char16_t a, char16_t b) {
            auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
            return lower(a) == lower(b);
          })) {
        continue;
      }
    }
    LOGFONT lf{};
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
    TEXTMETRIC tm{};
    tm.tmWeight = FW_NORMAL;
    result = callback(&lf, &tm, TRUETYPE_FONTTYPE, param);
    if (result == 0) break;
  }
  return result;
}

}  // extern "C"
