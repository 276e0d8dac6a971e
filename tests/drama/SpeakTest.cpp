/*
 * Plays one speech clip on a timeline and checks how its line is typed out, how a long voice holds
 * the timeline and what clicks do. Speak builds the clip and waits for its overlay; the tests then
 * step frames and compare the shown text with the timeline's speed and time.
 */
#include <gtest/gtest.h>

#include "ClipFixture.h"
#include "drama/DramaSpeech.h"
#include "engine/ui/Text.h"
#include "model/User.h"

namespace dramatest {
namespace {

using engine::PlayState;

class SpeakTest : public ClipFixture {
 protected:
  void SetUp() override {
    ClipFixture::SetUp();
    main_->CheckSoundBanks();
  }
  // A speech clip of `duration` s at 0 on a 6 s timeline, played once its
  // overlay is there (as a drama's hold would).
  DramaSpeak* Speak(const std::string& talk, double duration, const std::string& timeCd = "0.1") {
    director_ = Director({{Clip(0, duration, "DramaSpeak", {{"talkString", talk}, {"time_cd", timeCd}})}}, 6);
    director_->Play();
    // Keeps the frames spent waiting for the overlay from using up the clip's time.
    director_->Pause();
    auto* clip = Real<DramaSpeak>(director_, 0, 0);
    EXPECT_TRUE(StepUntil([&] { return clip->text() != nullptr; }));
    director_->Resume();
    return clip;
  }
  void Click(DramaSpeak* clip) { ASSERT_TRUE(ui().Tap(clip->overlay()->Find("speak(Clone)/bgBtn"))); }
  double Speed() const { return director_->playableGraph()->GetRootPlayable(0).GetSpeed(); }
  engine::PlayableDirector* director_ = nullptr;
};

TEST_F(SpeakTest, NoDelayRevealsOneCharacterAFrame) {
  ExpectError("CGvoice表找不到idabcd");
  DramaSpeak* clip = Speak("abcd", 2, "0");
  Step();
  // size() counts bytes, so the line is plain ASCII, one byte to a character.
  const size_t first = clip->text()->text().size();
  Step();
  EXPECT_EQ(clip->text()->text().size(), first + 1);
  Step();
  EXPECT_EQ(clip->text()->text().size(), first + 2);
}

TEST_F(SpeakTest, AVoiceLongerThanItsClipFreezesTheTimelineUntilShortlyBeforeItEnds) {
  // 2.9 s of voice count as 2 whole seconds: frozen from 0.8 s to 1.8 s.
  DramaSpeak* clip = Speak("speak_voice_29", 1);
  EXPECT_FLOAT_EQ(clip->soundTime(), 2);
  // Measured in engine time, because the timeline's own time stands still while frozen. Both
  // limits lie 0.2 s before an end: 1 - 0.2 for the clip, 2 - 0.2 for the voice.
  const double start = engine::Time::time();
  while (engine::Time::time() - start < 1.2) Step();
  EXPECT_EQ(Speed(), 0);
  EXPECT_NEAR(director_->time(), 0.8, 0.05);
  while (engine::Time::time() - start < 1.9) Step();
  EXPECT_EQ(Speed(), 1);
  EXPECT_GT(director_->time(), 0.8);
}

TEST_F(SpeakTest, AShortVoiceNeverFreezesAndTwoClicksCompleteThenJumpToTheEnd) {
  DramaSpeak* clip = Speak("speak_voice_30", 5);
  StepFrames(3);
  EXPECT_LT(clip->text()->text().size(), clip->line().size());
  Click(clip);
  EXPECT_EQ(clip->text()->text(), clip->line());
  EXPECT_LT(director_->time(), 1);
  Click(clip);
  // The voice is paused and the playhead stands at the clip's end.
  EXPECT_TRUE(main_->soundRoleInstance.Paused());
  EXPECT_EQ(Speed(), 1);
  StepFrames(2);
  EXPECT_GE(director_->time(), 5);
}

TEST_F(SpeakTest, ThePlayersNameReplacesEveryPlaceholder) {
  // The voice is looked up by the raw talk string, before the name is put in.
  ExpectError("CGvoice表找不到idxxx和xxx");
  Model::User::Me->UserName = "Ann";
  DramaSpeak* clip = Speak("xxx和xxx", 3);
  EXPECT_EQ(clip->line(), "Ann和Ann");
  Step();
  Click(clip);
  EXPECT_EQ(clip->text()->text(), "Ann和Ann");
}

}  // namespace
}  // namespace dramatest
