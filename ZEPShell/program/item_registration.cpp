#include "program/item_registration.h"

#include "engine/events/power_state.h"
#include "engine/events/state_queries.h"
#include "engine/events/system_event_hub.h"
#include "engine/items/contact_card.h"
#include "engine/items/contact_picture.h"
#include "engine/items/item_factory.h"
#include "info/pim/pim_item_actions.h"
#include "info/info_item_types.h"
#include "info/text/variables/device_state_readers.h"
#include "items/item_types.h"
#include "program/widget_services_setup.h"

// Each widget library registers its types here as it lands.
void RegisterItemTypes() {
  RegisterInfoItemTypes(ItemTypes());
  RegisterLauncherItemTypes(ItemTypes());
  SetDeviceStateReaders({GetBatteryPercent, GetBatteryLevel, GetPublishedPageName, GetNextAlarm});
  // Image widgets show contacts' pictures by their object ids.
  SetContactPictureReader(PimLoadContactPicture);
  // Speed dials name their contact and open its card.
  SetContactCard(PimGetItemName, PimDisplayContact);
  // Scripts page calendars, create PIM items, show missed calls and switch weather cities.
  InstallWidgetServices();
}
