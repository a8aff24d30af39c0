#include "themes/theme_builder.h"

#include <algorithm>
#include <memory>

#include "engine/export/theme_export.h"
#include "engine/items/item_type.h"
#include "engine/pages/page.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/tab_bar_record.h"
#include "engine/scripts/script_file.h"
#include "engine/settings/program_settings.h"
#include "engine/wallpaper/wallpaper_setting.h"
#include "foundation/files/file_system.h"
#include "foundation/registry/registry.h"
#include "info/clock/clock.h"
#include "info/clock/clock_faces.h"
#include "items/button/button.h"
#include "items/button/button_layout.h"
#include "themes/theme_artwork.h"

namespace {

inline constexpr COLORREF kPressedTileColor = RGB(104, 160, 210);
inline constexpr COLORREF kDimTabColor = RGB(170, 184, 204);

std::u16string GlyphName(Glyph glyph) {
  switch (glyph) {
    case Glyph::kFolder: return u"folder";
    case Glyph::kSliders: return u"sliders";
    case Glyph::kWindows: return u"windows";
    case Glyph::kPalette: return u"palette";
    case Glyph::kArrowRight: return u"next";
    case Glyph::kArrowLeft: return u"back";
    case Glyph::kHouse: return u"house";
    case Glyph::kDots: return u"dots";
  }
  return u"glyph";
}

Script ScriptOf(std::u16string_view line) {
  Script script;
  if (auto step = ParseScriptLine(line)) script.push_back(*step);
  return script;
}

// "Next:" and every page's name, in page order: the soft key walks the pages and wraps.
std::u16string NextPageScript() {
  std::u16string script(kRightSoftKeyCommand);
  for (const PageSource& page : kPages) {
    if (&page != &kPages.front()) script += u"|";
    script += page.name;
  }
  return script;
}

// A step the script reader does not know would leave a button that does nothing.
bool AllScriptsParse() {
  for (const PageSource& page : kPages) {
    for (const ButtonSource& button : page.buttons) {
      if (!ParseScriptLine(button.script)) return false;
    }
  }
  return ParseScriptLine(kLeftSoftKeyScript) && ParseScriptLine(NextPageScript());
}

// The pictures of the theme, each drawn at the size it is shown at on this screen.
class Artwork {
 public:
  Artwork(std::u16string folder, int scale) : folder_(std::move(folder)), scale_(scale) {}

  std::u16string Tile(Glyph glyph, bool pressed) {
    return Store(GlyphName(glyph) + (pressed ? u"_down" : u""),
                 DrawTile(glyph, kTilePixels * scale_, pressed ? kPressedTileColor : kTileColor, kGlyphColor));
  }
  std::u16string TabIcon(Glyph glyph, bool selected) {
    return Store(u"tab_" + GlyphName(glyph) + (selected ? u"_on" : u""),
                 DrawGlyph(glyph, kTabIconPixels * scale_, selected ? kGlyphColor : kDimTabColor, 255));
  }
  std::u16string TabBackground() {
    return Store(u"tab_bar", DrawBlock(8 * scale_, kTabBarPixels * scale_, kTabBarColor, 235, false));
  }
  std::u16string TabHighlight(int width) {
    return Store(u"tab_highlight", DrawBlock(width, kTabBarPixels * scale_, kTabHighlightColor, 255, true));
  }
  bool AllWritten() const { return ok_; }

 private:
  std::u16string Store(const std::u16string& name, const Picture& picture) {
    const std::u16string path = folder_ + name + u".tga";
    ok_ = WriteTarga(path, picture) && ok_;
    return path;
  }

  std::u16string folder_;
  int scale_;
  bool ok_ = true;
};

void StyleFont(Font& font, int size, COLORREF color, int style) {
  font.Create(u"Tahoma", size, style, 1);
  font.textColor = color;
  font.shadowColor = 0;
}

// The clock centred at the top; returns the first row below it.
int AddClock(Page& page, const ThemeScreen& size, bool big, std::int32_t zOrder) {
  Clock clock;
  clock.typeId = kClock;
  clock.kind = kClockDigital;
  clock.alignment = kAlignCenter;
  clock.leadingZero = false;
  StyleFont(clock.font, big ? 24 : 14, kGlyphColor, kFontBold | kFontDropShadow);
  const int top = 10 * size.scale;
  const int height = (big ? 44 : 26) * size.scale;
  const int width = (big ? 160 : 100) * size.scale;
  clock.rect = RECT{size.width / 2, top, size.width / 2 + width, top + height};
  clock.zOrder = zOrder;
  clock.owner = &page;
  page.SaveItem(&clock);
  return top + height + 14 * size.scale;
}

// Where a button's rectangle starts for its tile to stand at `tileLeft`: the button widens its
// rectangle to a label wider than the tile and centres the tile in it, as laid out on the screen
// whose density the label is measured at now.
int ButtonLeftFor(const Button& button, int tileLeft, int tile, int scale) {
  SIZE text{0, 0};
  if (!button.font.GetTextExtent(button.text.c_str(), text)) return tileLeft;
  const int gap = ButtonGap(96 * scale);
  const SIZE image{tile, tile};
  const RECT bounds = ButtonBounds({0, 0}, image, true, text, button.textPosition, gap, gap);
  return tileLeft - PlaceButton(bounds, button.textPosition, image, gap, gap).image.x;
}

// The buttons in rows of as many tiles as the width holds, spread evenly: the margins and the gaps
// between the tiles' grounds are one width (within a pixel), whatever their labels. Every screen
// size holds a page's buttons in one row.
void AddButtons(Page& page, const PageSource& source, const ThemeScreen& size, int top, std::int32_t zOrder,
                Artwork& art) {
  const int cell = kButtonCellPixels * size.scale;
  const int columns = std::max(1, std::min(static_cast<int>(source.buttons.size()), size.width / cell));
  const int tile = kTilePixels * size.scale;
  // The tiles' grounds are spread, not their pictures: the eye sees the coloured part.
  const int edge = TileEdgePixels(tile);
  const int ground = tile - 2 * edge;
  const int spare = std::max(0, size.width - columns * ground);
  int index = 0;
  for (const ButtonSource& entry : source.buttons) {
    Button button;
    button.typeId = kButton;
    button.normalImagePath = art.Tile(entry.glyph, false);
    button.pressedImagePath = art.Tile(entry.glyph, true);
    button.showText = true;
    button.text = std::u16string(entry.label);
    button.textPosition = kButtonTextBottom;
    StyleFont(button.font, 8, kGlyphColor, kFontDropShadow);
    button.script = ScriptOf(entry.script);
    const int column = index % columns;
    const int tileLeft = (column + 1) * spare / (columns + 1) + column * ground - edge;
    const int left = ButtonLeftFor(button, tileLeft, tile, size.scale);
    const int y = top + (index / columns) * (tile + 24 * size.scale);
    button.rect = RECT{left, y, left + tile, y + tile};
    button.zOrder = zOrder++;
    button.owner = &page;
    page.SaveItem(&button);
    ++index;
  }
}

void WritePage(const PageSource& source, const ThemeScreen& size, const std::u16string& folder, Artwork& art) {
  Page page(folder + u"Page_" + std::u16string(source.name));
  page.record.wallpaperKind = kWallpaperVerticalGradient;
  page.record.wallpaperColor1 = static_cast<std::int32_t>(kWallpaperTop);
  page.record.wallpaperColor2 = static_cast<std::int32_t>(kWallpaperBottom);
  page.record.softKeysShown = true;
  page.record.slideBetweenPages = true;
  page.record.leftSoftKey = std::u16string(kLeftSoftKey);
  page.record.rightSoftKey = std::u16string(kRightSoftKey);
  page.SavePageFile();
  WriteScriptFile(page.GetFolder() + u"\\left.script", ScriptOf(kLeftSoftKeyScript));
  WriteScriptFile(page.GetFolder() + u"\\right.script", ScriptOf(NextPageScript()));
  const int top = AddClock(page, size, source.bigClock, 0);
  AddButtons(page, source, size, top, 1, art);
}

void WriteTabBar(const ThemeScreen& size, Artwork& art) {
  TabBar& bar = GetTabBar();
  FreeTabBar();
  SetDefaultTabFonts(bar);
  bar.backgroundPath = art.TabBackground();
  bar.highlightPath = art.TabHighlight(size.width / static_cast<int>(kPages.size()));
  for (const PageSource& source : kPages) {
    auto tab = std::make_unique<TabEntry>();
    tab->pageName = std::u16string(source.name);
    tab->unselectedIconPath = art.TabIcon(source.tabGlyph, false);
    tab->selectedIconPath = art.TabIcon(source.tabGlyph, true);
    bar.tabs.push_back(std::move(tab));
  }
}

}  // namespace

bool BuildTheme(const ThemeScreen& size, const std::u16string& folder, const std::u16string& themeFile) {
  if (!AllScriptsParse()) return false;
  CreateFolderPath(folder);
  const std::size_t slash = themeFile.rfind(u'\\');
  if (slash != std::u16string::npos && slash > 0) CreateFolderPath(themeFile.substr(0, slash));
  {
    CRegistry key;
    if (!key.Open(kSettingsKey, true)) return false;
    key.WriteString(u"Portrait Theme", folder);
  }
  Artwork art(folder + u"Art\\", size.scale);
  for (const PageSource& source : kPages) WritePage(source, size, folder, art);

  PageManager manager;
  manager.firstPageName = std::u16string(kPages.front().name);
  manager.tabBarShown = true;
  manager.tabBarAtBottom = 1;
  WriteTabBar(size, art);
  manager.SaveSettings();
  return art.AllWritten() && ExportTheme(manager, themeFile);
}
