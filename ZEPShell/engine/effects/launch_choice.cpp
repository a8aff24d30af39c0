/*
 * The page manager's override wins; without a manager or an override, the launcher's own choice
 * stands.
 */
#include "engine/effects/launch_choice.h"

#include "engine/pages/page_manager.h"

bool ZoomOnLaunch(bool ownChoice) {
  if (const PageManager* manager = PageManager::Instance(); manager && manager->overrideLaunchAnimations) {
    return manager->showLaunchAnimations;
  }
  return ownChoice;
}
