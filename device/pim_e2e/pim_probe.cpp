// A device program for the PIM end-to-end tests ("\Windows\pimprobe.exe"), using Pocket Outlook's
// object model and the contact chooser as the system does. Its command line names what it does,
// one action after another:
//   show OID           logs the item's fields; exits 3 when the logon fails, 4 when there is no item
//   add-task SUBJECT   creates a task due today and logs its OID
//   display OID        shows the item in its program (Display) and logs the result
//   new-appointment START   shows a new appointment from START (2026-12-17T15:00) to an hour later
//   new-task DAY       shows a new task starting and due on DAY (2026-12-18)
//   watch              logs on with a window (class "PimProbe"), sets both folders' notification
//                      mode to 3 and logs every item notification; pim_probe_ids.h lists what it
//                      answers
//   choose [OID]       with a window of its own (class "PimChooserOwner"), picks a contact and then
//                      one of its numbers as the speed dial does, logging the record after each
//                      step; with OID only the number of that contact
//   choose-sized SIZE  the first step with a record of that size
// Everything goes to the device log under "pimprobe".
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "aygshell.h"
#include "ce/winmain.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"
#include "objbase.h"
#include "pim_probe_ids.h"
#include "pimstore.h"
#include "testing/system_time.h"
#include "windows.h"

namespace {

constexpr int kExitNoLogon = 3;
constexpr int kExitNoItem = 4;

void Log(const std::string& text) { ce::AppendDeviceLog("pimprobe", text); }

std::string Hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

std::string Text(BSTR text) {
  std::string result = text ? ce::WideToUtf8(std::u16string_view(text, SysStringLen(text))) : "";
  SysFreeString(text);
  return result;
}

std::string Time(DATE date) {
  SYSTEMTIME time{};
  if (!VariantTimeToSystemTime(date, &time)) return "?";
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
                time.wMinute);
  return text;
}

template <class T>
T* As(IUnknown* object, REFIID iid) {
  T* result = nullptr;
  object->QueryInterface(iid, reinterpret_cast<void**>(&result));
  return result;
}

std::string Describe(IDispatch* item) {
  std::ostringstream out;
  BSTR text = nullptr;
  if (auto* appointment = As<IAppointment>(item, IID_IAppointment)) {
    DATE start = 0, end = 0;
    VARIANT_BOOL all_day = VARIANT_FALSE;
    appointment->get_Subject(&text);
    out << "appointment subject=" << Text(text);
    appointment->get_Location(&text);
    appointment->get_Start(&start);
    appointment->get_End(&end);
    appointment->get_AllDayEvent(&all_day);
    out << " location=" << Text(text) << " start=" << Time(start) << " end=" << Time(end)
        << " all-day=" << (all_day ? "yes" : "no");
    appointment->Release();
  } else if (auto* task = As<ITask>(item, IID_ITask)) {
    DATE due = 0;
    VARIANT_BOOL complete = VARIANT_FALSE;
    LONG importance = 0;
    task->get_Subject(&text);
    out << "task subject=" << Text(text);
    out << " due=" << (SUCCEEDED(task->get_DueDate(&due)) ? Time(due) : "none");
    task->get_Complete(&complete);
    task->get_Importance(&importance);
    out << " complete=" << (complete ? "yes" : "no") << " importance=" << importance;
    task->Release();
  } else if (auto* contact = As<IContact>(item, IID_IContact)) {
    contact->get_FileAs(&text);
    out << "contact name=" << Text(text);
    contact->get_MobileTelephoneNumber(&text);
    out << " mobile=" << Text(text);
    contact->Release();
  }
  return out.str();
}

IPOutlookApp2* LogOn(HWND window) {
  IPOutlookApp2* app = nullptr;
  if (FAILED(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2,
                              reinterpret_cast<void**>(&app))))
    return nullptr;
  if (FAILED(app->Logon(static_cast<LONG_PTR>(reinterpret_cast<ULONG_PTR>(window))))) {
    app->Release();
    return nullptr;
  }
  return app;
}

// Runs `body` with a logon without a window; the body's exit code, or kExitNoLogon.
template <class F>
int LoggedOn(F&& body) {
  IPOutlookApp2* app = LogOn(nullptr);
  if (!app) {
    Log("logon failed");
    return kExitNoLogon;
  }
  const int code = body(app);
  app->Logoff();
  app->Release();
  return code;
}

int Show(DWORD oid) {
  return LoggedOn([&](IPOutlookApp2* app) {
    IDispatch* item = nullptr;
    int code = kExitNoItem;
    if (SUCCEEDED(app->GetItemFromOid(static_cast<LONG>(oid), &item)) && item) {
      Log("show " + Hex(oid) + " " + Describe(item));
      item->Release();
      code = 0;
    } else {
      Log("show " + Hex(oid) + " none");
    }
    return code;
  });
}

int AddTask(const std::u16string& subject) {
  return LoggedOn([&](IPOutlookApp2* app) {
    IDispatch* item = nullptr;
    int code = 1;
    if (SUCCEEDED(app->CreateItem(olTaskItem, &item))) {
      if (auto* task = As<ITask>(item, IID_ITask)) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        now.wHour = now.wMinute = now.wSecond = now.wMilliseconds = 0;
        DATE today = 0;
        app->SystemTimeToVariantDate(&now, &today);
        std::u16string text = subject;
        task->put_Subject(text.data());
        task->put_DueDate(today);
        LONG oid = 0;
        if (SUCCEEDED(task->Save()) && SUCCEEDED(task->get_Oid(&oid))) {
          Log("created " + Hex(static_cast<DWORD>(oid)));
          code = 0;
        }
        task->Release();
      }
      item->Release();
    }
    return code;
  });
}

int Display(DWORD oid) {
  return LoggedOn([&](IPOutlookApp2* app) {
    IDispatch* item = nullptr;
    HRESULT result = E_FAIL;
    if (SUCCEEDED(app->GetItemFromOid(static_cast<LONG>(oid), &item)) && item) {
      if (auto* appointment = As<IAppointment>(item, IID_IAppointment)) {
        result = appointment->Display();
        appointment->Release();
      } else if (auto* task = As<ITask>(item, IID_ITask)) {
        result = task->Display();
        task->Release();
      } else if (auto* contact = As<IContact>(item, IID_IContact)) {
        result = contact->Display();
        contact->Release();
      }
      item->Release();
    }
    Log("displayed " + Hex(oid) + " " + Hex(static_cast<DWORD>(result)));
    return SUCCEEDED(result) ? 0 : 1;
  });
}

// "2026-12-17T15:00", or a day alone ("2026-12-18") at midnight.
bool ParseWhen(const std::string& text, SYSTEMTIME& when) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  const int read = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d", &year, &month, &day, &hour, &minute);
  if (read != 3 && read != 5) return false;
  when = ce::testing::MakeTime(year, month, day, hour, minute);
  return true;
}

// As the desktop's "NewAppt" and "NewTask" do with a preset time: an unsaved item of `kind`,
// given its times by `preset` from `when`, shown in its editor.
template <class Item, class Preset>
int ShowNew(const std::string& when_text, int kind, REFIID iid, const char* what, Preset&& preset) {
  SYSTEMTIME when{};
  if (!ParseWhen(when_text, when)) return 2;
  return LoggedOn([&](IPOutlookApp2* app) {
    IDispatch* item = nullptr;
    HRESULT result = E_FAIL;
    DATE date = 0;
    if (SUCCEEDED(app->SystemTimeToVariantDate(&when, &date)) && SUCCEEDED(app->CreateItem(kind, &item))) {
      if (auto* typed = As<Item>(item, iid)) {
        preset(typed, date);
        result = typed->Display();
        typed->Release();
      }
      item->Release();
    }
    Log(std::string("new ") + what + " displayed " + Hex(static_cast<DWORD>(result)));
    return SUCCEEDED(result) ? 0 : 1;
  });
}

// From the start to an hour later.
int NewAppointment(const std::string& start) {
  return ShowNew<IAppointment>(start, olAppointmentItem, IID_IAppointment, "appointment",
                               [](IAppointment* appointment, DATE date) {
                                 appointment->put_Start(date);
                                 appointment->put_End(date + 1.0 / 24);
                               });
}

// Starting and due on the day.
int NewTask(const std::string& day) {
  return ShowNew<ITask>(day, olTaskItem, IID_ITask, "task", [](ITask* task, DATE date) {
    task->put_StartDate(date);
    task->put_DueDate(date);
  });
}

// The chooser runs: the record after each step, as the test compares it with the one before.
std::string RecordText(const CHOOSECONTACT& record) {
  const auto text = [](BSTR value) {
    return value ? ce::WideToUtf8(std::u16string_view(value, SysStringLen(value))) : std::string("-");
  };
  return "id=" + Hex(record.oidContactID) + " name=" + text(record.bstrContactName) +
         " property=" + Hex(record.propidSelected) + " value=" + text(record.bstrPropertyValueSelected);
}

const CEPROPID kPhones[] = {PIMPR_ALL_PHONE};

HRESULT ChooseStep(CHOOSECONTACT& record, const char* step, DWORD flags) {
  record.dwFlags = flags;
  if (flags == 0x14) {
    record.cRequiredProperties = 1;
    record.rgpropidRequiredProperties = kPhones;
  }
  const HRESULT result = ChooseContact(&record);
  Log(std::string(step) + " " + Hex(static_cast<DWORD>(result)) + " " + RecordText(record));
  return result;
}

HWND OwnerWindow(HINSTANCE instance) {
  WNDCLASS window_class{};
  window_class.lpfnWndProc = DefWindowProc;
  window_class.hInstance = instance;
  window_class.lpszClassName = u"PimChooserOwner";
  RegisterClass(&window_class);
  HWND owner = CreateWindowEx(0, u"PimChooserOwner", u"Chooser owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                              nullptr, nullptr, instance, nullptr);
  if (owner) {
    SetForegroundWindow(owner);
    Log("owner " + Hex(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(owner))));
  }
  return owner;
}

// As the speed dial's dialog: a contact with its name, then one of that contact's numbers.
int Choose(HINSTANCE instance, DWORD contact) {
  HWND owner = OwnerWindow(instance);
  if (!owner) return 1;
  CHOOSECONTACT record{};
  record.cbSize = sizeof record;
  record.hwndOwner = owner;
  record.oidContactID = contact;
  HRESULT result = contact ? S_OK : ChooseStep(record, "contact", 0x0A);
  if (SUCCEEDED(result)) result = ChooseStep(record, "number", 0x14);
  SysFreeString(record.bstrContactName);
  SysFreeString(record.bstrPropertyValueSelected);
  DestroyWindow(owner);
  return SUCCEEDED(result) ? 0 : 1;
}

int ChooseSized(HINSTANCE instance, UINT size) {
  HWND owner = OwnerWindow(instance);
  if (!owner) return 1;
  CHOOSECONTACT record{};
  record.cbSize = size;
  record.hwndOwner = owner;
  const HRESULT result = ChooseStep(record, "contact", 0x0A);
  DestroyWindow(owner);
  return SUCCEEDED(result) ? 0 : 1;
}

// The watch run's state: its application object, on its one thread.
IPOutlookApp2* g_app = nullptr;

void SetModes(ULONG mode) {
  for (int number : {olFolderCalendar, olFolderTasks}) {
    IFolder* folder = nullptr;
    if (FAILED(g_app->GetDefaultFolder(number, &folder))) continue;
    if (auto* properties = As<IItem>(folder, IID_IItem)) {
      CEPROPVAL value{};
      value.propid = PIMPR_FOLDERNOTIFICATIONS;
      value.val.ulVal = mode;
      properties->SetProps(0, 1, &value);
      properties->Release();
    }
    folder->Release();
  }
  Log("modes " + std::to_string(mode));
}

void SaveTask(DWORD oid) {
  IDispatch* item = nullptr;
  if (!g_app || FAILED(g_app->GetItemFromOid(static_cast<LONG>(oid), &item))) return;
  if (auto* task = As<ITask>(item, IID_ITask)) {
    std::u16string subject = u"Saved by the probe";
    task->put_Subject(subject.data());
    Log(std::string("saved ") + Hex(oid) + (SUCCEEDED(task->Save()) ? "" : " failed"));
    task->Release();
  }
  item->Release();
}

LRESULT CALLBACK WatchProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case PIM_ITEM_CREATED_LOCAL:
    case PIM_ITEM_DELETED_LOCAL:
    case PIM_ITEM_CHANGED_LOCAL:
    case PIM_ITEM_CREATED_REMOTE:
    case PIM_ITEM_DELETED_REMOTE:
    case PIM_ITEM_CHANGED_REMOTE:
      Log("message " + Hex(msg) + " " + Hex(static_cast<DWORD>(wp)) + " folder " + std::to_string(lp));
      return 0;
    case pim_probe::kSetModes:
      SetModes(static_cast<ULONG>(wp));
      return 0;
    case pim_probe::kSaveTask:
      SaveTask(static_cast<DWORD>(wp));
      return 0;
    case pim_probe::kLogoff:
      if (g_app) {
        g_app->Logoff();
        Log("logged off");
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, msg, wp, lp);
  }
}

int Watch(HINSTANCE instance) {
  const std::u16string class_name = ce::Utf8ToWide(pim_probe::kWindowClass);
  WNDCLASS window_class{};
  window_class.lpfnWndProc = WatchProc;
  window_class.hInstance = instance;
  window_class.lpszClassName = class_name.c_str();
  RegisterClass(&window_class);
  HWND window = CreateWindowEx(0, class_name.c_str(), u"PIM probe", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                               instance, nullptr);
  if (!window) return 1;
  g_app = LogOn(window);
  if (!g_app) {
    Log("logon failed");
    DestroyWindow(window);
    return kExitNoLogon;
  }
  SetModes(PIMFOLDERNOTIFICATION_ALL);
  Log("watching " + Hex(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(window))));
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
  g_app->Release();
  g_app = nullptr;
  return 0;
}

int ProbeMain(HINSTANCE instance, HINSTANCE, LPWSTR command_line, int) {
  std::istringstream words(ce::WideToUtf8(command_line));
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  if (args.empty()) return 2;
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  int code = 0;
  if (args[0] == "watch") {
    code = Watch(instance);
  } else if (args[0] == "choose") {
    code = Choose(instance, args.size() > 1 ? static_cast<DWORD>(std::stoul(args[1], nullptr, 0)) : 0);
  } else if (args[0] == "choose-sized" && args.size() == 2) {
    code = ChooseSized(instance, static_cast<UINT>(std::stoul(args[1], nullptr, 0)));
  } else {
    for (std::size_t i = 0; i + 1 < args.size() && code != 2; i += 2) {
      int result = 2;
      if (args[i] == "show")
        result = Show(static_cast<DWORD>(std::stoul(args[i + 1], nullptr, 0)));
      else if (args[i] == "add-task")
        result = AddTask(ce::Utf8ToWide(args[i + 1]));
      else if (args[i] == "display")
        result = Display(static_cast<DWORD>(std::stoul(args[i + 1], nullptr, 0)));
      else if (args[i] == "new-appointment")
        result = NewAppointment(args[i + 1]);
      else if (args[i] == "new-task")
        result = NewTask(args[i + 1]);
      if (result != 0) code = result;
    }
    if (args.size() % 2 != 0) code = 2;
  }
  CoUninitialize();
  return code;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
