/*
 * Checks that the selection bar's light and dark colours follow from the highlight colour.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "themes/row_pictures.h"

namespace zepskins {
namespace {

TEST(RowPicturesTest, SelectionBarColoursComeFromTheHighlightAndStayInRange) {
  struct Case {
    COLORREF highlight;
    COLORREF light;
    COLORREF dark;
  };
  // Dark channels lie 43 below the highlight and stop at 0, so 237 gives 194 and 10 gives 0. Light
  // channels stop at 255, which 237 already reaches.
  const Case cases[] = {
      {RGB(0, 0, 0), RGB(47, 47, 47), RGB(0, 0, 0)},
      {RGB(255, 255, 255), RGB(255, 255, 255), RGB(212, 212, 212)},
      {RGB(10, 100, 200), RGB(55, 135, 223), RGB(0, 57, 157)},
      {RGB(43, 44, 237), RGB(84, 85, 255), RGB(0, 1, 194)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HighlightLight(c.highlight), c.light) << std::hex << c.highlight;
    EXPECT_EQ(HighlightDark(c.highlight), c.dark) << std::hex << c.highlight;
  }
}

}  // namespace
}  // namespace zepskins
