/*
 * Holds one fixed, ordered list of table descriptors, grouped into steps, and runs it either in
 * one go or spread over frames. Steps builds the list and the other methods read it, so the flat
 * view and both ways of loading follow the same order. RunStep is the point where the list meets
 * ConfigManager::Load. RunAll and LoadConfigData both go through it and release the JSON reader's
 * memory only after their last step; LoadConfigData adds the frame pauses, the waits and the
 * progress text.
 */
#include "tables/ConfigLoadSchedule.h"

#include "engine/core/Routine.h"
#include "tables/ActivityTables.h"
#include "tables/AppearanceTables.h"
#include "tables/ArenaTables.h"
#include "tables/BattleTables.h"
#include "tables/BossTables.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "tables/DialogueTables.h"
#include "tables/DungeonTables.h"
#include "tables/EffectTables.h"
#include "tables/EquipTables.h"
#include "tables/FamilyTables.h"
#include "tables/HandbookTables.h"
#include "tables/ItemTables.h"
#include "tables/MapObjectTables.h"
#include "tables/MapTables.h"
#include "tables/MountTables.h"
#include "tables/NpcTables.h"
#include "tables/PetEvoTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "tables/PracticeTables.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"
#include "tables/ShopTables.h"
#include "tables/SkillTables.h"
#include "tables/TaskRingTables.h"
#include "tables/TaskTables.h"
#include "tables/ZCrystalTables.h"
#include "tables/ConfigManager.h"
#include "tables/JsonRead.h"
#include "tables/Localize.h"

namespace Config {

// Position is meaning here: steps load front to back and the tables inside a step in the order
// written. Before moving an entry, check which other tables its InitConfigs reads, because those
// must stay ahead of it. A new table has to be put into one of the steps, or neither RunAll nor
// LoadConfigData loads it. The list keeps addresses, so the object that TableOf returns for each
// class must live as long as the list.
const std::vector<ConfigLoadSchedule::Step>& ConfigLoadSchedule::Steps() {
  // Built on the first call, which keeps it independent of the order in which other files
  // initialise their statics. Later calls return the same vector, so references to it stay valid.
  // Each entry gives waitsFirst, the dots and the tables; the dots run from one to three over and
  // over, and only the last step has four.
  static const std::vector<Step> steps = {
      {false, ".", {
          &TableOf<ActionTalkData>(), &TableOf<ArenaConstant>(), &TableOf<ArenaDayReward>(),
          &TableOf<ArenaPlace>(), &TableOf<ArenaPowerScreen>(), &TableOf<ArenaRankReward>(),
          &TableOf<ArenaRevengeNum>(), &TableOf<ArenaReward>(), &TableOf<BossBattleData>(),
          &TableOf<BossInspireData>(), &TableOf<BossRankRewardData>(),
       }},
      {false, "..", {
          &TableOf<UnitItem>(), &TableOf<UnlockPreviewData>(), &TableOf<SkillInfoItem>(),
          &TableOf<PropData>(), &TableOf<EffectItem>(), &TableOf<BuffItem>(), &TableOf<PetData>(),
          &TableOf<CityData>(), &TableOf<CopyMapData>(), &TableOf<NPCData>(), &TableOf<NpcChallenge>(),
          &TableOf<NpcTeamMainData>(),
       }},
      {true, "...", {
          &TableOf<TeamData>(), &TableOf<TeleportData>(), &TableOf<TrainerLevel>(),
          &TableOf<MountsMainData>(), &TableOf<MountsFeedData>(), &TableOf<MountsLevelData>(),
          &TableOf<MonsterData>(), &TableOf<PKConstantData>(), &TableOf<PetIllustrationsData>(),
          &TableOf<PetIllustrationsLvData>(), &TableOf<PetIllustrationsPopData>(),
          &TableOf<CityTransferRoute>(),
       }},
      {false, ".", {
          &TableOf<CaptureConstant>(), &TableOf<PetDepa>(), &TableOf<PetCharacter>(),
          &TableOf<PetCharacteristic>(), &TableOf<GameConstant>(), &TableOf<PetEvoConstant>(),
          &TableOf<PetLvl>(), &TableOf<BattleField>(),
       }},
      {true, "..", {
          &TableOf<SkillLvl>(), &TableOf<EsotericSkill>(), &TableOf<EsotericPos>(), &TableOf<StarupBreach>(),
          &TableOf<PetStarup>(), &TableOf<PetAwav>(), &TableOf<PetPredestined>(),
       }},
      {false, "...", {
          &TableOf<CopyData>(), &TableOf<GamePrompt>(), &TableOf<RoadHall>(),
          &TableOf<RoadHallConstantData>(), &TableOf<ClubBattleData>(), &TableOf<ClubBossRankRewardData>(),
          &TableOf<ClubEmblemData>(), &TableOf<ClubEmblemLevelUpData>(), &TableOf<ClubEmblemPropertyData>(),
       }},
      {false, ".", {
          &TableOf<CampData>(), &TableOf<CampConstant>(), &TableOf<CampBaseData>(),
          &TableOf<CampExpTaskData>(), &TableOf<CampExchangeData>(), &TableOf<CampEscortTaskData>(),
          &TableOf<CampEscortConstantData>(), &TableOf<Campexchange_value>(),
       }},
      {true, "..", {
          &TableOf<ZCrystalMain>(), &TableOf<ZCrystalLvl>(), &TableOf<ZCrystalAuit>(), &TableOf<ZCrystaAdd>(),
          &TableOf<EquipmentMain>(), &TableOf<EquipmentLvl>(), &TableOf<PetIndiviRefresh>(),
          &TableOf<PetRebornConst>(),
       }},
      {false, "...", {
          &TableOf<PlayerLv>(), &TableOf<GashaponItem>(), &TableOf<PetLimit>(), &TableOf<ChestItem>(),
          &TableOf<Game_Reward>(), &TableOf<PostcardReward>(), &TableOf<ChestReward>(), &TableOf<MapData>(),
          &TableOf<MapEvent>(), &TableOf<MapBuildData>(),
       }},
      {true, ".", {
          &TableOf<CopyMainData>(), &TableOf<ActivityOverview>(), &TableOf<DramaItem>(),
          &TableOf<TriggerItem>(), &TableOf<HyperlinkItem>(), &TableOf<CollectionData>(),
          &TableOf<Strength>(), &TableOf<ExploitLvl>(), &TableOf<PetEvoData>(), &TableOf<PetIndivi>(),
          &TableOf<SpeakVoice>(), &TableOf<CGvoice>(), &TableOf<ModelVoice>(),
       }},
      {false, "..", {
          &TableOf<PostCardData>(), &TableOf<GameLimitItem>(), &TableOf<ShopContentItem>(),
          &TableOf<ClothesMainData>(), &TableOf<CopyBattleData>(), &TableOf<ActivityOverviewReward>(),
          &TableOf<DramaBattle>(), &TableOf<Channel>(), &TableOf<DecorateItem>(), &TableOf<ActivityReward>(),
          &TableOf<IndianaCategory>(), &TableOf<Indiana>(), &TableOf<PowerUpConstant>(), &TableOf<PowerUp>(),
          &TableOf<IndianaWeekreward>(), &TableOf<ActivitySign>(), &TableOf<LoadingTip>(),
       }},
      {true, "...", {
          &TableOf<PetIndiviInitRate>(), &TableOf<PetIndiviRatio>(), &TableOf<PetCharacterQuality>(),
          &TableOf<PetCharacteristicQuality>(), &TableOf<EsotericBornPos>(), &TableOf<SuperSkill>(),
          &TableOf<AwakeLight>(), &TableOf<PetConsume>(), &TableOf<PetPracticeTidbit>(),
          &TableOf<PetPracticePlace>(), &TableOf<PetPracticePop>(), &TableOf<AcquireMethod>(),
          &TableOf<FamilyTask>(), &TableOf<FamilyTask_ID>(),
       }},
      {false, ".", {
          &TableOf<AudioItem>(), &TableOf<WeatherZone>(), &TableOf<ActivityConstant>(), &TableOf<GameLucky>(),
          &TableOf<StoreShopData>(), &TableOf<ExchangeData>(), &TableOf<ExchangeConstantData>(),
          &TableOf<AirDropConstant>(), &TableOf<AirDropReward>(), &TableOf<AirDropItemData>(),
          &TableOf<AirDropTransform>(), &TableOf<GoldSmelt>(), &TableOf<GoldSmeltFormula>(),
          &TableOf<PyratsBattle>(), &TableOf<PyratsEvents>(), &TableOf<PyratsMain>(),
          &TableOf<PyratsSynthesis>(),
       }},
      {true, "..", {
          &TableOf<EquipBaseData>(), &TableOf<EquipLevelData>(), &TableOf<EquipPropertyData>(),
          &TableOf<EquipSkillData>(), &TableOf<EquipStrongData>(), &TableOf<HangUpPosition>(),
       }},
      {false, "...", {
          &TableOf<BagsConstant>(), &TableOf<Title>(), &TableOf<TitleType>(), &TableOf<BattleUnitPoint>(),
          &TableOf<BattlePosType>(), &TableOf<FamilyLvl>(), &TableOf<FamilyActiyBossConstant>(),
          &TableOf<FamilyActiyBossFeed>(), &TableOf<FamilyActiyBossMain>(), &TableOf<FamilyBattleConst>(),
          &TableOf<GuideData>(), &TableOf<GuideBattle>(), &TableOf<RobotMainData>(), &TableOf<GameRecharge>(),
          &TableOf<ShoutData>(), &TableOf<GameRechargeConstant>(), &TableOf<CampBattleRankReward>(),
          &TableOf<RoomData>(), &TableOf<MessageContent>(), &TableOf<WorldLevel_Constant>(),
          &TableOf<MailContentData>(), &TableOf<FamilyBattle>(), &TableOf<GashaponConstant>(),
          &TableOf<Battle_LimitTime>(), &TableOf<CampBattleConstant>(), &TableOf<CampBattleStrongHold>(),
          &TableOf<AdbouncedData>(), &TableOf<SkillCombo>(),
       }},
      {true, "....", {
          &TableOf<TaskLimit>(), &TableOf<TaskSpeak>(), &TableOf<LightHouseData>(), &TableOf<Task>(),
          &TableOf<PlotSpeak>(), &TableOf<TaskDaily>(), &TableOf<TaskDailyBonus>(),
          &TableOf<TaskDailyGlobal>(), &TableOf<TaskDailyWeekBonus>(), &TableOf<TaskRing>(),
          &TableOf<TaskRingGlobal>(), &TableOf<TaskRingStepAward>(), &TableOf<TaskRingType>(),
          &TableOf<TaskSecurity>(), &TableOf<TaskSecurityVip>(),
       }},  };
  return steps;
}

// Returns a new vector on each call, so a caller may sort or filter it without touching the
// schedule; the pointers still refer to the shared descriptors.
std::vector<const TableType*> ConfigLoadSchedule::AllTables() {
  std::vector<const TableType*> all;
  // Appending at the end keeps the load order: the eleven tables of step 0 take positions 0 to 10,
  // and UnitItem, the first table of step 1, lands at 11.
  for (const auto& step : Steps()) all.insert(all.end(), step.tables.begin(), step.tables.end());
  return all;
}

// An index past the last step makes at() throw std::out_of_range. The waitsFirst flag is not
// looked at here, since waiting needs frames and belongs to LoadConfigData, and the JSON reader's
// memory is not released either. Running a step again loads its tables again, because a
// synchronous Load does not check whether a table is already there.
void ConfigLoadSchedule::RunStep(size_t index) {
  // The false asks for a synchronous load, so one table's InitConfigs has finished before the next
  // table is read; the order inside a step depends on that.
  for (const TableType* table : Steps().at(index).tables) ConfigManager::Load(*table, false);
}

void ConfigLoadSchedule::RunAll() {
  for (size_t i = 0; i < Steps().size(); ++i) RunStep(i);
  // Stands after the loop because every step still reads tables through the JSON reader.
  Json::ReleaseSharedParser();
}

// The callback is taken by value so that it lives in the coroutine's own frame; a reference could
// outlive the caller's object while the routine is suspended. Sixteen steps need at least fifteen
// frame waits, as step 0 runs without one.
engine::Routine ConfigLoadSchedule::LoadConfigData(std::function<void(const std::string&)> setCenterText) {
  static const engine::NextFrame nextFrame;
  // Four pending loads let a step go ahead, five hold it back. RunStep's synchronous loads never
  // enter the loading set, so what is counted here are asynchronous loads started elsewhere.
  static constexpr auto tooManyPending = [] { return ConfigManager::LoadingCount() > 4; };
  // AllLoaded only says that nothing is pending, not that each table succeeded, so a failed load
  // cannot keep the routine waiting here.
  static constexpr auto notAllLoaded = [] { return !ConfigManager::AllLoaded(); };
  const auto& steps = Steps();
  for (size_t i = 0; i < steps.size(); ++i) {
    // One step a frame: the start-up window draws its dots between them.
    if (i > 0) co_await nextFrame;
    // The count is read again each frame, and the step starts only once it has dropped to four or
    // fewer.
    if (steps[i].waitsFirst) {
      while (tooManyPending()) co_await nextFrame;
    }
    RunStep(i);
    // An empty std::function would throw when called, so the test makes the callback optional. The
    // line appears after the step's tables are in and stays until the next step has finished.
    if (setCenterText) setCenterText(LocalizeText("-1005182") + steps[i].dots);
  }
  while (notAllLoaded()) co_await nextFrame;
  // The reader's buffers are sized for the largest table; nothing reads
  // tables this way again until the next start-up load.
  Json::ReleaseSharedParser();
}

}  // namespace Config
