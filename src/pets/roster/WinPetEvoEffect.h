#pragma once
// The evolution show: WinPetEvoEffect, a component on the effect scene
// object ("scense" of pet_ui) that the pet window creates on an evolution
// answer, and WinPetEvoEffectEnd, the window laid over it.
//
// Timeline on real time from the component's first frame: the old form
// ("model0") until 3.5 s, neither form until 8 s, then the new form
// ("model1") in view, posing once (actionType 11); the show counts as ended
// after 10 s. The overlay offers skip while the show runs (the new form at
// once, every animator of the scene jumped to the end of its clip) and a
// blinking note once it has ended; a tap ends everything and opens the
// evolution's success window.
//
// The interface outside the show (the pet window's "bg", the home HUD, the
// joystick and banners, the map's entry pop-ups) is hidden by a counted
// token (PetEvoHideToken) that the component and the overlay both hold: it
// comes back when the last holder lets go, by a tap or by any other end (the
// overlay closed by a map change or a re-login, or never loaded).
//
// Models load on a routine that outlives the component (the effect may be
// destroyed first); a model whose platform died meanwhile is dropped, and a
// newer load of a form supersedes an older one.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowRecordFwd.h"

namespace engine {
class Animator;
}

namespace Model {
class Pet;
}

// The counted hide of the interface during an evolution show.
class PetEvoHideToken {
 public:
  // The first live token hides the interface.
  static std::shared_ptr<PetEvoHideToken> Acquire();
  // The last one gone shows it again.
  ~PetEvoHideToken();
  static int LiveCount() { return count_; }
  PetEvoHideToken(const PetEvoHideToken&) = delete;
  PetEvoHideToken& operator=(const PetEvoHideToken&) = delete;

 private:
  PetEvoHideToken() = default;
  static inline int count_ = 0;
};

class WinPetEvoEffect : public engine::Component {
 public:
  WinPetEvoEffect() = default;
  WinPetEvoEffect(const WinPetEvoEffect& other) : engine::Component(other) {}

  static constexpr const char* kSound = "event:/UI/宠物进化";

  int64_t petId = 0;
  engine::Ref<engine::SceneObject> role_platform_tran;
  float endtime0 = 3.5f;
  float endtime1 = 8.0f;
  float endtime2 = 10.0f;
  double starttime = 0;
  bool IsEnd = false;
  bool IsShowModel1 = true;
  bool IsShowStartSceneRenderTexture = false;
  // The hide the pet window took for this show.
  std::shared_ptr<PetEvoHideToken> hideToken;

  // The evolved pet (its snapshot is the form before).
  void OnInit(std::any param);
  void SetEndChangeModelAnim();
  // Loads `assetname` (and "{0}_b" with isSpecialColor) from `path` under
  // `_parent`; `_callback` gets the placed model.
  void CreatePetModel(std::string path, std::string assetname, std::string _tranname, engine::SceneObject* _parent,
                      engine::Vector3 _pos, engine::Vector3 _angles, engine::Vector3 _scale, bool isSpecialColor,
                      bool _isworldpos, std::function<void(engine::SceneObject*)> _callback);
  engine::Routine PlayModelAnim(engine::Ref<engine::Animator> anim);
  // Seconds since the show started (real time).
  double Elapsed() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* Model(const char* name) const;
  std::shared_ptr<WindowInfo> overlay_;
  bool started_ = false;
  // The form the next CreatePetModel loads (0 old, 1 new): a newer load of
  // a form supersedes an older one.
  int loadingForm_ = 0;
};

class WinPetEvoEffectEnd : public MainWin {
 public:
  WinPetEvoEffectEnd() = default;
  WinPetEvoEffectEnd(const WinPetEvoEffectEnd& other) : MainWin(other) {}

  static void Register();

  engine::Ref<engine::SceneObject> pet_evo_effect_obj;
  int64_t petId = 0;
  engine::Ref<engine::SceneObject> info_text, skip_btn;
  bool is_add = false;
  bool IsOpenWinPetUpgradeSuccessEffect = false;
  std::shared_ptr<PetEvoHideToken> hideToken;

  // [effect scene object (engine::Ref<engine::SceneObject>), pet (Model::Pet*
  // or its id), hide token (optional)].
  void OnInit(std::any param) override;
  // The tap on the window.
  void CloseByTap();
  void Skip();
  bool GetEndAnimState() const;
  void SetCurrPageSate();
  void EndPetEvoEffectAnimator();
  // The animators of `tran`'s hierarchy: its own first, then each child's
  // subtree in child order.
  static void SelectAnimator(engine::SceneObject* tran, std::vector<engine::Animator*>& anims);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
