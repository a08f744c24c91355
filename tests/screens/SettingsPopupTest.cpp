// The settings popup: the toggles show the saved switches on the first show whatever order the
// start steps run in, opening changes no switch, moving a toggle switches the sound manager (or
// the vibration) at once, and the switches reach the save file on a pause.
#include <gtest/gtest.h>

#include "framework/HapticsManager.h"
#include "framework/PopupManager.h"
#include "framework/SaveManager.h"
#include "framework/SoundManager.h"
#include "framework/ToggleSlider.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Node.h"
#include "platform/ui/UIRect.h"
#include "screens/SettingsPopup.h"
#include "screens/SettingsPopupBuilder.h"
#include "screens/UiWidgets.h"
#include "platform/services/Haptics.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/RecordingHaptics.h"

namespace {

using Quarrytone::SoundManager;
using Quarrytone::SoundType;
using Quarrytone::ToggleSlider;
using Quarrytone::Fernlight::SettingsPopup;

std::shared_ptr<engine::AudioClip> Clip(float seconds) {
    engine::PcmSound pcm;
    pcm.samples.assign(static_cast<std::size_t>(seconds * 44100.0f), 0);
    return engine::AudioClip::FromPcm("clip", std::move(pcm));
}

class SettingsPopupTest : public testsupport::ScreensFixture {
protected:
    SoundManager* sounds = nullptr;
    Quarrytone::PopupManager* popups = nullptr;
    SettingsPopup* popup = nullptr;
    const Quarrytone::Tumblewick::Palette palette;

    void WriteSave(const std::string& text) { ASSERT_TRUE(engine.Data().Write("save.json", text)); }

    // Managers with a looping music and a one-shot effect; the popup from the shared builder.
    void Build(bool withVibration = false) {
        engine::Node* managers = scene.CreateNode("managers");
        managers->AddComponent<Quarrytone::SaveManager>();
        if (withVibration) {
            engine.AddSystem(std::make_unique<engine::Haptics>(std::make_unique<testsupport::RecordingHaptics>(&rumbles)));
            haptics = managers->AddComponent<Quarrytone::HapticsManager>();
        }
        sounds = managers->AddComponent<SoundManager>();
        sounds->soundInfos = {{"music", Clip(2.0f), SoundType::Music, true, 0.5f},
                              {"ball-out", Clip(3.0f), SoundType::SoundEffect, false, 1.0f}};
        popups = managers->AddComponent<Quarrytone::PopupManager>();
        popup = Quarrytone::Fernlight::BuildSettingsPopup(Quarrytone::Tumblewick::UiWidgets(scene, palette), canvasNode, popups);
        Frames(1);
    }

    std::size_t MusicLoops() const { return sounds->loopingAudioSources.size(); }

    Quarrytone::HapticsManager* haptics = nullptr;
    std::vector<testsupport::RecordingHaptics::Felt> rumbles;
};

TEST_F(SettingsPopupTest, FirstShowDisplaysTheSavedSwitchesAndChangesNothing) {
    WriteSave(R"({"sound_manager": {"is_music_on": false, "is_sound_effects_on": true}})");
    Build();
    ASSERT_EQ(popups->GetPopupById(Quarrytone::Fernlight::kSettingsPopupId), popup);
    sounds->Play("ball-out");
    EXPECT_EQ(MusicLoops(), 0u);

    popups->Show(Quarrytone::Fernlight::kSettingsPopupId);
    Frames(30);
    EXPECT_FALSE(popup->musicToggle->IsOn());
    EXPECT_TRUE(popup->soundToggle->IsOn());
    EXPECT_FALSE(sounds->IsMusicOn());
    EXPECT_TRUE(sounds->IsSoundEffectsOn());
    EXPECT_EQ(MusicLoops(), 0u);
    EXPECT_EQ(sounds->playingAudioSources.size(), 1u);  // the effect was not cut off
}

TEST_F(SettingsPopupTest, ALateToggleStartReportsTheSavedValueNotItsDefault) {
    // The toggles default to on and are made after the popup, so their own start steps run
    // after the popup has added its listeners.
    WriteSave(R"({"sound_manager": {"is_music_on": false, "is_sound_effects_on": false}})");
    engine::Node* managers = scene.CreateNode("managers");
    managers->AddComponent<Quarrytone::SaveManager>();
    sounds = managers->AddComponent<SoundManager>();
    sounds->soundInfos = {{"music", Clip(2.0f), SoundType::Music, true, 0.5f}};
    engine::Node* root = scene.CreateNode("popup", canvasNode);
    root->AddComponent<engine::UIRect>()->SetFill();
    popup = root->AddComponent<SettingsPopup>();
    for (auto* slot : {&popup->musicToggle, &popup->soundToggle}) {
        engine::Node* track = scene.CreateNode("toggle", root);
        track->AddComponent<engine::UIRect>()->sizeDelta = {300.0f, 100.0f};
        auto* toggle = track->AddComponent<ToggleSlider>();
        engine::Node* handle = scene.CreateNode("handle", track);
        toggle->handle = handle->AddComponent<engine::UIRect>();
        toggle->handleSlideArea = track->GetComponent<engine::UIRect>();
        ASSERT_TRUE(toggle->defaultIsOn);
        *slot = toggle;
    }
    popups = managers->AddComponent<Quarrytone::PopupManager>();
    popups->popupInfos = {{"settings", popup}};
    root->SetActive(false);
    Frames(1);

    popups->Show("settings");
    Frames(5);
    EXPECT_FALSE(sounds->IsMusicOn());
    EXPECT_FALSE(sounds->IsSoundEffectsOn());
    EXPECT_FALSE(popup->musicToggle->IsOn());
    EXPECT_FALSE(popup->soundToggle->IsOn());
    EXPECT_EQ(MusicLoops(), 0u);
}

TEST_F(SettingsPopupTest, MovingTheMusicToggleSwitchesMusicAtOnceAndAPauseSavesIt) {
    Build();  // no save file: both switches on, the music loop runs
    ASSERT_EQ(MusicLoops(), 1u);
    popups->Show(Quarrytone::Fernlight::kSettingsPopupId);
    Frames(30);
    ASSERT_TRUE(popup->musicToggle->IsOn());

    popup->musicToggle->Toggle();
    EXPECT_FALSE(sounds->IsMusicOn());
    EXPECT_EQ(MusicLoops(), 0u);
    popup->musicToggle->SetToggle(false, true);  // the value it already has: nothing more
    EXPECT_EQ(MusicLoops(), 0u);
    popup->musicToggle->Toggle();
    EXPECT_EQ(MusicLoops(), 1u);
    popup->musicToggle->Toggle();
    popup->soundToggle->Toggle();
    EXPECT_FALSE(sounds->IsSoundEffectsOn());

    engine.SetPaused(true);
    const auto saved = engine.Data().Read("save.json");
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find(R"("is_music_on":false)"), std::string::npos) << *saved;
    EXPECT_NE(saved->find(R"("is_sound_effects_on":false)"), std::string::npos) << *saved;
    engine.SetPaused(false);

    // Reopening shows the toggles as they were left.
    popup->Hide(false);
    Frames(30);
    popups->Show(Quarrytone::Fernlight::kSettingsPopupId);
    Frames(30);
    EXPECT_FALSE(popup->musicToggle->IsOn());
    EXPECT_FALSE(popup->soundToggle->IsOn());
}

// VIBRATION shows the saved switch, passes every change to the haptics manager (switching on gives
// one short pulse to feel) and is saved with the others.
TEST_F(SettingsPopupTest, TheVibrationToggleShowsSetsAndSavesTheVibrationSwitch) {
    WriteSave(R"({"sound_manager": {"is_music_on": true, "is_sound_effects_on": true},)"
              R"( "haptics_manager": {"is_vibration_on": false}})");
    Build(true);
    popups->Show(Quarrytone::Fernlight::kSettingsPopupId);
    Frames(30);
    ASSERT_TRUE(popup->vibrationToggle);
    EXPECT_FALSE(popup->vibrationToggle->IsOn());
    EXPECT_FALSE(haptics->IsVibrationOn());
    EXPECT_TRUE(rumbles.empty()) << "opening changes nothing";

    popup->vibrationToggle->Toggle();
    EXPECT_TRUE(haptics->IsVibrationOn());
    EXPECT_EQ(rumbles.size(), 1u);
    EXPECT_TRUE(sounds->IsMusicOn()) << "the other switches are left alone";
    popup->vibrationToggle->Toggle();
    EXPECT_FALSE(haptics->IsVibrationOn());
    EXPECT_EQ(rumbles.size(), 1u);

    engine.SetPaused(true);
    const auto saved = engine.Data().Read("save.json");
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find(R"("is_vibration_on":false)"), std::string::npos) << *saved;
}

TEST_F(SettingsPopupTest, TheBackKeyClosesThePopup) {
    Build();
    popups->Show(Quarrytone::Fernlight::kSettingsPopupId);
    Frames(30);
    EXPECT_TRUE(popups->CloseActivePopup());
    EXPECT_FALSE(popup->isShowing);
    EXPECT_TRUE(popups->activePopups.empty());
}

}  // namespace
