#pragma once
// The store road's windows by class name: the store window, its purchase
// dialog and the quick tool purchase. Called from the app's registration.

namespace ShopStore {
void Register();
}
