// The task item (ITask). A task may have no start or due date: reading the missing one fails,
// and putting 0 takes a date away.
#include <new>

#include "pim/model/item_kinds.h"
#include "pim/model/item_object.h"
#include "pim/store/pim_database.h"

namespace ce::pim {
namespace {

// The task's data sits in item_ and mutex_ guards it; the date and importance accessors check
// their arguments first and lock only to touch the item.
class TaskItem final : public KindItem<ITask, IID_ITask> {
 public:
  explicit TaskItem(PimItem item) : KindItem(std::move(item), false) {}

  HRESULT get_Subject(BSTR* subject) override { return GetText(&PimItem::subject, subject); }
  HRESULT put_Subject(BSTR subject) override { return PutText(&PimItem::subject, subject); }
  HRESULT get_StartDate(DATE* start) override { return GetOptionalDate(&PimItem::task_start, start); }
  HRESULT put_StartDate(DATE start) override { return PutOptionalDate(&PimItem::task_start, start); }
  HRESULT get_DueDate(DATE* due) override { return GetOptionalDate(&PimItem::due, due); }
  HRESULT put_DueDate(DATE due) override { return PutOptionalDate(&PimItem::due, due); }
  HRESULT get_Complete(VARIANT_BOOL* complete) override { return GetFlag(&PimItem::complete, complete); }
  HRESULT put_Complete(VARIANT_BOOL complete) override { return PutFlag(&PimItem::complete, complete); }
  HRESULT get_Importance(LONG* importance) override {
    if (!importance) return E_POINTER;
    std::lock_guard lock(mutex_);
    *importance = item_.importance;
    return S_OK;
  }
  HRESULT put_Importance(LONG importance) override {
    // A refused value leaves the earlier importance in place.
    if (importance < olImportanceLow || importance > olImportanceHigh) return E_INVALIDARG;
    std::lock_guard lock(mutex_);
    item_.importance = importance;
    return S_OK;
  }
  HRESULT get_Oid(LONG* oid) override { return GetOid(oid); }
  HRESULT Save() override { return SaveItem(); }
  HRESULT Delete() override { return DeleteItem(); }
  HRESULT Display() override { return ShowItem(); }

 private:
  // The member pointer lets the start and due dates share one reader. A missing date still writes
  // 0 to the caller's variable before the call returns E_FAIL.
  HRESULT GetOptionalDate(std::optional<double> PimItem::*field, DATE* out) {
    if (!out) return E_POINTER;
    std::lock_guard lock(mutex_);
    // This is a reference into item_, so the lock has to last until the return statement has
    // tested it.
    const auto& date = item_.*field;
    *out = date.value_or(0);
    return date ? S_OK : E_FAIL;
  }
  HRESULT PutOptionalDate(std::optional<double> PimItem::*field, DATE value) {
    // 0 skips the range test because it stands for no date here; midnight of 30 December 1899,
    // which is OLE date 0, therefore cannot be set.
    if (value != 0 && !IsStorableDate(value)) return E_INVALIDARG;
    std::lock_guard lock(mutex_);
    // 46373 (17 December 2026) is kept as given, while 0 empties the field.
    item_.*field = value == 0 ? std::nullopt : std::optional(value);
    return S_OK;
  }
};

}  // namespace

// Null when the allocation fails.
IItem* NewTaskItem(PimItem item) { return new (std::nothrow) TaskItem(std::move(item)); }

}  // namespace ce::pim
