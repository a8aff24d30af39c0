/*
 * Keeps a typed text and its expanded form in step with the sources its variables read. Loading
 * expands the text first and then subscribes; from then on each notification leads back to
 * ExpandVariables, which measures, resizes and repaints. Changing `text` does neither by itself,
 * so both steps have to follow it.
 */
#include "info/text/text_obj.h"

#include <functional>

#include "engine/items/container.h"
#include "engine/items/item_host.h"
#include "engine/serial/serializer.h"
#include "info/pim/pim_listeners.h"
#include "info/text/variables/text_expansion.h"
#include "info/text/variables/variable_values.h"
#include "info/text/variables/variable_watches.h"
#include "info/weather/weather_store.h"

TextObj::TextObj() = default;

// The weather store holds plain pointers to functors owned by `watches`, so the listeners must go
// before the list is destroyed.
TextObj::~TextObj() { ClearWatches(); }

void TextObj::MoveTo(int x, int y) { MoveAnchoredTo(x, y); }

const RECT* TextObj::GetRect() { return AnchoredRect(); }

void TextObj::Draw(Surface* surface) { DrawAnchoredText(surface, displayText); }

void TextObj::Serialize(ISerializer* serializer) {
  TextObject::Serialize(serializer);
  serializer->SerializeString(text);
}

std::u16string TextObj::GetDescription() { return displayText; }

void TextObj::OnLoaded() {
  ExpandVariables();
  WatchVariables();
}

void TextObj::ExpandVariables() {
  // Copied before the size changes, because the old area has to be repainted too.
  RECT old = *GetRect();
  if (dragging) return;
  displayText = ExpandTextVariables(text, ReadVariableValue);
  const SIZE size = MeasureText(displayText);
  // The left edge is the anchor, so only the right and bottom edges move.
  rect.right = rect.left + size.cx;
  rect.bottom = rect.top + size.cy;
  // The rectangle is relative to the owner, while the host repaints in screen coordinates.
  if (owner) {
    RECT bounds{};
    owner->GetBounds(bounds);
    old.left += bounds.left;
    old.right += bounds.left;
    old.top += bounds.top;
    old.bottom += bounds.top;
  }
  Host().InvalidateArea(old);
  Invalidate();
}

void TextObj::WatchVariables() {
  // Without this, a second call would subscribe to every source twice.
  ClearWatches();
  // Every source calls back on the UI thread, and only while this item lives: the text and the
  // rectangle change there alone.
  ItemHost& host = Host();
  const std::function<void()> expand = OnUiThread([this] { ExpandVariables(); });
  for (const WatchSource& source : WatchSourcesFor(text)) {
    TextWatch watch;
    watch.source = source;
    switch (source.kind) {
      case WatchSourceKind::kSystemEvent:
        watch.event = host.SubscribeEvent(source.id, expand);
        break;
      case WatchSourceKind::kPim:
        // The layer runs the handed-off call only while the listener is registered.
        watch.handle = PimAddListener(source.id, std::make_unique<Functor<TextObj>>(this, &TextObj::ExpandVariables),
                                      [&host](std::function<void()> call) { host.HandToUiThread(std::move(call)); });
        break;
      case WatchSourceKind::kWeather:
        // The functor lives on the heap, so the pointer given to the store stays valid when the
        // watch moves into the list.
        watch.weatherFunctor = std::make_unique<CallFunctor>(expand);
        watch.handle = AddWeatherListener(watch.weatherFunctor.get());
        break;
    }
    watches.push_back(std::move(watch));
  }
}

void TextObj::ClearWatches() {
  for (TextWatch& watch : watches) {
    switch (watch.source.kind) {
      case WatchSourceKind::kSystemEvent: watch.event.Release(); break;
      case WatchSourceKind::kPim: PimRemoveListener(watch.handle); break;
      case WatchSourceKind::kWeather: RemoveWeatherListener(watch.handle); break;
    }
  }
  // The weather functors go with the list, after the store let go of them.
  watches.clear();
}
