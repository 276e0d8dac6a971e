#pragma once
// WinCampExchange ("camp_ui"/"CampExchange"): the camp's guard exchange. The
// player hands in one pet of each kind the camp's exchange row asks for
// (220008 per pet, chosen in the pet chooser of that kind) and, with every
// kind in and a high enough prestige level, exchanges them for the row's
// reward pet (220009). The window shows one cell per kind (the grade of the
// pet handed in, or an add mark), a turnable model of the reward with the
// grade expected from the average score handed in, and the level needed.
// The hand-ins live on the server and in the camp model's
// ConvertConsumeSave; the window only shows them and redraws on both
// answers.
//
// Without a camp record the window closes at once; with one but no exchange
// row or level rows it logs "阵营配置不存在！" and closes.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "family/FamilyParts.h"
#include "tables/Rows.h"

namespace Config {
struct CampExchangeData;
}
namespace engine {
class RenderTexture;
class Text;
}  // namespace engine
class UICharacterModel;

class WinCampExchange : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinCampExchange";
  static constexpr const char* kTextureName = "new:WinCampExchange-roleimg";
  static constexpr const char* kMissingConfig = "阵营配置不存在！";

  WinCampExchange() = default;
  WinCampExchange(const WinCampExchange& other) : FamilyWin(other) {}

  Config::Ptr<Config::CampExchangeData> exchangeData;
  // Pet kind -> its cell, for the kinds that have an item row.
  std::map<int32_t, engine::Ref<engine::SceneObject>> petconsume;
  engine::Ref<UICharacterModel> CurrentModle;
  engine::Ref<engine::SceneObject> uiCamera;
  engine::Vector3 Lastpostion{};

  void OnInitialize();
  void UpdateDisPlay();
  void Camp_Exchange_Response();
  void Camp_ExchangeSave_Response();
  // True when the row exists and as many kinds are handed in as it asks for.
  bool IsCanExchange() const;
  // score_rate times the whole-number average of the scores handed in.
  static float GetTargetRewardScore();
  static int32_t GetPetQualityIndexByScore(float score);
  // A negative index hides the label; else the grade's coloured name.
  static void ShowQuality(engine::Text* label, int32_t index);
  void OnChoosePet(int32_t kind);
  void OnChoosed(int64_t petId);
  void OnExchange();
  void OnClose();
  void ModelRotate(float dx);
  void CreatePet(UICharacterModel* model);

  // Whether the exchange button is enabled (interactable).
  bool ExchangeEnabled() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void DrawCell(int32_t kind, engine::SceneObject* cell);
  // Sets the button, the reward panel and its grade for the level row of
  // the player's prestige.
  void DrawState(int32_t levelNeeded, int32_t levelHeld);
  std::shared_ptr<engine::RenderTexture> texture_;
  bool closing_ = false;
};

namespace CampExchangeWindow {
void Register();
}
