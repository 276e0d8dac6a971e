/*
 * Text lookups and window plumbing shared by the crystal windows. WithPlug holds the only state:
 * it asks FindPlug for a plug already on the host and otherwise starts a load, parking the
 * caller's init in one static list until the completion callback takes it out and runs it.
 * OpenWindow goes through the window manager, and the other functions are thin lookups in the
 * config tables and the localization.
 */
#include "pets/skills/ZCrystalUi.h"

#include <algorithm>
#include <any>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "tables/ItemTables.h"
#include "tables/PetIndiviTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinPlug.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace ZCrystalUi {

namespace {
struct Pending {
  engine::Ref<MainWin> host;
  std::string type;
  std::function<void(WinPlug*)> init;
};
// Plugs being loaded, per host and class.
std::vector<Pending>& PendingPlugs() {
  static std::vector<Pending> pending;
  return pending;
}
}  // namespace

std::string Format(const std::string& id, const std::string& arg) { return Localization::StrFormat(id, arg); }
std::string Format(const std::string& id, int64_t arg) { return Localization::StrFormat(id, arg); }

std::string ItemName(int64_t configId) {
  const auto row = Config::PropData::GetItem(configId);
  return row ? row->prop_name() : std::string();
}

bool HasItemRow(int64_t configId) { return Config::PropData::GetItem(configId) != nullptr; }

std::string ValueInfo(const Config::Array<int32_t>* a, Config::GameConstant::PROPERTY_MULTIPLE_TYPE2 type2,
                      double multiple, Config::GameConstant::PROPERTY_MULTIPLE_TYPE kind) {
  return Config::GameConstant::GetPropertyValueInfo(a, static_cast<int32_t>(type2), multiple,
                                                    static_cast<int32_t>(kind));
}

std::string PropertyName(const Config::Array<int32_t>* a) {
  // The element at index 1 selects the name, so {3, 7} looks up 7; a null or shorter array gives
  // an empty name.
  return a && a->size() >= 2 ? Config::PetCharacter::GetPetPropertyName((*a)[1]) : std::string();
}

WinPlug* FindPlug(const MainWin* host, const std::string& type) {
  const engine::ComponentType* wanted = engine::ComponentRegistry::Find(type);
  if (!host || !wanted) return nullptr;
  // Matches by the address of the type descriptor, so a plug of a class derived from `type` with a
  // descriptor of its own is passed over.
  for (const auto& plug : host->winPlugs)
    if (WinPlug* p = plug.get(); p && &p->type() == wanted) return p;
  return nullptr;
}

void WithPlug(MainWin* host, PlugWinFile plugFile, const std::string& type, engine::SceneObject* under,
              std::function<void(WinPlug*)> init) {
  if (!host) return;
  if (WinPlug* plug = FindPlug(host, type)) {
    // Runs before WithPlug returns, unlike the load path below. The existing plug stays where it
    // is: `under` and `plugFile` are not used here.
    init(plug);
    return;
  }
  // Guard: a second plug added while the first loads would lie over it for
  // good: every later open finds and redraws the first one beneath, and
  // the answers hide only that one, so the sheet on top would keep showing
  // a crystal the player left. One plug is added, and the latest request
  // decides what it shows.
  auto& pending = PendingPlugs();
  std::erase_if(pending, [](const Pending& p) { return !p.host; });
  for (auto& p : pending)
    if (p.host.get() == host && p.type == type) {
      // Only the init is replaced; the file and parent of the first request stay in force, and the
      // first init never runs.
      p.init = std::move(init);
      return;
    }
  // Recorded before AddWinPlug, so the callback finds its entry even if it is called before
  // AddWinPlug returns.
  pending.push_back({engine::Ref<MainWin>(host), type, std::move(init)});
  engine::Ref<MainWin> owner(host);
  engine::Ref<engine::SceneObject> place(under);
  host->AddWinPlug(BundlePath::pet_ui, plugFile, type, under,
                   MainWin::WinplugCompleted(owner, [owner, type, place](WinPlug* plug) {
                     auto& list = PendingPlugs();
                     std::function<void(WinPlug*)> run;
                     for (auto it = list.begin(); it != list.end(); ++it)
                       if (it->host.get() == owner.get() && it->type == type) {
                         // The entry leaves the list before the init runs, so an init that calls
                         // WithPlug itself cannot disturb this loop. It also goes before the null
                         // check below: a failed load must not leave an entry behind, or later
                         // requests would only swap its init and never load again.
                         run = std::move(it->init);
                         list.erase(it);
                         break;
                       }
                     if (!plug || !owner) return;
                     if (engine::SceneObject* at = place.get()) plug->SetParent(at);
                     if (run) run(plug);
                   }));
}

void OpenWindow(MainWinFile mainWinFile, const std::string& type, std::any param) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  manager->CreateWindow(BundlePath::pet_ui, mainWinFile, type)
      ->SetParam(std::move(param))
      .SetShowCoverBack(true)
      .Open();
}

}  // namespace ZCrystalUi
