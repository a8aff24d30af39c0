// Drawing a label where PlaceButton put it: word-wrapped with an ending ellipsis, aligned as
// placed, and, beside the picture, centred down the item by the height its text takes.
#pragma once

#include <string>

#include <windows.h>

#include "items/button/button_layout.h"

class Font;

void DrawPlacedLabel(HDC dc, const Font& font, const std::u16string& text, const RECT& item, ButtonPlacement place,
                     bool beside);
