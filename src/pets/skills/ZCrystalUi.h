#pragma once
// Small helpers of the crystal windows (internal to pets/skills).

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WindowFiles.h"

class MainWin;
class WinPlug;

namespace ZCrystalUi {

// The localized text of an id formatted with one argument.
std::string Format(const std::string& id, const std::string& arg);
std::string Format(const std::string& id, int64_t arg);
// The item name of an item id; empty without a row.
std::string ItemName(int64_t configId);
bool HasItemRow(int64_t configId);
// A property array's shown value (GetPropertyValueInfo) and its name.
std::string ValueInfo(const Config::Array<int32_t>* a, Config::GameConstant::PROPERTY_MULTIPLE_TYPE2 type2,
                      double multiple, Config::GameConstant::PROPERTY_MULTIPLE_TYPE kind);
std::string PropertyName(const Config::Array<int32_t>* a);
// Finds the plug of `type` on `host`, or adds it once under `under` (a
// second request while it loads replaces the first one's `init`), then
// runs `init` on it.
void WithPlug(MainWin* host, PlugWinFile plugFile, const std::string& type, engine::SceneObject* under,
              std::function<void(WinPlug*)> init);
WinPlug* FindPlug(const MainWin* host, const std::string& type);
// Opens a pet_ui window of `type` with the cover behind it.
void OpenWindow(MainWinFile mainWinFile, const std::string& type, std::any param);

}  // namespace ZCrystalUi
