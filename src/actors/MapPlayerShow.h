#pragma once
// MapPlayerShow: a still model of a player placed on the map for display:
// the leader of the family holding a city stands at the city's road hall
// with its follow pet, and is shown again as a statue on a pedestal. It is
// no actor: no server unit, no movement; it is built from the player's
// base record. The registry keeps the shows, checks every 15th frame that
// each belongs to the city of the current map scene (others are hidden, with
// their pets) and destroys them with the scene's list.
//
// The static fashion operations dress any body model from a list of clothes
// ids (slots 0 to 5 the dress, merged onto the skeleton; slots 6 onwards the
// adornments, hung on their bones); the NPC actor uses them for NPCs built
// from a player's record.
//
// Ownership: a component on its own object under the registry's show
// holder; the follow pet is a sibling object under the holder, destroyed
// with the show. Loads run on "Main", the pet's on the show.
// Threads: main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/EventKey.h"
#include "tables/Rows.h"

namespace Pb {
class UserBaseInfo;
}
namespace Config {
struct RoadHall;
}

class MapPlayerShow : public engine::Component {
 public:
  // A player's show on the map was made, or left the scene.
  static constexpr EventKey<MapPlayerShow*> kCreatedEvent{"MapPlayerShowComplate"};
  static constexpr EventKey<MapPlayerShow*> kDestroyedEvent{"MapPlayerShowDestory"};
  static constexpr const char* kBundle = "characters";
  static constexpr const char* kPedestal = "statuedizuo";
  static constexpr float kStatueHeight = 0.53f;

  engine::Ref<engine::SceneObject> mainBody;
  engine::Ref<engine::SceneObject> followPetBody;
  std::string familyName;
  std::string nickName;
  Config::Ptr<Config::RoadHall> roadHall;
  int32_t followPet = 0;
  bool petHeterochrome = false;
  bool isStatue = false;
  int32_t cityId = 0;

  static MapPlayerShow* CreatePlayerShow(const Pb::UserBaseInfo& userInfo, int32_t cityId, bool isStatue);
  void InitModel(const Pb::UserBaseInfo& userInfo, int32_t cityId, bool isStatue);
  void CreateFollowPet();
  void CheckScriptActive();

  // --- Dressing a body model ---
  static void UpdateAllDisplayFashion(const std::vector<int32_t>& fashionName, engine::SceneObject* go);
  static void UpdateDressFashion(std::vector<std::string> currentFashions, engine::SceneObject* go);
  static void UpdateAbornFashion(const std::vector<std::string>& adornFashion, engine::SceneObject* go);
  static void SetUIMat(engine::SceneObject* model);
  // The dress part names of slots 0 to 5 (a slot without a row gives none,
  // logged) and the adornment names of slots 6 onwards ("0" for none or a
  // repeat of a dress part).
  static std::vector<std::string> DressParts(const std::vector<int32_t>& fashionName);
  static std::vector<std::string> AdornParts(const std::vector<int32_t>& fashionName,
                                             const std::vector<std::string>& dress);

 protected:
  void OnDestroy() override;

 private:
  engine::Routine LoadBody(std::string modelName, float scale, std::vector<int32_t> fashions);
  engine::Routine LoadFollowPet(std::string bundle, std::vector<std::string> names);
  // Position, local angles and uniform local scale from a 7-value stance.
  static void Place(engine::SceneObject* object, std::span<const float> stance);
};
