// The pictures a finger slide between pages moves: the neighbour pages before and after the page
// shown, with the bands of the screen they slide into. The pages own the pictures; this keeps
// the pages, so a picture dropped or a page deleted since is never reached.
#pragma once

#include <ce/display_kit.h>
#include <windows.h>

class Page;

struct SlidePictures {
  Page* previous = nullptr;
  Page* next = nullptr;
  RECT previousArea{};
  RECT nextArea{};

  // Forgets the page when it is one of the two.
  void Forget(const Page* page) {
    if (previous == page) previous = nullptr;
    if (next == page) next = nullptr;
  }
};

SlidePictures& GetSlidePictures();

// The task bar as the screen shows it now, into the rows it covers of a page's picture.
void CopyTaskbarRows(PixelSurface* picture);
