#pragma once
// The fashion pages' registration: the fashion centre, the give
// window, the dye panel, the adornment window and their cells by class name. RegisterLookTypes calls it; it is idempotent.

void RegisterFashionTypes();
