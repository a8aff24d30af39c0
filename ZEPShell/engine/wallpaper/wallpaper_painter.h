// Draws the still wallpaper kinds into a screen-sized target: a colour, the two gradients, a
// picture centred, stretched or tiled, and the Today theme's picture tiled.
#pragma once

#include <windows.h>

#include "engine/wallpaper/wallpaper_setting.h"

class PictureCache;
class DibImage;

// Draws `setting` into width × height of `dc`. A missing picture of kinds 3 to 5 draws black and
// clears the setting's first colour; a missing Today theme picture and kinds without drawing
// leave the target as it is.
void PaintWallpaperSetting(HDC dc, int width, int height, WallpaperSetting& setting, PictureCache& pictures,
                           int screenDpiX);

// Repeats the picture from the top-left corner across width × height.
void TilePicture(HDC dc, int width, int height, const DibImage& picture);
