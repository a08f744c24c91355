// GameManager: life cycle, level progression and the saved record.

#include "game/GameManager.h"

#include <limits>

#include "framework/PopupManager.h"
#include "framework/SaveManager.h"
#include "framework/SoundManager.h"
#include "game/LevelNotch.h"
#include "game/OutsideCollider.h"
#include "game/Progression.h"
#include "game/SceneNames.h"
#include "game/Sphere.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AdService.h"
#include "platform/ui/Text.h"

namespace Quarrytone::Tumblewick {

// Sets every counter before Start, which builds the level from them. The record is read first;
// only when there is none are the new-game values put in, and a record that was read goes through
// the repair step before anything uses it.
void GameManager::Awake() {
    SingletonComponent<GameManager>::Awake();
    if (SaveManager* saves = SaveManager::Instance()) saves->Register(this);
    for (std::size_t i = 0; i < levelInfos.size(); ++i) levelInfos[i].Prepare(static_cast<int>(i) + 1);
    // The new-game branch leaves activeLevelObjIndex and numBallsOut alone; both still hold the 0
    // from their declarations.
    if (!LoadSave()) {
        activeLevelIndex = 0;
        score = 0;
        levelStartScore = 0;
        numBallsTotal = tuning_.startingBalls;
        numLevelsLeftTillBallIncrease = tuning_.numLevelsTillBallIncrease;
        numLevelsCompleted = 0;
        turnHintDone = false;  // a first run: level 1 shows how to turn the maze
    } else {
        ApplyRepairedCounters();
    }
    if (scoreText) scoreText->SetText("SCORE: " + std::to_string(score));
}

// A restored record is taken as it is when the game can play it; otherwise it is repaired, with a
// warning per repair and the file as it was kept beside, so that the game never starts a level
// object without a ball.
void GameManager::ApplyRepairedCounters() {
    // The number of level files per level goes to the repair step, so that the saved indexes can
    // be held against the levels as they are configured now.
    std::vector<int> levelObjectCounts;
    levelObjectCounts.reserve(levelInfos.size());
    for (const LevelInfo& info : levelInfos) levelObjectCounts.push_back(static_cast<int>(info.levelFiles.size()));
    // The values are matched to the fields by position and all of them are int, so a swapped pair
    // would still compile and mix up two counters.
    const GameCounters saved{activeLevelIndex, activeLevelObjIndex, numBallsTotal, numBallsOut, score,
                             numLevelsLeftTillBallIncrease, numLevelsCompleted, levelStartScore};
    const RepairedCounters repaired = RepairRestoredCounters(saved, levelObjectCounts, tuning_);
    for (const std::string& warning : repaired.warnings) engine::Log::Warning("[GameManager] Saved game: " + warning + ".");
    // The record as it was stays beside the save file before the next save replaces it.
    if (repaired.Repaired()) {
        if (SaveManager* saves = SaveManager::Instance()) saves->KeepFileBeforeRepair();
    }
    activeLevelIndex = repaired.counters.activeLevelIndex;
    activeLevelObjIndex = repaired.counters.activeLevelObjIndex;
    numBallsTotal = repaired.counters.numBallsTotal;
    numBallsOut = repaired.counters.numBallsOut;
    score = repaired.counters.score;
    numLevelsLeftTillBallIncrease = repaired.counters.numLevelsLeftTillBallIncrease;
    // Records written before the count was kept were made in the first round of the set.
    numLevelsCompleted = completedCountRestored_ ? repaired.counters.numLevelsCompleted : activeLevelIndex;
    levelStartScore = repaired.counters.levelStartScore;
    // Only noted here, since the pools and the level stack do not exist yet; Start acts on it.
    moveOnAtStart_ = repaired.moveOnAtStart;
}

// Creates the pools, then either resumes the saved level object or moves on from a finished one.
// The pools come first because StartLevel spawns balls. A template that is not set leaves its pool
// null, which Clear allows for.
void GameManager::Start() {
    activeSpheres.clear();
    if (levelInfos.empty()) {
        engine::Log::Error("[GameManager] No levels are configured.");
        return;
    }
    if (Sphere* ball = ballTemplate.Get()) {
        spherePool = std::make_unique<ObjectPool>(*ball->GetNode(), tuning_.startingBalls, nullptr, PoolBehaviour::Node);
    }
    if (engine::Text* label = ballScoreTextTemplate.Get()) {
        engine::Node* parent = ballScoreTextContainer ? ballScoreTextContainer->GetNode() : nullptr;
        ballTextPool = std::make_unique<ObjectPool>(*label->GetNode(), tuning_.startingBalls, parent, PoolBehaviour::Node);
    }
    if (LevelNotch* notch = levelNotchTemplate.Get()) {
        engine::Node* parent = levelNotchContainer ? levelNotchContainer->GetNode() : nullptr;
        levelNotchPool = std::make_unique<ObjectPool>(*notch->GetNode(), 3,
                                                      parent, PoolBehaviour::Node);
    }
    // Example: a record finished on level object 1 of a level with three is rebuilt at 1 with no
    // balls, then NextLevelObject moves to 2, spawns the full number of balls and animates from 1
    // to 2. Had it been the last object, the level would complete instead.
    if (moveOnAtStart_) {
        // The record was written after the last ball of its level object was counted: rebuild that
        // level object empty and carry on as if the last flight had just ended.
        StartLevel(activeLevelIndex, activeLevelObjIndex, 0);
        moveOnAtStart_ = false;
        NextLevelObject();
        return;
    }
    // Only the balls not yet counted out come back: with 10 in total and 4 out, 6 are spawned.
    StartLevel(activeLevelIndex, activeLevelObjIndex, numBallsTotal - numBallsOut);
}

// The keys must stay the same as those LoadSave reads, including the two that say Spheres where
// the members say Balls; a renamed key would not be found in records already written. Ball
// positions and the stack animation are not stored, so a resumed level object spawns its remaining
// balls anew.
SaveRecord GameManager::Save() {
    SaveRecord record;
    record.Put("activeLevelIndex", activeLevelIndex);
    record.Put("activeLevelObjIndex", activeLevelObjIndex);
    record.Put("numSpheresTotal", numBallsTotal);
    record.Put("numSpheresOut", numBallsOut);
    record.Put("score", score);
    record.Put("numLevelsLeftTillBallIncrease", numLevelsLeftTillBallIncrease);
    record.Put("numLevelsCompleted", numLevelsCompleted);
    record.Put("levelStartScore", levelStartScore);
    record.Put("turnHintDone", turnHintDone);
    return record;
}

// Returns false before touching any counter when there is no save manager or no record, and Awake
// then fills in a new game. The values are taken over unchecked; ApplyRepairedCounters has to run
// before they are used as indexes.
bool GameManager::LoadSave() {
    SaveManager* saves = SaveManager::Instance();
    if (!saves) return false;
    const engine::JsonNode record = saves->LoadSave(*this);
    if (record.IsNone()) return false;
    activeLevelIndex = record["activeLevelIndex"].AsInt();
    activeLevelObjIndex = record["activeLevelObjIndex"].AsInt();
    numBallsTotal = record["numSpheresTotal"].AsInt();
    numBallsOut = record["numSpheresOut"].AsInt();
    score = record["score"].AsInt();
    numLevelsLeftTillBallIncrease = record["numLevelsLeftTillBallIncrease"].AsInt();
    // Remembered instead of resolved here, because the fallback is activeLevelIndex, and that has
    // to be repaired first.
    completedCountRestored_ = record.Has("numLevelsCompleted");
    numLevelsCompleted = record["numLevelsCompleted"].AsInt();
    // Records written before these keys existed: the score is the best start a restart can go back
    // to (exact when the record was written at a level's start), and a player with a record has
    // played before and needs no hint.
    levelStartScore = record.Has("levelStartScore") ? record["levelStartScore"].AsInt() : score;
    turnHintDone = !record.Has("turnHintDone") || record["turnHintDone"].AsBool();
    return true;
}

// Null when the index lies outside the stack. After Clear the stack is empty, so even index 0
// gives null.
engine::Node* GameManager::ActiveMainLevelObject() const {
    if (activeLevelObjIndex < 0 || activeLevelObjIndex >= static_cast<int>(activeLevelObjs.size())) return nullptr;
    return activeLevelObjs[static_cast<std::size_t>(activeLevelObjIndex)].mainLevelObject.Get();
}

// Does not remove an earlier stack or set activeLevelIndex: callers run Clear first and keep the
// index in step. An index out of range changes nothing. The order matters: activeLevel is set
// before CreateLevelObjects dereferences it, and isLevelActive before UpdateTurnHint reads it.
void GameManager::StartLevel(int levelIndex, int objectIndex, int numSpheresToSpawn) {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levelInfos.size())) return;
    // Points into levelInfos, so that vector must not be resized or reordered while a level is in
    // play.
    activeLevel = &levelInfos[static_cast<std::size_t>(levelIndex)];
    activeLevelObjIndex = objectIndex;
    CreateLevelObjects(objectIndex);
    SpawnSpheres(numSpheresToSpawn);
    isLevelActive = true;
    if (levelNumberText) levelNumberText->SetText("LEVEL " + std::to_string(static_cast<long long>(ShownLevelNumber())));
    SetLevelNotches();
    UpdateTurnHint();
}

// With three level objects, a step from 1 to 2 spawns a full set of balls and starts the animation
// from 1 to 2; a step from 2 to 3 reaches the size of the list and completes the level.
void GameManager::NextLevelObject() {
    if (!activeLevel) return;
    activeLevelObjIndex += 1;
    SetLevelNotches();
    if (activeLevelObjIndex >= static_cast<int>(activeLevel->LevelDatas.size())) {
        ActiveLevelCompleted();
        return;
    }
    SpawnSpheres(numBallsTotal);
    isAnimating = true;
    timer = 0.0f;
    toObjIndex = activeLevelObjIndex;
    fromObjIndex = activeLevelObjIndex - 1;
}

void GameManager::ActiveLevelCompleted() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("level-complete", false, 0.0f);
    if (HapticsManager::Exists()) HapticsManager::Instance()->Play(kLevelCompletePulse);
    isLevelActive = false;
    activeLevelIndex = (activeLevelIndex + 1) % static_cast<int>(levelInfos.size());
    activeLevelObjIndex = 0;
    numBallsOut = 0;
    const BallGrowth growth = CompleteLevelGrowth(numBallsTotal, numLevelsLeftTillBallIncrease, tuning_);
    numLevelsLeftTillBallIncrease = growth.numLevelsLeftTillBallIncrease;
    numBallsTotal = growth.numBallsTotal;
    // The number shown keeps counting over rounds of the set; the popup also shows where in the
    // set the level lies.
    const int completedNumber = ShownLevelNumber();
    if (numLevelsCompleted < std::numeric_limits<int>::max()) ++numLevelsCompleted;
    const int positionInSet = activeLevel ? activeLevel->LevelNumber : 0;
    const int levelsInSet = static_cast<int>(levelInfos.size());
    setJustCompleted_ = positionInSet == levelsInSet;
    levelStartScore = score;  // the next level starts from here
    UpdateTurnHint();
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show(kLevelCompletePopupId,
                     PopupData(std::vector<PopupValue>{completedNumber, score, growth.ballsAdded, positionInSet, levelsInSet}),
                     PopupClosed([this](bool cancelled, const PopupData& outData) {
                         OnLevelCompletePopupClosed(cancelled, outData);
                     }));
    }
    // The next level starts when the popup closes: its stack is built meanwhile.
    PrepareLevel(activeLevelIndex);
}

int GameManager::ShownLevelNumber() const {
    return numLevelsCompleted < std::numeric_limits<int>::max() ? numLevelsCompleted + 1 : numLevelsCompleted;
}

void GameManager::OnLevelCompletePopupClosed(bool /*cancelled*/, const PopupData& /*outData*/) {
    // After the set's last level a short screen congratulates the player before it starts again.
    PopupManager* popups = PopupManager::Instance();
    // Without a set-complete popup in the scene, play goes straight to the next level. The flag is
    // cleared on both paths, so the screen shows once per round.
    if (setJustCompleted_ && popups && popups->GetPopupById(kSetCompletePopupId)) {
        setJustCompleted_ = false;
        // The count has already gone up, so the second value is the number of the level to come:
        // after the first round of 5 levels the popup gets 5 and 6.
        popups->Show(kSetCompletePopupId,
                     PopupData(std::vector<PopupValue>{static_cast<int>(levelInfos.size()), ShownLevelNumber()}),
                     PopupClosed([this](bool cancelled, const PopupData& outData) {
                         OnSetCompletePopupClosed(cancelled, outData);
                     }));
        return;
    }
    setJustCompleted_ = false;
    StartNextLevel();
}

void GameManager::OnSetCompletePopupClosed(bool /*cancelled*/, const PopupData& /*outData*/) { StartNextLevel(); }

// Runs after ActiveLevelCompleted has advanced activeLevelIndex, so the ad cadence is judged by
// the index of the level about to start. Clear leaves that index and numBallsTotal alone, which is
// why both can still be passed on after it.
void GameManager::StartNextLevel() {
    if (InterstitialDue(activeLevelIndex, tuning_.numLevelsBetweenAds)) {
        if (engine::AdService* ads = engine::AdService::Of(GetEngine())) ads->ShowInterstitial();
    }
    Clear();
    StartLevel(activeLevelIndex, 0, numBallsTotal);
    ChangeMySkybox();
}

void GameManager::Pause() {
    if (!isLevelActive) return;
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show(kPausePopupId, std::nullopt, PopupClosed([this](bool cancelled, const PopupData& outData) {
                         OnPausePopupClosed(cancelled, outData);
                     }));
    }
}

void GameManager::OnPausePopupClosed(bool /*cancelled*/, const PopupData& outData) {
    const std::string* action = nullptr;
    // Three cases end without an action: no data, an empty list, and a first value that is not a
    // string, for which get_if gives null.
    if (outData && !outData->empty()) action = std::get_if<std::string>(&outData->front());
    if (!action) return;
    if (*action == kPauseRestartAction) {
        RestartLevel();
    } else if (*action == kPauseMenuAction) {
        GetEngine().LoadScene(kMenuSceneName);  // the scene's end saves
    }
}

void GameManager::RestartLevel() {
    if (!isLevelActive || !activeLevel) return;
    const int levelIndex = activeLevelIndex;
    Clear();
    // A restart can come in the middle of a stack animation. Left set, the flag would carry the
    // old object indexes and time over to the new stack.
    isAnimating = false;
    timer = 0.0f;
    // Takes back only what this level earned: begun at 120 and now at 150, the score returns to
    // 120.
    score = levelStartScore;
    if (scoreText) scoreText->SetText("SCORE: " + std::to_string(score));
    StartLevel(levelIndex, 0, numBallsTotal);
    // Saved last, so that the record holds the first level object, no balls out and the score set
    // back.
    if (SaveManager* saves = SaveManager::Instance()) saves->Save();
}

void GameManager::UpdateTurnHint() {
    const bool due = !turnHintDone && isLevelActive && activeLevel && ShownLevelNumber() == 1;
    // The counted turn is reset only when the hint appears or goes, so another call while it shows
    // keeps the degrees turned so far.
    if (due != turnHintShowing_) hintTurnDegrees_ = 0.0f;
    turnHintShowing_ = due;
    if (engine::Node* hint = turnHint.Get()) hint->SetActive(due);
}

void GameManager::Clear() {
    activeLevel = nullptr;
    if (spherePool) spherePool->ReturnAllObjectsToPool();
    activeSpheres.clear();
    if (engine::Node* container = activeLevelContainer.Get()) {
        // Switched off at once, so that the cleared stack neither collides with nor is drawn over
        // the level that starts in this frame.
        container->SetActive(false);
        container->Destroy();
        // The stack's meshes, colliders and nodes go at the end of the frame; their pages go back then.
        GetEngine().ReleaseFreedMemoryAfterFrame();
    }
    activeLevelContainer.Reset();
    activeLevelObjs.clear();
    activeLevelObjIndex = 0;
    numBallsOut = 0;
}

// With no skies the current one stays. The draw does not exclude the sky in use, so the same one
// can come up twice running.
void GameManager::ChangeMySkybox() {
    if (skyboxes.empty()) return;
    const int count = static_cast<int>(skyboxes.size());
    const int i = GetEngine().Rng().Range(0, count - 1);
    if (engine::RenderSystem* render = engine::RenderSystem::Of(GetEngine())) {
        render->Settings().skyMaterial = skyboxes[static_cast<std::size_t>(i)];
    }
}

std::unique_ptr<LevelBuilder> GameManager::MakeLevelBuilder() {
    auto builder = std::make_unique<LevelBuilder>(GetScene());
    builder->settings = tuning_.maze;
    builder->wallMaterial = wallMaterial;
    builder->backPlateMaterial = backPlateMaterial;
    builder->exitMarkerMaterial = exitMarkerMaterial;
    builder->cylinderTemplate = cylinderTemplate.Get();
    builder->onExitTriggerCreated = [this](engine::Node& trigger, int levelObjIndex) {
        auto* exit = trigger.AddComponent<OutsideCollider>();
        exit->OnSphereCollided = [this](Sphere& sphere) { OnSphereExitedLevel(sphere); };
        exit->LevelObjIndex = levelObjIndex;
    };
    return builder;
}

void GameManager::CreateLevelObjects(int activeObjectIndex) {
    LevelBuilder::Result built;
    if (preparedLevel_ && preparedLevel_->IsFor(activeLevel, activeObjectIndex, GetEngine().Screen())) {
        built = preparedLevel_->Take(activeLevelOffset);
    } else {
        if (preparedLevel_) preparedLevel_->Discard();  // made for another level or screen
        std::unique_ptr<LevelBuilder> builder = MakeLevelBuilder();
        built = builder->CreateLevelObjects(*activeLevel, activeObjectIndex, GetEngine().Screen());
        activeLevelOffset = builder->activeLevelOffset;
    }
    preparedLevel_.reset();
    activeLevelContainer = built.levelContainer;
    activeLevelObjs = std::move(built.levelObjects);
}

void GameManager::PrepareLevel(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levelInfos.size())) return;
    if (preparedLevel_) preparedLevel_->Discard();
    preparedLevel_ = std::make_unique<LevelPreparation>(GetEngine(), MakeLevelBuilder(),
                                                        levelInfos[static_cast<std::size_t>(levelIndex)], 0,
                                                        GetEngine().Screen());
    preparedAtFrame_ = Time().frameCount;
}

}  // namespace Quarrytone::Tumblewick
