// Which of a dialog's three templates suits a screen: portrait (the default), square or landscape.
#pragma once

namespace foundation::dialogs {

struct TemplateIds {
  int defaultId = 0;
  int squareId = 0;     // 0 = none: the default serves
  int landscapeId = 0;  // 0 = none: the default serves
};

int ChooseTemplate(const TemplateIds& ids, int screenWidth, int screenHeight);

}  // namespace foundation::dialogs
