// A default folder (IFolder) of a logon: its items, and its properties (IItem), through which the
// calendar and tasks folders take their notification mode (PIMPR_FOLDERNOTIFICATIONS).
#pragma once

#include <atomic>
#include <memory>

#include "pimstore.h"
#include "pim/events/pim_session.h"
#include "pim/store/pim_item.h"

namespace ce::pim {

class PimFolder final : public IFolder, public IItem {
 public:
  // `folder` is an OlDefaultFolders number; null for any other.
  static PimFolder* Create(int folder, std::shared_ptr<PimSession> session);

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override;

  HRESULT get_Items(IPOutlookItemCollection** items) override;
  HRESULT get_DefaultItemType(int* type) override;

  HRESULT SetProps(ULONG flags, WORD count, CEPROPVAL* values) override;
  HRESULT OpenProperty(CEPROPID id, DWORD mode, IStream** stream) override;

 private:
  PimFolder(int folder, ItemKind kind, std::shared_ptr<PimSession> session)
      : folder_(folder), kind_(kind), session_(std::move(session)) {}
  ~PimFolder() = default;

  const int folder_;
  const ItemKind kind_;
  const std::shared_ptr<PimSession> session_;
  std::atomic<ULONG> references_{1};
};

}  // namespace ce::pim
