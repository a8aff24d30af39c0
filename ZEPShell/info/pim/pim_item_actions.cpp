/*
 * Finds one Pocket Outlook item by its OID, or creates a new one, and acts on it at once, keeping
 * nothing between calls. Every public function starts from PimApplication, directly or through
 * LookUp, and gives up quietly when that is null. Existing and new items reach their typed
 * interface through two separate templates, so callers test one reference for all failures.
 * Appointment times go through the application's own date conversion before they are written.
 */
#include "info/pim/pim_item_actions.h"

#include <cmath>

#include <imaging.h>
#include <pimstore.h>

#include "foundation/dates/date_value.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/images/imaging_factory.h"
#include "info/pim/pim_link_support.h"
#include "info/pim/pim_reading.h"
#include "info/pim/pim_session.h"

namespace {

inline constexpr double kHour = 1.0 / 24;

// An empty result covers a missing logon, an OID that is not found and an item without the
// interface `iid` alike.
template <class T>
ComRef<T> LookUp(std::int32_t oid, REFIID iid) {
  const ComRef<IPOutlookApp2> application = PimApplication();
  if (!application) return {};
  return LookUpPimItem<T>(*application, oid, iid);
}

template <class T>
void Display(std::int32_t oid, REFIID iid) {
  if (const ComRef<T> item = LookUp<T>(oid, iid)) item->Display();
}

template <class T>
ComRef<T> CreateItem(IPOutlookApp2& application, int type, REFIID iid) {
  ComRef<IDispatch> item;
  ComRef<T> typed;
  if (FAILED(application.CreateItem(type, item.out())) || !item) return typed;
  if (FAILED(item->QueryInterface(iid, typed.out_void()))) typed.reset();
  return typed;
}

// Splits the date into calendar fields first, because SystemTimeToVariantDate takes those. `*out`
// counts only when this answers true.
bool ToVariant(IPOutlookApp2& application, double date, DATE* out) {
  SYSTEMTIME time{};
  DecodeDateTime(date, time);
  return SUCCEEDED(application.SystemTimeToVariantDate(&time, out));
}

}  // namespace

bool PimItemExists(std::int32_t oid) {
  const ComRef<IPOutlookApp2> application = PimApplication();
  if (!application) return false;
  // A failed lookup is tried once more before the item counts as gone.
  for (int attempt = 0; attempt < 2; ++attempt) {
    ComRef<IDispatch> item;
    if (SUCCEEDED(application->GetItemFromOid(oid, item.out())) && item) return true;
  }
  return false;
}

void PimDisplayAppointment(std::int32_t oid) { Display<IAppointment>(oid, IID_IAppointment); }
void PimDisplayTask(std::int32_t oid) { Display<ITask>(oid, IID_ITask); }
void PimDisplayContact(std::int32_t oid) { Display<IContact>(oid, IID_IContact); }

void PimMarkTaskComplete(std::int32_t oid) {
  if (const ComRef<ITask> task = LookUp<ITask>(oid, IID_ITask)) {
    task->put_Complete(VARIANT_TRUE);
    task->Save();
  }
}

void PimNewAppointment(double* start) {
  const ComRef<IPOutlookApp2> application = PimApplication();
  if (!application) return;
  const ComRef<IAppointment> appointment = CreateItem<IAppointment>(*application, olAppointmentItem, IID_IAppointment);
  if (!appointment) return;
  if (start) {
    // From 14:20, *start becomes 15:00 and the appointment runs from 15:00 to 16:00. The hour is
    // written back before the conversion, so the caller gets it even when the conversion fails and
    // the editor opens with the item's own times.
    const double from = NextFullHour(*start);
    *start = from;
    DATE first = 0, last = 0;
    // Both ends are converted before either is set, so a failed conversion cannot leave a new
    // start beside an old end.
    if (ToVariant(*application, from, &first) && ToVariant(*application, from + kHour, &last)) {
      appointment->put_Start(first);
      appointment->put_End(last);
    }
  }
  appointment->Display();
}

void PimNewTask(const double* date) {
  const ComRef<IPOutlookApp2> application = PimApplication();
  if (!application) return;
  const ComRef<ITask> task = CreateItem<ITask>(*application, olTaskItem, IID_ITask);
  if (!task) return;
  if (date) {
    // The time of day is cut off: 100.75 gives 100 for both dates.
    const double day = std::trunc(*date);
    task->put_StartDate(day);
    task->put_DueDate(day);
  }
  task->Display();
}

bool PimSystemTimeToVariant(double date, double* out) {
  const ComRef<IPOutlookApp2> application = PimApplication();
  return application && out && ToVariant(*application, date, out);
}

std::u16string PimGetItemName(std::int32_t oid) {
  const ComRef<IContact> contact = LookUp<IContact>(oid, IID_IContact);
  BSTR name = nullptr;
  if (!contact || FAILED(contact->get_FileAs(&name))) return {};
  return TakeText(name);
}

// Opens the picture property as a stream, decodes it and draws it at its own size. Each failure on
// the way answers null, and the bitmap made so far is freed by its owner object.
HBITMAP PimLoadContactPicture(std::int32_t oid) {
  const ComRef<IPOutlookApp2> application = PimApplication();
  if (!application) return nullptr;
  ComRef<IItem> contact;
  if (FAILED(application->GetItemFromOidEx(static_cast<CEOID>(oid), 0, contact.out())) || !contact) return nullptr;
  ComRef<IStream> stream;
  if (FAILED(contact->OpenProperty(PIMPR_PICTURE, GENERIC_READ, stream.out())) || !stream) return nullptr;
  const ComRef<IImage> image(ImageFromStream(stream.get()));
  ImageInfo info{};
  if (!image || FAILED(image->GetImageInfo(&info)) || info.Width == 0 || info.Height == 0) return nullptr;
  const int width = static_cast<int>(info.Width);
  const int height = static_cast<int>(info.Height);
  foundation::UniqueBitmap bitmap(CreateBitmap(width, height, 1, 16, nullptr));
  if (!bitmap) return nullptr;
  {
    // The inner block ends the device context before the bitmap is handed out: GDI does not let a
    // bitmap be selected into two contexts at once.
    const foundation::BitmapContext canvas(bitmap.get());
    const RECT area{0, 0, width, height};
    if (!canvas.get() || FAILED(image->Draw(canvas.get(), &area, nullptr))) return nullptr;
  }
  return bitmap.release();
}
