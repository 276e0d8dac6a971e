#pragma once
// The fashion pages' registration: the fashion centre and its cells by
// class name. RegisterLookTypes calls it; it is idempotent.

void RegisterFashionTypes();
