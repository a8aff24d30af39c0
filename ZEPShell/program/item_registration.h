// The item types the program knows, registered with the engine's item factory.
#pragma once

// Fills the creators of items and of their dialogs with every item type built so far, in id
// order; once, before the first theme is loaded. A second call changes nothing.
void RegisterItemTypes();
