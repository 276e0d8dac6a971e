#pragma once
// WinSingleIllustration: one kind of the handbook beside the list: its
// number, name, description and property icons, its handbook level with the
// experience towards the next, the level's property bonus, the advised
// level and power, the minimum capture level, each ball's catch rate and a
// first-catch badge. Its buttons open the property overview, release
// duplicates for the entry (through the pet chooser), lead to the world
// map, and ask for the kind's ranking.
//
// It reads the kind from the handbook cell that opened it (CurrentChoosePet,
// set by the cell's open callback before Start). A kind the handbook model
// has no entry for shows as locked at level 1. The answers it hears by name
// (a feed, a release, a ranking) change it only for its own kind.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "model/Handbook.h"
#include "model/Pet.h"
#include "protocol/pet/handbook.pb.h"
#include "tables/HandbookTables.h"
#include "tables/PetTables.h"
#include "ui/windows/MainWin.h"

class NDCIllustration;
class NDCPet;
class NDCRank;
class WinIllustrationPetInforSingle;

class WinSingleIllustration : public MainWin {
 public:
  WinSingleIllustration() = default;
  WinSingleIllustration(const WinSingleIllustration& other) : MainWin(other) {}

  static constexpr const char* kMissingRows = "#图鉴# 找不到 {0} 配置！！！！！！！！！！！！！！！！！！！";

  engine::Ref<NDCPet> _NDCPet;
  engine::Ref<NDCIllustration> _NDCIllustration;
  engine::Ref<NDCRank> _NDCRank;
  Config::Ptr<Config::PetData> _petData;
  Config::Ptr<Config::BattleField> _battleField;
  std::map<int64_t, Model::Pet*> _repeatPetDataDic;
  std::shared_ptr<Model::UserPetIllData::PetIllustrationInfor> PetIllustrationInfor =
      std::make_shared<Model::UserPetIllData::PetIllustrationInfor>();
  engine::Ref<WinIllustrationPetInforSingle> _currentChoosePet;
  std::vector<engine::Ref<engine::SceneObject>> _propertyArray;
  std::array<engine::Ref<engine::SceneObject>, 3> _apoxMirvBallCatchSuccessRateText;
  engine::Ref<engine::SceneObject> _illustrationUpLvBar, _illustrationIDText, _petNameText, _describeText,
      _adviceLvText, _catchMinimumLvText, _illustrationLvText, _illustrationLvValueText, _illustrationLvNeedNumText,
      _illustrationPropertyText, _border, _petIcon, _firstCatch, _illustrationLvNeedPetIcon,
      _illustrationProperty_Btn, _levelUP_Btn, _gotoCatch_Btn, pet_rank_btn, _unLockPanel, _illustrationDetailGroup,
      _petIllustrationInforUI, _propertyGroupPos, _propertyPrefab, _upLvNeed, _levelUpMask, _gotoCatchMask;

  static void Register();
  WinIllustrationPetInforSingle* CurrentChoosePet() const { return _currentChoosePet.get(); }
  void SetCurrentChoosePet(WinIllustrationPetInforSingle* cell);
  const Config::Ptr<Config::PetData>& PetData() const { return _petData; }
  const Config::Ptr<Config::BattleField>& BattleField() const { return _battleField; }

  // 0 the full content, 1 the hidden one; other values nothing.
  void SwitchPanel(int index);
  void RemoveRepeatPetData(int64_t id);

  void ClickIllustrationProperty();
  void ClickLevelUP();
  void ClickOpenWorldMap();
  void ClickRank();
  void OnPetIllAddExp(std::any arg);
  void RevPetAbandonResponse(std::any arg);
  void RevRankGetPetRankResponse(std::any arg);

  // A ball's catch rate text value: hundredths of a percent, at most 100.00.
  static std::string CatchRate(int32_t probability);
  // The advice text id for the player's level and power against the advice.
  static const char* AdviceTextId(bool levelBelow, bool powerBelow);

 protected:
  void Start() override;

 private:
  void FindChildren();
  void InitPetData();
  void RefreshFirstCatch();
  void RefreshPetIllustrationData(bool full);
  // The experience, level and bonus texts for a level and experience.
  bool ShowLevel(int32_t lv, int32_t exp);
};
