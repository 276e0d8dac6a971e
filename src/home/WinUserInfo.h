#pragma once
// WinUserInfo: the player information window ("userinfo_ui"/"UserInfo").
// Opened with nothing (the own player), with [page] (2 the title tab, 3 the
// online-service panel open) or with another player's Pb::UserBaseInfo, whom
// it shows on the base page and the title page only: every button that acts
// on the own player is hidden then.
//
// The own form has a settings panel (music and sound-effect switches stored
// as "MusicSet" / "SoundEffectSet", the graphics quality, the language with
// a restart, the server and id lines), an online-service panel whose
// feedback form posts to the web back-end, the redeem-code button and the
// unstuck button (a help transfer on a world map).
//
// Feedback: POST <web back-end>/api/feedback/ with the seven keys of
// FeedBack in order. The send sets no time-out: it waits until the
// back-end answers or the window closes. The body carries ids and the device description and
// is never logged. A window closed before the answer handles nothing.
//
// Threads: main thread only.

#include <any>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "protocol/common/user_base_info.pb.h"
#include "ui/windows/MainWin.h"

class WinBaseInfoPanel;
namespace engine {
class Dropdown;
}

class WinUserInfo : public MainWin {
 public:
  static constexpr const char* kClassName = "WinUserInfo";
  static constexpr const char* kMusicKey = "MusicSet";
  static constexpr const char* kSoundEffectKey = "SoundEffectSet";
  static constexpr const char* kFeedbackPath = "/api/feedback/";
  static constexpr double kFeedbackGapSeconds = 2.0;
  static constexpr float kRebootDelaySeconds = 0.2f;
  // The question before a language change, in both languages at once.
  static constexpr const char* kRestartQuestion = "保存并重启？\nSave and restart?";

  enum Page : int { baseInfo = 1, chenghao = 2, feedback = 3 };

  struct FeedBack {
    int32_t type = 1;
    std::string content, player_id, server_id, channel_id, platform;
    std::optional<std::string> device;
  };

  static void Register();
  // The record as the back-end reads it: the seven keys in declaration
  // order, "type" a number, "device" null when none is sent.
  static std::string FeedBackJson(const FeedBack& record);
  // The device description goes with the sends until one was answered
  // (one flag for the whole run).
  static inline bool deviceSend = false;

  int NowPage = baseInfo;
  std::any param;
  std::optional<Pb::UserBaseInfo> OtherPlayer;
  int32_t feedBackType = 1;
  double lastSendTime = 0;
  engine::Ref<WinBaseInfoPanel> winBaseInfoPanel;
  engine::Ref<engine::Component> winTitlePanel;

  engine::Ref<engine::SceneObject> m_Exit, m_Title, m_Duihuanma, m_Set, m_Antijam, m_OnlineService, Left,
      ChenghaoToggle, InfoToggle, SocialToggle, BaseInfoPanel, SocialPanel, ChenghaoPanel, SetPanel, Music,
      SoundEffect, UltraQuality, HighQuality, MiddleQuality, LowQuality, Language, ServerDes, SingleID,
      OnlineServicePanel, RechargeError, AccountError, GameBug, InputField, Send;

  void OnInit(std::any p) override;
  void Close() override;
  void UpdateQualitySetBtnGroup(int level);
  void UpdateFuncPanel(bool IfSelf);
  void Duihuanma();
  void Set();
  void OnlineService();
  void Ontab();
  void OnMusic();
  void OnSoundEffect();
  void OnQuality(engine::SceneObject* clicked);
  void OnLangeuageChange(int index);
  void OnBugSelect(engine::SceneObject* clicked);
  void ClickSendFeedBack();
  void Antijam();
  void ChangeName();
  void Buy();
  void Tujian();

 protected:
  void Start() override;

 private:
  engine::Routine SendFeedBackContent(FeedBack record);
  // The drop-down list of the language row (on the row or below it).
  engine::Dropdown* LanguageList() const;
};
