// CalendarText: the agenda widget of item type 14. It lists the appointments and tasks of the
// coming days (or of one chosen date) under date titles, in one of six appointment layouts, with a
// scroll bar of its own, check boxes that complete tasks and a hold menu on the date titles that
// creates new entries. Everything it shows is a copy of the PIM layer's day caches, rebuilt on the
// UI thread when the caches change, the day turns or the last of today's appointments ends.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "engine/items/day_agenda.h"
#include "engine/items/scriptable.h"
#include "engine/items/subscription.h"
#include "foundation/fonts/font.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/images/dib_image.h"
#include "info/pim/pim_records.h"

struct AgendaAppointmentView {
  AppointmentRecord record;
  // Content coordinates: x from the agenda's left edge, y from the top of the whole content; all
  // zero while not placed.
  RECT subjectRect{};
  RECT locationRect{};
  RECT timeRect{};
  std::u16string startText;
  std::u16string endText;
  // What the layout put in timeRect and locationRect, kept for drawing.
  std::u16string shownTime;
  std::u16string shownLocation;
};

struct AgendaTaskView {
  TaskRecord record;
  RECT boxRect{};
  RECT textRect{};
};

enum AgendaHit : int {
  kAgendaHitAppointment = 0,
  kAgendaHitTask = 1,
  kAgendaHitDateTitle = 2,
  kAgendaHitScrollBar = 3,
  kAgendaHitNothing = 4,
};

enum AgendaTitleStyle : int {
  kTitleUnderline = 0,
  kTitleBar = 1,
  kTitlePlain = 2,
  kTitleNone = 3,
  kTitleCompletion = 4,
  kTitleCentered = 5,
};

enum AgendaAlignment : int { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

// The images of the scroll bar and the task box, in the order of their settings.
enum AgendaImage : int {
  kThumbTop = 0,
  kThumbMiddle,
  kThumbBottom,
  kUpArrow,
  kDownArrow,
  kCheckBox,
  kAgendaImageCount,
};

class Surface;

class CalendarText : public DayAgenda, public Scriptable {
 public:
  CalendarText();
  ~CalendarText() override;

  bool HandlesHold(int x, int y) override;
  void EndDrag() override;
  bool WantsCapture(int x, int y) override;
  void BeginCapture(int x, int y) override;
  void OnCaptureMove(int x, int y) override;
  void EndCapture(int x, int y) override;
  void Draw(Surface* surface) override;
  void Serialize(ISerializer* serializer) override;
  void Unload() override;
  void Reload() override;
  void OnTap(int x, int y) override;
  void OnHold(int x, int y) override;
  void OnLoaded() override;

  // Rebuilds the entries from the caches, or starts the caches' query when the day turned.
  void Refresh();
  void SetDate(const SYSTEMTIME& date) override;
  void RestoreDate() override;
  // Opens the appointment or task under the point (main-window coordinates) in its program.
  void OpenEntryAt(int x, int y) override;
  AgendaHit HitTest(int x, int y, std::int32_t* oid);

  // The agenda list holds every agenda that exists, in creation order; UI thread only.
  static CalendarText* FindByName(std::u16string_view name);
  // Appends every agenda's name that is not empty, in list order.
  static void ListNames(std::vector<std::u16string>& list);

  void LoadImages();
  void RebuildEntries();
  void Layout();
  // Draws the entries in the band [scrollPos, scrollPos + height) at (x, y); the number of entries
  // that count (not ended).
  int DrawEntries(HDC dc, int x, int y, int width, int height);

  // Days shown: the stored dayCount bounded to what the caches hold; none for 0 or less.
  int ShownDays() const;
  // The size the agenda takes without autoSize, bounded to a few screens.
  SIZE FixedSize() const;
  // The largest width or height anything is made or drawn at: a few screens.
  static int MostExtent();
  // A task due before the day it is listed under.
  bool Overdue(const AgendaTaskView& task) const;
  double NowValue() const;
  std::int32_t Today() const;

  // Settings.
  Font dayTitleFont;
  Font timeFont;
  Font subjectFont;
  Font locationFont;
  Font taskFont;
  Font overdueFont;
  std::int32_t titleStyle = kTitleBar;
  std::int32_t appointmentStyle = 0;
  std::int32_t dayCount = 3;
  std::uint8_t reserved1 = 0;
  std::int32_t separatorColour = 0xFFFFFF;
  bool autoSize = true;
  std::int32_t fixedWidth = 0;
  std::int32_t fixedHeight = 0;
  bool spaceBetween = true;
  bool scrollBarRight = true;
  bool showTasks = false;
  std::uint8_t reserved2 = 0;
  std::array<std::u16string, kAgendaImageCount> imagePaths;
  bool confirmCompletion = true;
  bool showScrollBar = true;
  bool boxDoesNotComplete = false;
  std::u16string name;
  std::int32_t titleAlignment = kAlignLeft;
  bool holdDateMenu = false;
  bool showAppointments = true;
  bool tileMiddle = true;

  // Run-time state.
  std::array<DibImage, kAgendaImageCount> images;
  std::int32_t titleHeight = 0;
  std::int32_t checkBoxWidth = -1;
  std::array<std::vector<AgendaAppointmentView>, kPimCacheDays> appointmentEntries;
  std::array<std::vector<AgendaTaskView>, kPimCacheDays> taskEntries;
  std::int32_t scrollPos = 0;
  std::int32_t contentHeight = 0;
  bool hasScrollBar = false;
  std::int32_t thumbPos = 0;
  std::int32_t thumbLength = 0;
  std::int32_t lastCaptureY = 0;
  std::int32_t grabOffset = 0;
  bool draggingThumb = false;
  bool unloaded = false;
  bool customDate = false;
  SYSTEMTIME chosenDate{};
  std::int32_t lastDay = 0;
  std::int32_t latestEndIndex = -1;

  // The date value of the last date title hit by any agenda.
  static double holdDate;

  void DrawDayTitle(HDC dc, int x, int top, int right, std::int32_t day) const;

 private:
  void Listen();
  void OnClockEvent();
  void ScrollStep();
  void StopRepeat();
  void DrawTask(HDC dc, const AgendaTaskView& entry, int x, int y, bool opensDay) const;
  void DrawAppointment(HDC dc, const AgendaAppointmentView& entry, int x, int y, bool opensDay) const;
  void DrawScrollBar(HDC dc, int width, int height);
  // Sizes the rectangle from the container or the fixed size.
  void ApplySize();
  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }
  int BarWidth() const;
  // The bar zone the point (agenda coordinates) lies in: 0 up, 1 track, 2 down; -1 outside.
  int BarZone(int x, int y) const;
  static void CALLBACK RepeatTick(HWND window, UINT message, UINT_PTR id, DWORD time);

  void PrepareTitles();
  const std::u16string& TitleOf(std::int32_t day) const;

  Subscription clockSubscription_;
  int pimListener_ = -1;
  UINT_PTR repeatTimer_ = 0;
  DibImage titleBar_;
  foundation::UniqueBrush separatorBrush_;
  std::unique_ptr<Surface> work_;
  // The titles of the days from firstTitleDay_ on, and of the chosen date; made at layout.
  std::array<std::u16string, kPimCacheDays> titles_;
  std::u16string customTitle_;
  std::int32_t firstTitleDay_ = 0;
};
