/*
 * Compares a screen's width with its height to pick a template id; an id of 0 yields the default.
 */
#include "foundation/dialogs/framework/template_choice.h"

namespace foundation::dialogs {

int ChooseTemplate(const TemplateIds& ids, int screenWidth, int screenHeight) {
  if (screenWidth == screenHeight) return ids.squareId ? ids.squareId : ids.defaultId;
  if (screenWidth > screenHeight && ids.landscapeId) return ids.landscapeId;
  return ids.defaultId;
}

}  // namespace foundation::dialogs
