// Hands the engine's widget commands the calendars, PIM programs, call log and weather cities
// they act through.
#pragma once

void InstallWidgetServices();
