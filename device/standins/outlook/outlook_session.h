// The PIM programs' logon to Pocket Outlook's object model: what their windows read, delete,
// complete and save goes through it, as any program's changes do, so the desktop hears of them.
#pragma once

#include <optional>

#include "outlook/item_lines.h"
#include "pimstore.h"

namespace standins {

class OutlookSession {
 public:
  // Logs on without a window: the programs show what they were opened with.
  OutlookSession();
  ~OutlookSession();
  OutlookSession(const OutlookSession&) = delete;
  OutlookSession& operator=(const OutlookSession&) = delete;

  // The item with this OID when it is of the kind; nothing otherwise or when the logon failed.
  std::optional<ShownItem> Load(DWORD oid, ce::pim::ItemKind kind);
  bool Delete(DWORD oid, ce::pim::ItemKind kind);
  bool MarkComplete(DWORD oid);
  // Saves a new appointment (subject, start, end) or task (subject, start and due dates); its
  // OID, or 0 when it could not be saved.
  DWORD Create(const ce::pim::PimItem& item);

 private:
  IPOutlookApp2* app_ = nullptr;
};

}  // namespace standins
