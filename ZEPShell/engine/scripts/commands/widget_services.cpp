/*
 * Keeps the one shared set of widget services, created on first use with its pointers null.
 */
#include "engine/scripts/commands/widget_services.h"

namespace {

WidgetServices& Installed() {
  static WidgetServices services;
  return services;
}

}  // namespace

void SetWidgetServices(const WidgetServices& services) { Installed() = services; }

const WidgetServices& GetWidgetServices() { return Installed(); }
