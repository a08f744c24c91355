#pragma once
// The one controller of the game scene: the configured levels, the level in play and its stack of
// mazes, the balls, the counters (balls per level object, balls out, score, levels left until more
// balls) and the scene's three object pools. It resumes the saved game when the scene starts,
// turns the active maze with the pointer (and the turn keys), moves play from one level object to
// the next, completes levels (sound, vibration, ball growth, popup) and, when the popup closes,
// builds the next level. It pauses on the player's request (the pause popup, from which the level
// restarts or play leaves for the menu) and, on a first run, shows the turn hint on level 1 until
// the player has turned the maze.
//
// Game time: while any popup is open the scene's game time stands still (the PopupManager stops
// it), so the stack animation, the flights and the physics hold where they are; the input step
// does not turn the maze either, and a press held through a pause turns nothing after it.
//
// Split by concern over three sources: GameManager.cpp (life cycle, level progression, saved
// record), GameManagerInput.cpp (per-frame step: maze turning and the stack animation),
// GameManagerBalls.cpp (balls, exits, scoring, HUD).

#include <memory>
#include <string>
#include <vector>

#include "framework/HapticsManager.h"
#include "framework/CallbackList.h"
#include "framework/ISaveable.h"
#include "framework/ObjectPool.h"
#include "framework/Popup.h"
#include "framework/SingletonComponent.h"
#include "game/ExitPopRun.h"
#include "game/GameTuning.h"
#include "level/LevelBuilder.h"
#include "level/LevelInfo.h"
#include "level/LevelObjects.h"
#include "level/LevelPreparation.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Material;
class Text;
class UIRect;
}  // namespace engine

namespace Quarrytone::Tumblewick {

class Sphere;
class LevelNotch;
class ScoreLabel;

class GameManager : public SingletonComponent<GameManager>, public ISaveable {
public:
    // ---- configuration (set by the scene over these defaults) --------------------------------
    std::vector<std::shared_ptr<engine::Material>> skyboxes;
    std::vector<LevelInfo> levelInfos;
    engine::Ref<Sphere> ballTemplate;
    engine::Ref<engine::Node> cylinderTemplate;
    std::shared_ptr<engine::Material> wallMaterial;
    // The plate behind each maze and the marks of its exits (level/LevelBuilder.h); none: not built.
    std::shared_ptr<engine::Material> backPlateMaterial;
    std::shared_ptr<engine::Material> exitMarkerMaterial;
    std::vector<std::shared_ptr<engine::Material>> ballMaterials;
    engine::Ref<engine::Text> levelNumberText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> ballsLeftText;
    engine::Ref<engine::Text> ballScoreTextTemplate;
    engine::Ref<engine::UIRect> ballScoreTextContainer;
    engine::Ref<LevelNotch> levelNotchTemplate;
    engine::Ref<engine::UIRect> levelNotchContainer;
    engine::Ref<engine::Node> turnHint;  // switched on while the turn hint is due

    // ---- run-time state -------------------------------------------------------------------------
    bool isLevelActive = false;
    int activeLevelIndex = 0;
    LevelInfo* activeLevel = nullptr;
    engine::Ref<engine::Node> activeLevelContainer;
    std::vector<LevelObjects> activeLevelObjs;
    int activeLevelObjIndex = 0;
    engine::Vec3 activeLevelOffset{0.0f};
    std::vector<engine::Ref<Sphere>> activeSpheres;
    int numBallsTotal = 0;
    int numBallsOut = 0;
    int score = 0;
    int levelStartScore = 0;  // the score when the level in play began: what a restart goes back to
    bool turnHintDone = false;  // the player has turned the maze the hint asks for; saved
    bool isAnimating = false;
    int fromObjIndex = 0;
    int toObjIndex = 0;
    float timer = 0.0f;
    engine::Vec2 lastMouseDir{0.0f};
    std::unique_ptr<ObjectPool> spherePool;
    std::unique_ptr<ObjectPool> ballTextPool;
    std::unique_ptr<ObjectPool> levelNotchPool;
    int numLevelsLeftTillBallIncrease = 0;
    // Called when the last ball of a level's last level object is counted out, as its flight to
    // the receptacle begins (the level completes when that flight ends).
    CallbackList<> OnLevelCleared;
    // Levels completed in this game, over every round of the set. The level in play is shown as
    // level numLevelsCompleted + 1, so the number keeps counting when the set starts again.
    int numLevelsCompleted = 0;

    GameManager() = default;
    // The controller is scene configuration, never copied from a template.
    GameManager(const GameManager&) = delete;

    // ---- tuning ---------------------------------------------------------------------------------
    // The tuning values (ball counts and growth, ad cadence, turn rate, maze sizes). The scene
    // applies them before the creation step; until then the controller plays with the defaults.
    void ApplyTuning(const GameTuning& values) { tuning_ = values; }
    const GameTuning& Tuning() const { return tuning_; }

    // ---- engine call-outs -----------------------------------------------------------------------
    void Awake() override;   // creation step
    void Start() override;   // scene-start step
    void Update() override;  // per-frame step

    // ---- saved record ---------------------------------------------------------------------------
    std::string SaveId() const override { return "game"; }
    SaveRecord Save() override;
    bool LoadSave();

    // ---- level progression ----------------------------------------------------------------------
    engine::Node* ActiveMainLevelObject() const;
    void StartLevel(int levelIndex, int objectIndex, int numSpheresToSpawn);
    void StartLevel(int levelIndex) { StartLevel(levelIndex, 0, numBallsTotal); }
    void NextLevelObject();
    void ActiveLevelCompleted();
    void OnLevelCompletePopupClosed(bool cancelled, const PopupData& outData);
    void OnSetCompletePopupClosed(bool cancelled, const PopupData& outData);
    // The number the player sees for the level in play (or, while the level-complete popup shows,
    // for the level that comes next).
    int ShownLevelNumber() const;
    void Clear();
    void ChangeMySkybox();

    // ---- pause and restart --------------------------------------------------------------------
    // Shows the pause popup while a level is in play (nothing while the level-complete popup is
    // up); its close callback is OnPausePopupClosed.
    void Pause();
    // kPauseRestartAction restarts the level, kPauseMenuAction leaves for the menu scene; anything
    // else (resume, the back key) goes on playing.
    void OnPausePopupClosed(bool cancelled, const PopupData& outData);
    // The level in play from its first level object again, with the ball count it has and the score
    // it began with, as if just started; then saves. Earlier levels' progress is untouched.
    void RestartLevel();

    // ---- vibration -------------------------------------------------------------------------------
    // A tick for each ball that leaves, a longer buzz for a completed level.
    static constexpr HapticPulse kBallOutPulse{0.4f, 30};
    static constexpr HapticPulse kLevelCompletePulse{0.8f, 250};

    // ---- first-run hint ------------------------------------------------------------------------
    // Degrees of maze turn (either way) that count as the player's first turn.
    static constexpr float kTurnHintDegrees = 30.0f;
    bool TurnHintShowing() const { return turnHintShowing_; }

    // ---- stack and input ------------------------------------------------------------------------
    engine::Vec2 GetMouseVector() const;

    // ---- level building (delegated to the level builder) ------------------------------------
    // Builds the stack, or switches on the one prepared for it when there is one (see
    // PrepareLevel).
    void CreateLevelObjects(int activeObjectIndex);
    // Builds the stack of a level that starts later (the next one, while the level-complete popup
    // shows) switched off, a part of it per frame from the next frame on, so that the frame that
    // starts it builds none of it.
    void PrepareLevel(int levelIndex);

    // ---- balls, exits, scoring, HUD ---------------------------------------------------------------
    void SpawnSpheres(int numBallsToSpawn);
    void OnSphereExitedLevel(Sphere& sphere);
    void IncScore(int scoreInc);
    void ShowFloatingScoreIncText(const engine::Vec3& ballWorldPosition);
    void SetBallsLeftText();
    void SetLevelNotches();

private:
    // The "+n" label still fully visible whose last ball left nearest `point` (in the labels'
    // container), within its merge distance; nullptr when none takes a ball there.
    ScoreLabel* OpenScoreLabelNear(engine::Vec2 point) const;
    void StackAnimationStep();
    void InputStep();
    void ApplyRepairedCounters();
    // After the level-complete popup (and the set-complete one) closes: the ad on cadence, then the
    // next level and a new sky.
    void StartNextLevel();
    // Shows the turn hint exactly while it is due: not yet done, the first level the player plays
    // (level 1 of the first round) in play.
    void UpdateTurnHint();
    // Counts a turn of the maze toward the hint.
    void NoteTurn(float degrees);

    // A level builder with the scene's settings, materials and exit component.
    std::unique_ptr<LevelBuilder> MakeLevelBuilder();

    GameTuning tuning_;
    ExitPopRun exitPops_;
    std::unique_ptr<LevelPreparation> preparedLevel_;
    std::uint64_t preparedAtFrame_ = 0;  // the frame PrepareLevel was called in  // the pitch of "ball-out" through a run of exits

    bool moveOnAtStart_ = false;
    bool setJustCompleted_ = false;  // the level completed last was the set's last
    bool completedCountRestored_ = false;  // the restored record holds numLevelsCompleted
    // The press in progress turns nothing: it began on the UI, or game time stood still during it.
    bool pressIgnored_ = false;
    bool turnHintShowing_ = false;
    float hintTurnDegrees_ = 0.0f;  // net turn since the hint showed
};

}  // namespace Quarrytone::Tumblewick
