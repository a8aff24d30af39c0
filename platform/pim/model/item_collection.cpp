/*
 * Answers a folder's queries from a snapshot. Find loads the kind's items from the store, has
 * RunRestriction filter, expand and sort them, and keeps the results; HandOut then gives Find and
 * FindNext one new item object at a time. Later changes to the store do not show until the next
 * Find. The lock covers the results, the position in them and the recurrence setting.
 */
#include "pim/model/item_collection.h"

#include <algorithm>
#include <new>

#include "pim/model/item_object.h"
#include "pim/query/pim_dates.h"
#include "pim/query/recurrence.h"
#include "pim/query/restriction.h"
#include "pim/store/process_pim_store.h"

namespace ce::pim {

std::optional<std::vector<FoundItem>> RunRestriction(const std::vector<PimItem>& items, ItemKind kind,
                                                     std::u16string_view text, bool include_recurrences) {
  const auto restriction = ParseRestriction(text, kind);
  if (!restriction) return std::nullopt;
  std::vector<FoundItem> found;
  for (const auto& item : items) {
    if (item.kind != kind) continue;
    // Without expansion a series is a single item, matched by the start and end stored for it.
    if (!include_recurrences || !item.recurrence.recurring()) {
      if (Matches(*restriction, item)) found.push_back({item, false});
      continue;
    }
    // The length is taken once in whole seconds, and each occurrence gets it back as its end. A
    // series first held from 14:00 to 15:00 gives 3600.
    const std::int64_t duration = DateSeconds(item.end) - DateSeconds(item.start);
    ForEachOccurrence(item, OccurrenceStarts(*restriction, duration), [&](std::int64_t start) {
      PimItem occurrence = item;
      occurrence.start = SecondsDate(start);
      occurrence.end = SecondsDate(start + duration);
      // The range of starts only narrows the candidates; each occurrence must still satisfy the
      // whole restriction with its own times.
      if (Matches(*restriction, occurrence)) found.push_back({std::move(occurrence), true});
    });
  }
  // Expanded occurrences are added series by series, so they need sorting by start; the stable
  // sort keeps the loaded order for equal starts.
  if (kind == ItemKind::kAppointment)
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundItem& a, const FoundItem& b) { return a.item.start < b.item.start; });
  return found;
}

ItemCollection* ItemCollection::Create(ItemKind kind) { return new (std::nothrow) ItemCollection(kind); }

HRESULT ItemCollection::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid != IID_IUnknown && riid != IID_IDispatch && riid != IID_IPOutlookItemCollection) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IPOutlookItemCollection*>(this);
  AddRef();
  return S_OK;
}

// The count is kept in a local because the object may be gone once it has dropped its reference.
ULONG ItemCollection::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT ItemCollection::get_IncludeRecurrences(VARIANT_BOOL* include) {
  if (!include) return E_POINTER;
  std::lock_guard lock(mutex_);
  *include = include_recurrences_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Takes effect at the next Find; results already found stay as they are.
HRESULT ItemCollection::put_IncludeRecurrences(VARIANT_BOOL include) {
  std::lock_guard lock(mutex_);
  include_recurrences_ = include != VARIANT_FALSE;
  return S_OK;
}

HRESULT ItemCollection::Find(BSTR restriction, IDispatch** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  std::lock_guard lock(mutex_);
  // The old results go before anything can fail, so after a failed Find, FindNext returns S_FALSE
  // and not items of an earlier query.
  found_.clear();
  next_ = 0;
  if (!restriction) return E_INVALIDARG;
  const ItemKind kind = kind_;
  const auto items = WithPimStore([&](PimDatabase& db) { return db.LoadKind(kind); });
  if (!items) return E_FAIL;
  auto found = RunRestriction(*items, kind_, restriction, include_recurrences_);
  if (!found) return E_INVALIDARG;
  found_ = std::move(*found);
  return HandOut(item);
}

HRESULT ItemCollection::FindNext(IDispatch** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  std::lock_guard lock(mutex_);
  return HandOut(item);
}

// S_FALSE with a null item marks the end. The position moves on before the object is made, so an
// item whose allocation failed is not offered again.
HRESULT ItemCollection::HandOut(IDispatch** item) {
  if (next_ >= found_.size()) return S_FALSE;
  FoundItem& found = found_[next_++];
  *item = MakeItemObject(found.item, found.occurrence);
  return *item ? S_OK : E_OUTOFMEMORY;
}

}  // namespace ce::pim
