#pragma once
// The titles, achievements and honours windows' registration (the app calls it).
void RegisterTitleTypes();
