#include "kernel/time/date_time_picture.h"

#include "kernel/time/locale_en_us.h"

namespace ce {
namespace {

// Walks a picture: runs of one letter are fields, quoted text and other characters are literal.
class PictureWalker {
 public:
  explicit PictureWalker(std::u16string_view picture) : picture_(picture) {}

  struct Part {
    enum Kind { kField, kLiteral, kQuoted, kEnd } kind;
    WCHAR letter;
    int count;                 // length of the field's run
    std::u16string_view text;  // the literal text (quoted text without its quotes)
  };

  // `is_field` tells which letters are fields in this kind of picture.
  template <typename IsField>
  Part Next(IsField is_field) {
    if (pos_ >= picture_.size()) return {Part::kEnd, 0, 0, {}};
    if (in_quotes_) return QuotedText();
    const WCHAR c = picture_[pos_];
    if (c == u'\'') {
      ++pos_;
      if (pos_ < picture_.size() && picture_[pos_] == u'\'') {
        ++pos_;
        return {Part::kQuoted, 0, 0, u"'"};
      }
      in_quotes_ = true;
      return QuotedText();
    }
    if (is_field(c)) {
      std::size_t end = pos_;
      while (end < picture_.size() && picture_[end] == c) ++end;
      const int count = static_cast<int>(end - pos_);
      pos_ = end;
      return {Part::kField, c, count, {}};
    }
    return {Part::kLiteral, c, 1, picture_.substr(pos_++, 1)};
  }

 private:
  // Quoted text up to its closing quote (or the end of the picture). A doubled quote inside it is
  // one quote: the part ends with that quote and the quoted text goes on in the next part.
  Part QuotedText() {
    const std::size_t start = pos_;
    while (pos_ < picture_.size() && picture_[pos_] != u'\'') ++pos_;
    if (pos_ >= picture_.size()) {
      in_quotes_ = false;
      return {Part::kQuoted, 0, 0, picture_.substr(start)};
    }
    if (pos_ + 1 < picture_.size() && picture_[pos_ + 1] == u'\'') {
      const auto text = picture_.substr(start, pos_ + 1 - start);
      pos_ += 2;
      return {Part::kQuoted, 0, 0, text};
    }
    const auto text = picture_.substr(start, pos_ - start);
    ++pos_;
    in_quotes_ = false;
    return {Part::kQuoted, 0, 0, text};
  }

  std::u16string_view picture_;
  std::size_t pos_ = 0;
  bool in_quotes_ = false;
};

bool IsDateField(WCHAR c) { return c == u'd' || c == u'M' || c == u'y' || c == u'g'; }
bool IsTimeField(WCHAR c) { return c == u'h' || c == u'H' || c == u'm' || c == u's' || c == u't'; }

void WriteDateField(WCHAR letter, int count, const SYSTEMTIME& date, WideOutput& out) {
  switch (letter) {
    case u'd':
      if (count <= 2) {
        out.PutNumber(date.wDay, count);
      } else {
        const auto& names = count == 3 ? en_us::kAbbreviatedDayNames : en_us::kDayNames;
        out.Put(names[date.wDayOfWeek % 7]);
      }
      break;
    case u'M':
      if (count <= 2) {
        out.PutNumber(date.wMonth, count);
      } else {
        const auto& names = count == 3 ? en_us::kAbbreviatedMonthNames : en_us::kMonthNames;
        out.Put(names[(date.wMonth + 11) % 12]);
      }
      break;
    case u'y':
      // y is the year in the century without a leading zero, yy with one; more is the full year.
      if (count <= 2) {
        out.PutNumber(date.wYear % 100u, count);
      } else {
        out.PutNumber(date.wYear, 4);
      }
      break;
    default:
      out.Put(en_us::kEra);
      break;
  }
}

// Whether the flags leave this field out.
bool IsDropped(WCHAR letter, DWORD flags) {
  switch (letter) {
    case u'm':
      return (flags & TIME_NOMINUTESORSECONDS) != 0;
    case u's':
      return (flags & (TIME_NOMINUTESORSECONDS | TIME_NOSECONDS)) != 0;
    case u't':
      return (flags & TIME_NOTIMEMARKER) != 0;
    default:
      return false;
  }
}

void WriteTimeField(WCHAR letter, int count, const SYSTEMTIME& time, DWORD flags, WideOutput& out) {
  const int digits = count >= 2 ? 2 : 1;
  switch (letter) {
    case u'h':
      if ((flags & TIME_FORCE24HOURFORMAT) != 0) {
        out.PutNumber(time.wHour, digits);
      } else {
        out.PutNumber(time.wHour % 12 == 0 ? 12u : time.wHour % 12u, digits);
      }
      break;
    case u'H':
      out.PutNumber(time.wHour, digits);
      break;
    case u'm':
      out.PutNumber(time.wMinute, digits);
      break;
    case u's':
      out.PutNumber(time.wSecond, digits);
      break;
    default: {
      const std::u16string_view marker = time.wHour < 12 ? en_us::kAm : en_us::kPm;
      out.Put(count == 1 ? marker.substr(0, 1) : marker);
      break;
    }
  }
}

}  // namespace

void WriteDatePicture(std::u16string_view picture, const SYSTEMTIME& date, WideOutput& out) {
  PictureWalker walker(picture);
  for (auto part = walker.Next(IsDateField); part.kind != PictureWalker::Part::kEnd;
       part = walker.Next(IsDateField)) {
    if (part.kind == PictureWalker::Part::kField) {
      WriteDateField(part.letter, part.count, date, out);
    } else {
      out.Put(part.text);
    }
  }
}

void WriteTimePicture(std::u16string_view picture, const SYSTEMTIME& time, DWORD flags,
                      WideOutput& out) {
  using Part = PictureWalker::Part;
  PictureWalker walker(picture);
  // Where the output stood after the last field or quoted text, -1 before any; a dropped field
  // takes back the separator written since then, or, at the start, the one that follows it.
  int mark = -1;
  bool drop_separator = false;
  for (auto part = walker.Next(IsTimeField); part.kind != Part::kEnd;
       part = walker.Next(IsTimeField)) {
    switch (part.kind) {
      case Part::kField:
        if (IsDropped(part.letter, flags)) {
          if (mark >= 0) {
            out.TruncateTo(mark);
          } else {
            drop_separator = true;
          }
          break;
        }
        WriteTimeField(part.letter, part.count, time, flags, out);
        mark = out.Length();
        drop_separator = false;
        break;
      case Part::kQuoted:
        out.Put(part.text);
        mark = out.Length();
        drop_separator = false;
        break;
      default:
        if (!drop_separator) out.Put(part.text);
        break;
    }
  }
}

}  // namespace ce
