// A device program for the PIM layer's end-to-end tests ("\Windows\zeppimprobe.exe"): it logs on to
// Pocket Outlook through ZEPShell's PIM layer with a window of its own (class "ZepPimProbe"), hands
// the item notifications to the layer as the desktop's window does, and logs to the device log
// under "zeppimprobe":
//   logged on HWND / logon failed          at start
//   caches ui|other DAYS today=N/M         each time the layer calls its listeners: on the UI
//                                          thread after a notification, on another after a query;
//                                          DAYS is "a<day>:<subject>" per appointment and
//                                          "t<day>:<subject>" per task, day by day
//   broker due=.. overdue=.. ...           the counts and texts fed by the state broker, whenever
//                                          they changed
//   picture OID WxH rgb=R,G,B name=NAME    for kPictureMessage (or "picture OID none name=NAME")
//   refreshed                              for kRefreshMessage, after the layer checked the day
//   churn late=N rounds=M                  after kChurn and kChurnStop
//   caches equal|differ fresh              for kCompareFresh
//   logged off                             when its window closes
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ce/winmain.h"
#include "e2e/pim_probe_messages.h"
#include "foundation/dates/date_value.h"
#include "info/pim/pim_broker_values.h"
#include "info/pim/pim_caches.h"
#include "info/pim/pim_item_actions.h"
#include "info/pim/pim_listeners.h"
#include "info/pim/pim_query.h"
#include "info/pim/pim_session.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"
#include "objbase.h"
#include "pimstore.h"
#include "testing/e2e/probe_reports.h"
#include "windows.h"

namespace {

using ce::testing::e2e::AsciiText;

void Log(const std::string& text) { ce::AppendDeviceLog("zeppimprobe", text); }

std::string Hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

DWORD g_uiThread = 0;

std::string CachesReport() {
  std::string report;
  const auto appointments = PimCopyAppointmentDays(kPimCacheDays);
  const auto tasks = PimCopyTaskDays(kPimCacheDays);
  for (std::size_t day = 0; day < appointments.size(); ++day)
    for (const AppointmentRecord& record : appointments[day])
      report += " a" + std::to_string(day) + ":" + AsciiText(record.subject);
  for (std::size_t day = 0; day < tasks.size(); ++day)
    for (const TaskRecord& record : tasks[day]) report += " t" + std::to_string(day) + ":" + AsciiText(record.subject);
  return report + " today=" + std::to_string(PimTodayAppointmentCount(false)) + "/" +
         std::to_string(PimTodayAppointmentCount(true));
}

// Every call, with the thread it came on.
class CachesListener : public IFunctor {
 public:
  void Invoke() override {
    Log(std::string("caches ") + (GetCurrentThreadId() == g_uiThread ? "ui" : "other") + CachesReport());
  }
};

std::string OneLine(std::u16string text) {
  for (char16_t& c : text)
    if (c == u'\n') c = u'|';
  return AsciiText(text);
}

// Only what changed: the broker's values are told by several listeners at once.
class BrokerListener : public IFunctor {
 public:
  void Invoke() override { Report(); }
  static void Report() {
    const std::string report =
        "broker due=" + std::to_string(PimDueTaskCount(false)) + " overdue=" + std::to_string(PimOverdueTaskCount()) +
        " active=" + std::to_string(PimActiveTaskCount()) + " high=" + std::to_string(PimHighPriorityTaskCount()) +
        " next=" + OneLine(PimNextApptSubject(false)) + " location=" + OneLine(PimNextApptLocation()) +
        " current=" + OneLine(PimCurrentApptSubject()) + " allday=" + OneLine(PimAllDayAppointmentsText());
    static std::mutex lock;
    static std::string last;
    const std::lock_guard guard(lock);
    if (report == last) return;
    last = report;
    Log(report);
  }
};

void LogPicture(std::int32_t oid) {
  const std::string name = " name=" + AsciiText(PimGetItemName(oid));
  HBITMAP picture = PimLoadContactPicture(oid);
  if (!picture) {
    Log("picture " + Hex(static_cast<DWORD>(oid)) + " none" + name);
    return;
  }
  BITMAP shape{};
  GetObject(picture, sizeof shape, &shape);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, picture);
  const COLORREF corner = GetPixel(dc, 0, 0);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(picture);
  Log("picture " + Hex(static_cast<DWORD>(oid)) + " " + std::to_string(shape.bmWidth) + "x" +
      std::to_string(shape.bmHeight) + " rgb=" + std::to_string(GetRValue(corner)) + "," +
      std::to_string(GetGValue(corner)) + "," + std::to_string(GetBValue(corner)) + name);
}

// Counts its calls after its removal.
class WatchedListener : public IFunctor {
 public:
  WatchedListener(std::shared_ptr<std::atomic<bool>> removed, std::atomic<int>& late)
      : removed_(std::move(removed)), late_(late) {}
  void Invoke() override {
    if (*removed_) ++late_;
  }

 private:
  std::shared_ptr<std::atomic<bool>> removed_;
  std::atomic<int>& late_;
};

struct Churn {
  std::thread worker;
  std::atomic<bool> stop{false};
  std::atomic<int> late{0};
  int rounds = 0;

  void Start() {
    stop = false;
    worker = std::thread([this] {
      while (!stop) {
        auto removed = std::make_shared<std::atomic<bool>>(false);
        const int id = PimAddListener(rounds % (kPimRefreshOnly + 1), std::make_unique<WatchedListener>(removed, late));
        PimRefresh(true);
        PimRemoveListener(id);
        *removed = true;
        ++rounds;
      }
    });
  }
  void Stop() {
    stop = true;
    if (worker.joinable()) worker.join();
    Log("churn late=" + std::to_string(late) + " rounds=" + std::to_string(rounds));
  }
};

Churn g_churn;

bool CachesEqualFresh() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::int32_t today = DayNumber(EncodeDate(now.wYear, now.wMonth, now.wDay));
  const PimDays fresh = QueryPimDays(PimApplication().get(), now, today, kPimCacheDays, true);
  return PimCopyAppointmentDays(kPimCacheDays) == fresh.appointments && PimCopyTaskDays(kPimCacheDays) == fresh.tasks;
}

// Notifications still on their way are let in between the looks.
void CompareFresh() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!CachesEqualFresh()) {
    if (std::chrono::steady_clock::now() > deadline) {
      Log("caches differ fresh");
      return;
    }
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    Sleep(100);
  }
  Log("caches equal fresh");
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PIM_ITEM_CREATED_LOCAL:
    case PIM_ITEM_DELETED_LOCAL:
    case PIM_ITEM_CHANGED_LOCAL:
    case PIM_ITEM_CREATED_REMOTE:
    case PIM_ITEM_DELETED_REMOTE:
    case PIM_ITEM_CHANGED_REMOTE:
      PimOnItemNotification(static_cast<std::int32_t>(wParam), message);
      return 0;
    case pim_probe_messages::kRefresh:
      PimRefresh(true);
      Log("refreshed");
      return 0;
    case pim_probe_messages::kPicture:
      LogPicture(static_cast<std::int32_t>(wParam));
      return 0;
    case pim_probe_messages::kChurn:
      g_churn.Start();
      return 0;
    case pim_probe_messages::kChurnStop:
      g_churn.Stop();
      return 0;
    case pim_probe_messages::kCompareFresh:
      CompareFresh();
      return 0;
    case WM_DESTROY:
      g_churn.stop = true;
      if (g_churn.worker.joinable()) g_churn.worker.join();
      PimLogoff();
      Log("logged off");
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

int ProbeMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  g_uiThread = GetCurrentThreadId();
  const std::u16string className = ce::Utf8ToWide(pim_probe_messages::kWindowClass);
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = ProbeProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className.c_str();
  RegisterClass(&windowClass);
  HWND window = CreateWindowEx(0, className.c_str(), u"PIM layer probe", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                               instance, nullptr);
  if (!window) return 1;
  // Before the logon, which starts the first query.
  PimAddListener(kPimRefreshOnly, std::make_unique<CachesListener>());
  if (!PimLogon(window)) {
    Log("logon failed");
    DestroyWindow(window);
    return 3;
  }
  for (int kind = kPimTasksDueToday; kind < kPimRefreshOnly; ++kind)
    PimAddListener(kind, std::make_unique<BrokerListener>());
  Log("logged on " + Hex(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(window))));
  BrokerListener::Report();
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0) > 0) DispatchMessage(&message);
  CoUninitialize();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
