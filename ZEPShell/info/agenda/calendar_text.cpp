/*
 * Gives an agenda its default looks, reads and writes its settings, and keeps its images, size and
 * entries current. Once loaded it listens to the clock and to the PIM caches, and both lead to
 * Refresh, which sizes, rebuilds and repaints. When the day has changed, Refresh and OnClockEvent
 * only ask the caches for new data and leave the rebuilding to the Refresh that the caches call
 * afterwards. Unload drops the images and Reload brings them back.
 */
#include "info/agenda/calendar_text.h"

#include <algorithm>

#include "engine/items/container.h"
#include "engine/items/item_host.h"
#include "engine/scripts/item_script.h"
#include "engine/serial/serializer.h"
#include "engine/shell/system_event_kind.h"
#include "engine/shell/functor.h"
#include "foundation/dates/date_value.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/surfaces/surface.h"
#include "info/agenda/agenda_list.h"
#include "info/pim/pim_caches.h"
#include "info/pim/pim_listeners.h"

double CalendarText::holdDate = 0;

namespace {

constexpr char16_t kDefaultFace[] = u"Tahoma";
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// A COLORREF keeps red in its lowest byte, so this is red and not blue. It also serves as the
// transparent colour of the images.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGrey = 0x7F7F7F;
// Sizes read from theme files are bounded to this many screens before anything is made of them.
constexpr int kMostScreens = 4;

void MakeFont(Font& font, int size, int style, COLORREF colour) {
  font.Create(kDefaultFace, size, style, 0);
  font.textColor = colour;
  font.shadowColor = kBlack;
}

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

// One row of a generated thumb image, 13 columns at 96 DPI: transparent but for column 4, columns 5
// to 7 and column 8, in `colours`.
void MakeThumbRow(DibImage& image, int dpiX, const COLORREF (&colours)[3]) {
  // The edges are scaled, not the widths, so neighbouring columns meet without a gap: at 192 DPI
  // they are 0, 8, 10, 16, 18 and 26.
  const int edges[] = {0, foundation::ScalePixels(4, dpiX), foundation::ScalePixels(5, dpiX),
                       foundation::ScalePixels(8, dpiX), foundation::ScalePixels(9, dpiX),
                       foundation::ScalePixels(13, dpiX)};
  image.Create(edges[5], 1, 24, true);
  image.colorKey = kRed;
  image.Fill(kRed);
  image.FillRect(edges[1], 0, edges[2], 1, colours[0]);
  image.FillRect(edges[2], 0, edges[3], 1, colours[1]);
  image.FillRect(edges[3], 0, edges[4], 1, colours[2]);
}

}  // namespace

CalendarText::CalendarText() {
  MakeFont(dayTitleFont, 8, kFontBold, kWhite);
  MakeFont(timeFont, 8, kFontBold, kWhite);
  MakeFont(subjectFont, 8, 0, kWhite);
  MakeFont(locationFont, 7, 0, kWhite);
  MakeFont(taskFont, 8, 0, kWhite);
  MakeFont(overdueFont, 8, 0, kRed);
  fixedWidth = ScreenWidth() / 2;
  fixedHeight = ScreenHeight() / 2;
  AgendaList().push_back(this);
  // A new agenda is of today: its first Refresh rebuilds at once rather than waiting for a query
  // the caches may not need.
  lastDay = Today();
  PimRefresh(true);
}

CalendarText::~CalendarText() {
  // Nothing may call back into a half-destroyed agenda: the sources go first.
  StopRepeat();
  if (pimListener_ >= 0) PimRemoveListener(pimListener_);
  clockSubscription_.Release();
  auto& agendas = AgendaList();
  agendas.erase(std::remove(agendas.begin(), agendas.end(), this), agendas.end());
}

// May be called repeatedly: each source is subscribed only while it is missing, a negative
// pimListener_ meaning no listener yet. The listener's calls pass through HandToUiThread, so
// Refresh runs on the UI thread.
void CalendarText::Listen() {
  ItemHost& host = Host();
  if (!clockSubscription_.Active())
    clockSubscription_ = host.SubscribeEvent(kEventTime, OnUiThread([this] { OnClockEvent(); }));
  if (pimListener_ < 0) {
    pimListener_ = PimAddListener(kPimNextAppointmentSubject, std::make_unique<Functor<CalendarText>>(this, &CalendarText::Refresh),
                                  [&host](std::function<void()> call) { host.HandToUiThread(std::move(call)); });
  }
}

// The calls carry no field names, so their order and types are the stored format; moving or
// inserting one would shift everything read after it.
void CalendarText::Serialize(ISerializer* serializer) {
  Item::Serialize(serializer);
  serializer->SerializeFont(timeFont);
  serializer->SerializeFont(subjectFont);
  serializer->SerializeFont(locationFont);
  serializer->SerializeInt(titleStyle);
  serializer->SerializeInt(appointmentStyle);
  serializer->SerializeInt(dayCount);
  serializer->SerializeByte(reserved1);
  serializer->SerializeInt(separatorColour);
  serializer->SerializeBool(autoSize);
  serializer->SerializeInt(fixedWidth);
  serializer->SerializeInt(fixedHeight);
  serializer->SerializeFont(dayTitleFont);
  serializer->SerializeBool(spaceBetween);
  serializer->SerializeBool(scrollBarRight);
  serializer->SerializeBool(showTasks);
  serializer->SerializeByte(reserved2);
  serializer->SerializeString(imagePaths[kThumbTop]);
  serializer->SerializeString(imagePaths[kThumbMiddle]);
  serializer->SerializeString(imagePaths[kThumbBottom]);
  serializer->SerializeString(imagePaths[kUpArrow]);
  serializer->SerializeString(imagePaths[kDownArrow]);
  serializer->SerializeFont(taskFont);
  serializer->SerializeFont(overdueFont);
  serializer->SerializeString(imagePaths[kCheckBox]);
  serializer->SerializeBool(confirmCompletion);
  serializer->SerializeBool(showScrollBar);
  serializer->SerializeBool(boxDoesNotComplete);
  serializer->SerializeString(name);
  serializer->SerializeInt(titleAlignment);
  serializer->SerializeBool(holdDateMenu);
  serializer->SerializeBool(showAppointments);
  serializer->SerializeBool(tileMiddle);
  SerializeItemScript(script, serializer, *this);
}

void CalendarText::OnLoaded() {
  Listen();
  // Comes before the entries are built, so that titleHeight and checkBoxWidth are already set.
  LoadImages();
  lastDay = Today();
  ApplySize();
  RebuildEntries();
}

// A negative count shows no day, and a large one stops at the days the caches hold.
int CalendarText::ShownDays() const { return std::clamp(dayCount, 0, kPimCacheDays); }

int CalendarText::MostExtent() { return kMostScreens * std::max(ScreenWidth(), ScreenHeight()); }

SIZE CalendarText::FixedSize() const {
  // On a 480 by 640 screen the limit is 4 * 640 = 2560, so a width of 5000 becomes 2560 and a
  // width of 0 becomes 1.
  const int most = MostExtent();
  return SIZE{std::clamp(fixedWidth, 1, most), std::clamp(fixedHeight, 1, most)};
}

double CalendarText::NowValue() const {
  const SYSTEMTIME now = Host().Now();
  return EncodeDate(now.wYear, now.wMonth, now.wDay) + EncodeTime(now.wHour, now.wMinute, now.wSecond, 0);
}

std::int32_t CalendarText::Today() const { return DayNumber(NowValue()); }

void CalendarText::ApplySize() {
  // Only the far edges follow the container; left and top stay where the item was put. Without an
  // owner the fixed size applies even when autoSize is set.
  if (autoSize && owner) {
    RECT area{};
    owner->GetChildArea(area, this);
    rect.right = area.right;
    rect.bottom = area.bottom;
  } else {
    const SIZE size = FixedSize();
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
  }
}

void CalendarText::Refresh() {
  Listen();
  const std::int32_t today = Today();
  if (today != lastDay) {
    // Stored before the caches are asked: when they call Refresh again the day matches, and it
    // goes on to rebuild instead of asking once more.
    lastDay = today;
    PimRefresh(true);
    return;
  }
  ApplySize();
  RebuildEntries();
  Invalidate();
}

void CalendarText::SetDate(const SYSTEMTIME& date) {
  customDate = true;
  chosenDate = date;
  // The old position belongs to another list of entries, so the new one starts at its top.
  scrollPos = 0;
  Refresh();
}

void CalendarText::RestoreDate() {
  customDate = false;
  scrollPos = 0;
  Refresh();
}

void CalendarText::OnClockEvent() {
  const std::int32_t today = Today();
  if (today != lastDay) {
    lastDay = today;
    // The caches call Refresh once the new days are read.
    PimRefresh(true);
    return;
  }
  const auto& first = appointmentEntries[0];
  // Within a day, a refresh is due once this entry has ended: with an end at 10:00:00, the first
  // clock event from 10:00:01 on triggers it. An index outside the list, such as -1, means there
  // is no end to wait for.
  if (latestEndIndex >= 0 && latestEndIndex < static_cast<int>(first.size()) &&
      first[static_cast<std::size_t>(latestEndIndex)].record.end < NowValue())
    Refresh();
}

void CalendarText::LoadImages() {
  SIZE extent{0, 0};
  titleHeight = dayTitleFont.GetTextExtent(u"W", extent) ? extent.cy : 0;
  for (int i = 0; i < kAgendaImageCount; ++i) {
    // Freed even when the path is empty, so that a path the user cleared does not leave its former
    // image behind.
    images[i].Free();
    if (!imagePaths[i].empty()) images[i].Load(imagePaths[i].c_str());
    images[i].colorKey = kRed;
  }
  const ScreenMetrics& metrics = Host().Metrics();
  DibImage& box = images[kCheckBox];
  // A box image that is not set or does not load is replaced by a drawn one, 10 by 10 at 96 DPI,
  // so checkBoxWidth has an image to be read from.
  if (!box.IsLoaded()) {
    box.Create(foundation::ScalePixels(10, metrics.dpiX), foundation::ScalePixels(10, metrics.dpiY), 24, true);
    box.colorKey = kRed;
    box.DrawRectangle(kBlack, kWhite);
  }
  checkBoxWidth = box.Width();
  // One missing part replaces all three, so a generated part is not joined to a theme's part of
  // another width or look.
  if (showScrollBar && (!images[kThumbMiddle].IsLoaded() || !images[kThumbTop].IsLoaded() ||
                        !images[kThumbBottom].IsLoaded())) {
    MakeThumbRow(images[kThumbMiddle], metrics.dpiX, {kWhite, kBlack, kGrey});
    MakeThumbRow(images[kThumbTop], metrics.dpiX, {kWhite, kWhite, kWhite});
    MakeThumbRow(images[kThumbBottom], metrics.dpiX, {kGrey, kGrey, kGrey});
  }
}

// Frees the images and work_ but keeps settings and entries, from which Reload restores the
// display. A second call does nothing.
void CalendarText::Unload() {
  if (unloaded) return;
  unloaded = true;
  for (DibImage& image : images) image.Free();
  work_.reset();
  checkBoxWidth = -1;
}

void CalendarText::Reload() {
  if (!unloaded) return;
  unloaded = false;
  // Has to be read before LoadImages, which overwrites the -1 that Unload left as its mark.
  const bool relayout = checkBoxWidth == -1;
  LoadImages();
  if (relayout) Layout();
}

void CalendarText::EndDrag() {
  Item::EndDrag();
  if (!autoSize) return;
  // With automatic size the container sets the far edges again after a move, so the entries are
  // laid out anew. Repainting the whole screen covers both the place the item left and its new
  // one.
  ApplySize();
  Layout();
  Host().InvalidateArea(RECT{0, 0, ScreenWidth(), ScreenHeight()});
}
