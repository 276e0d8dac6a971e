#pragma once
// WinRepeatPetKnapsack: feeds duplicate pets of one kind into that kind's
// handbook entry, one experience point per pet. It lists the offered pets
// fifteen to a page (cells made when a page is first shown), lets the player
// choose some or all of them, previews the level, experience and bonus the
// choice would give, asks for confirmation and sends the feed (130002). It
// works beside the open entry window, which reads the entry for it and
// hands it the answer (RefreshPetKnapsack).
//
// Nothing in the game opens it (the entry window releases duplicates
// through the pet chooser instead); Open is the opener tests use.
//
// The preview never goes past the top handbook level: choices that reach
// it stop there, and further cells refuse.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "model/Pet.h"
#include "tables/OrderedDict.h"
#include "tables/PetTables.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinBase.h"

class NDCIllustration;
class WinSingleIllustration;

class WinPetInforInPetKnapsackSingle : public WinBase {
 public:
  WinPetInforInPetKnapsackSingle() = default;
  WinPetInforInPetKnapsackSingle(const WinPetInforInPetKnapsackSingle& other) : WinBase(other) {}

  Model::Pet* _petData = nullptr;
  Config::Ptr<Config::PetData> _petConfigData;
  engine::Ref<engine::SceneObject> _unIdentify, _choosePet;
  bool _isClickPet = false;

  static void Register();
  Model::Pet* PetData() const { return _petData; }
  bool IsClickPet() const { return _isClickPet; }
  void InitData(Model::Pet* pet);
  void IsChoose(bool on);
  // The star row: `star` half stars at `stage`, `max` stars wide.
  void SetStarNumByHalf(engine::SceneObject* list, int stage, int star, int max);
};

class WinRepeatPetKnapsack : public MainWin {
 public:
  static constexpr int kPageSize = 15;
  // Pet id to pet, in the order offered.
  using Offer = Config::OrderedDict<int64_t, Model::Pet*>;

  // What a choice of `chosen` pets would make of an entry at `lv` with
  // `exp`: the level reached, the bar (value of maximum) and whether the
  // top level is reached.
  struct Preview {
    int32_t level = 0;
    int32_t value = 0;
    int32_t maximum = 0;
    bool top = false;
  };
  static Preview PreviewOf(int32_t lv, int32_t exp, int32_t chosen);
  // Pages needed for `count` pets.
  static int PagesFor(int count) { return (count + kPageSize - 1) / kPageSize; }

  WinRepeatPetKnapsack() = default;
  WinRepeatPetKnapsack(const WinRepeatPetKnapsack& other) : MainWin(other) {}

  engine::Ref<NDCIllustration> _NDCIllustration;
  Config::Ptr<Config::PetData> PetData_Config;
  int32_t _recordCurrentLv = 0, _recordCurrentExp = 0;
  engine::Ref<engine::SceneObject> _lvUpBtn, _allChooseBtn, _previousBtn, _nextBtn, _upLvBar, _expText, _lvText,
      _currentAddText, _lvUpAddText, _petGroup, _noPetText, _titleBorder, _confirmBtn, _cancelBtn, _closeBtn,
      _petPrefab, _pageText;
  int _allRepeatPetNum = 0, _allPage = 0, _currentPage = 1, _petCount = 0;
  int32_t _petID = 0;
  bool _isMaxLv = false;
  bool _isClickAllChoose = false;
  std::vector<bool> _isCreatePetArray;
  std::vector<int32_t> _lvUpConsumePetList;
  Offer _repeatPetDataDic;
  std::vector<engine::Ref<WinPetInforInPetKnapsackSingle>> _currentPagePetInforList;

  static void Register();
  // Opens the window with these pets (the test opener).
  static void Open(const Offer& pets);

  void OnInit(std::any param) override;
  void ClickAllChoose();
  void ClickIllustrationLvUp();
  void ClickConfirm();
  void ClickCancel();
  void ClickPreviousPage();
  void ClickNextPage();
  void OnCellClick(WinPetInforInPetKnapsackSingle* cell);
  void RefreshPetKnapsack(int32_t lv);
  void RemovePet(int32_t id);
  int GetPetIndexInPetGroup(int32_t id) const;
  void CheackIsAllChoose();
  void RefreshPetIllustrationLv();
  void SetPropertyText(int32_t lv, bool top);
  void CleanChooseState();
  std::vector<WinPetInforInPetKnapsackSingle*> ShownCells() const;

 protected:
  void Start() override;

 private:
  WinSingleIllustration* Entry() const;
  void FindChildren();
  void ShowPage(int page);
  void CreateCellsUpTo(int count);
  void SetBar(int32_t value, int32_t maximum);
  void UpdatePageText();
  int Chosen() const;
};
