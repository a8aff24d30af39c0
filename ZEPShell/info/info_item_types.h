// The information widget types of this library, registered with the item factory's two maps at start.
#pragma once

void RegisterInfoItemTypes();
