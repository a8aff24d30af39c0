/*
 * Turns a string and its DrawText flags into measured lines. Prefixes are stripped first, then
 * line breaks either vanish or split the text into paragraphs, paragraphs are wrapped, and lines
 * that are too wide are cut last. Paragraphs carry their offset in the text, so the marked
 * character can be found again in the line that holds it. Line widths come from MeasureLine, so
 * tabs count alike in wrapping and cutting.
 */
#include "gdi/text/text_layout.h"

#include "gdi/text/text_run.h"

namespace ce::gdi {

namespace {

constexpr std::u16string_view kEllipsis = u"...";

// Removes "&" prefixes: "&&" is a literal "&", "&x" marks x. The last marked character is kept.
std::u16string StripPrefixes(std::u16string_view text, std::vector<int>& marked) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;
      // The index is taken before the character is appended, so it counts in the stripped text:
      // "a&b" becomes "ab" with mark 1.
      if (text[i] != u'&') marked.push_back(static_cast<int>(out.size()));
    } else if (text[i] == u'&') {
      // A lone "&" at the very end has nothing to mark and is dropped.
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

// The view points into the string that was split, which must stay unchanged while paragraphs are
// in use.
struct Paragraph {
  std::size_t start;
  std::u16string_view text;
};

std::vector<Paragraph> SplitParagraphs(std::u16string_view text, bool single_line) {
  std::vector<Paragraph> out;
  std::size_t start = 0;
  // Running one step past the last character emits the final paragraph even when it is empty: ""
  // gives one paragraph, "a\n" gives "a" and "".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const bool breaks = !end && !single_line && (text[i] == u'\n' || text[i] == u'\r');
    if (!end && !breaks) continue;
    out.push_back(Paragraph{start, text.substr(start, i - start)});
    if (!end && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  return out;
}

std::u16string WithoutLineBreaks(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c != u'\r' && c != u'\n') out.push_back(c);
  }
  return out;
}

void FitWithEllipsis(SizedFace& face, TextLine& line, int max_width, int tab_width) {
  if (line.width <= max_width) return;
  std::u16string text = line.text;
  // Drops one character at a time, both halves of a surrogate pair together, until the rest and
  // the dots fit. If not even the dots fit, they stand alone and may exceed max_width.
  while (!text.empty()) {
    text.pop_back();
    if (!text.empty() && text.back() >= 0xD800 && text.back() < 0xDC00) text.pop_back();
    const int width = MeasureLine(face, text, tab_width) + MeasureRun(face, kEllipsis);
    if (width <= max_width) break;
  }
  if (line.underline >= static_cast<int>(text.size())) line.underline = -1;
  line.text = text + std::u16string(kEllipsis);
  line.width = MeasureLine(face, line.text, tab_width);
}

}  // namespace

int MeasureLine(SizedFace& face, std::u16string_view text, int tab_width) {
  if (tab_width <= 0) return MeasureRun(face, text);
  int x = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'\t') continue;
    x += MeasureRun(face, text.substr(start, i - start));
    // A tab always advances, even from a stop: with stops every 40 pixels, 39 goes to 40 and 40
    // goes to 80.
    if (i < text.size()) x = (x / tab_width + 1) * tab_width;
    start = i + 1;
  }
  return x;
}

std::vector<TextLine> LayoutText(SizedFace& face, std::u16string_view source, const LayoutRules& rules) {
  const UINT format = rules.format;
  const bool single = (format & DT_SINGLELINE) != 0;
  const int tabs = (format & DT_EXPANDTABS) ? rules.tab_width : 0;
  std::vector<int> marked;
  std::u16string text = (format & DT_NOPREFIX) ? std::u16string(source) : StripPrefixes(source, marked);
  const int mark = marked.empty() ? -1 : marked.back();
  if (single) text = WithoutLineBreaks(text);

  std::vector<TextLine> lines;
  auto add = [&](std::size_t start, std::u16string_view piece) {
    TextLine line;
    line.text = std::u16string(piece);
    line.width = MeasureLine(face, piece, tabs);
    if (mark >= static_cast<int>(start) && mark < static_cast<int>(start + piece.size())) line.underline = mark - static_cast<int>(start);
    lines.push_back(std::move(line));
  };
  const bool wrap = (format & DT_WORDBREAK) && !single;
  for (const Paragraph& p : SplitParagraphs(text, single)) {
    if (!wrap) {
      add(p.start, p.text);
      continue;
    }
    // Greedy: as many words as fit; a word wider than the line stands alone on it.
    std::size_t line_start = 0;
    while (true) {
      std::size_t end = line_start, fit_end = std::u16string_view::npos;
      while (end < p.text.size()) {
        std::size_t word_end = end;
        while (word_end < p.text.size() && p.text[word_end] == u' ') ++word_end;
        while (word_end < p.text.size() && p.text[word_end] != u' ') ++word_end;
        // The first word is accepted unmeasured, which guarantees progress. Each later word is
        // measured with the spaces before it: at 10 pixels a character and a width of 50, "ab cd
        // ef" gives "ab cd" and "ef".
        if (fit_end != std::u16string_view::npos &&
            MeasureLine(face, p.text.substr(line_start, word_end - line_start), tabs) > rules.max_width) {
          break;
        }
        fit_end = word_end;
        end = word_end;
      }
      // Reached only for an empty paragraph, which still yields a blank line.
      if (fit_end == std::u16string_view::npos) fit_end = p.text.size();
      add(p.start + line_start, p.text.substr(line_start, fit_end - line_start));
      std::size_t next = fit_end;
      while (next < p.text.size() && p.text[next] == u' ') ++next;
      if (next >= p.text.size()) break;
      line_start = next;
    }
  }
  if (format & DT_END_ELLIPSIS) {
    for (TextLine& line : lines) FitWithEllipsis(face, line, rules.max_width, tabs);
  }
  return lines;
}

}  // namespace ce::gdi
