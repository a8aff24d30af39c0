// The application object (IPOutlookApp2), the class CLSID_Application of the platform's COM table.
// Logon opens the store (refusing a pim.db that is not one) and starts the logon's session; every
// other call but the date conversions needs a logon.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "pimstore.h"
#include "pim/events/pim_session.h"

namespace ce::pim {

class PimApplication final : public IPOutlookApp2 {
 public:
  static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object);

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override;

  HRESULT Logon(LONG_PTR window) override;
  HRESULT Logoff() override;
  HRESULT GetDefaultFolder(int folder, IFolder** result) override;
  HRESULT CreateItem(int type, IDispatch** item) override;
  HRESULT GetItemFromOid(LONG oid, IDispatch** item) override;
  HRESULT GetItemFromOidEx(CEOID oid, DWORD flags, IItem** item) override;
  HRESULT SystemTimeToVariantDate(SYSTEMTIME* time, DATE* date) override;
  HRESULT VariantTimeToSystemTime(DATE date, SYSTEMTIME* time) override;

 private:
  PimApplication() = default;
  ~PimApplication();
  std::shared_ptr<PimSession> Session();

  std::atomic<ULONG> references_{1};
  std::mutex mutex_;
  std::shared_ptr<PimSession> session_;
};

}  // namespace ce::pim
