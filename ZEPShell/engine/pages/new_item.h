// Making a widget from the "Add Widget" menu: a new item of the chosen type, placed at the hold
// point (moved inside the area its container leaves to children) and edited in its properties
// dialog before anything is saved.
#pragma once

#include <memory>

class Container;
class Item;

// The item of type `command` - 100 at (x, y) inside `container`, after its properties dialog
// ended with OK; null when it was cancelled or the type or its dialog is unknown. Its file number
// is still -1: the caller saves it.
std::unique_ptr<Item> CreateNewItem(int command, int x, int y, Container* container);
