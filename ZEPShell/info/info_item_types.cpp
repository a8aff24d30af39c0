#include "info/info_item_types.h"

#include "engine/items/item_dlg.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "info/clock/clock_creators.h"

void RegisterInfoItemTypes() {
  ItemCreators().Register(kClock, CreateClock);
  ItemDialogCreators().Register(kClock, CreateClockDlg);
}
