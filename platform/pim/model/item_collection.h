// A folder's items (IPOutlookItemCollection): Find runs a restriction over the store's items of
// the folder's kind, at that moment, and FindNext walks its results. Appointments come in order of
// their start; with IncludeRecurrences each occurrence of a series inside the restriction's dates
// is a result of its own.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "pimstore.h"
#include "pim/store/pim_item.h"

namespace ce::pim {

struct FoundItem {
  PimItem item;
  bool occurrence = false;
};

// The items of `kind` that satisfy the restriction text, in the order Find hands them out;
// nothing when the text cannot be read.
std::optional<std::vector<FoundItem>> RunRestriction(const std::vector<PimItem>& items, ItemKind kind,
                                                     std::u16string_view restriction, bool include_recurrences);

class ItemCollection final : public IPOutlookItemCollection {
 public:
  static ItemCollection* Create(ItemKind kind);

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override;

  HRESULT get_IncludeRecurrences(VARIANT_BOOL* include) override;
  HRESULT put_IncludeRecurrences(VARIANT_BOOL include) override;
  HRESULT Find(BSTR restriction, IDispatch** item) override;
  HRESULT FindNext(IDispatch** item) override;

 private:
  explicit ItemCollection(ItemKind kind) : kind_(kind) {}
  ~ItemCollection() = default;
  HRESULT HandOut(IDispatch** item);  // with mutex_ held

  const ItemKind kind_;
  std::atomic<ULONG> references_{1};
  std::mutex mutex_;
  bool include_recurrences_ = false;
  std::vector<FoundItem> found_;
  std::size_t next_ = 0;
};

}  // namespace ce::pim
