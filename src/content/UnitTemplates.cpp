// The unit figure templates ("Prefabs/Units/..."): up to seven animated figures in a
// cluster on the cell, "unit" .. "unit (6)", and the selection marker "Select" under
// them. The game hides the first figures as a unit weakens, so the last ones form the
// core of the group: "unit (6)" stands alone in the middle, then the ring fills in.
// Offsets are world units (drawing units / 100, y up); lower figures stand nearer.
#include <array>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/HitShape.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "units/UnitScript.h"

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

constexpr int FigureCount = 7;
const std::array<const char*, FigureCount> FigureNames = {"unit",     "unit (1)", "unit (2)", "unit (3)",
                                                          "unit (4)", "unit (5)", "unit (6)"};

// Figure centres for a 60 x 80 figure; wider figures spread the cluster by their width.
const std::array<Vector2, FigureCount> Cluster = {{
    {0.0f, -0.55f},   // unit: front
    {0.82f, -0.2f},   // unit (1): right
    {-0.82f, -0.2f},  // unit (2): left
    {0.0f, 0.42f},    // unit (3): back
    {0.42f, 0.15f},   // unit (4): back right
    {-0.42f, 0.15f},  // unit (5): back left
    {0.0f, -0.12f},   // unit (6): centre
}};

// What one kind of figure looks like.
struct FigureLook {
    const char* kind;           // folder under Units/Figures
    Vector2 size;               // world units
    bool mirrorDrawing = false;  // the drawing faces away from the facing the game expects
    const char* attackEvent = nullptr;  // the event of its fight clip, if any
};

std::vector<std::shared_ptr<engine::Sprite>> Frames(const std::string& kind, const char* clip, int count) {
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(engine::Resources::LoadSprite("Units/Figures/" + kind + "/" + clip + std::to_string(i)));
    return frames;
}

// One figure: its picture, its clips ("idle", "run", "fight" on the parameters
// "running" and "fight"), its script and the shape a press hits.
void Figure(Object& root, const char* name, const FigureLook& look, Vector2 at, int index, bool voice) {
    Object* figure = engine::CreateObject(name, &root);
    // Nearer the viewer the lower it stands, so the front row covers the back one.
    figure->SetLocalPosition({at.x, at.y, -0.01f + at.y * 0.01f});
    const std::string kind = look.kind;
    auto* renderer = figure->AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite(
                                                                      "Units/Figures/" + kind + "/idle0"),
                                                                  10);
    // The game mirrors a figure from the facing it expects of the drawing.
    renderer->SetFlipX(look.mirrorDrawing);

    auto* animator = figure->AddComponent<engine::Animator>();
    animator->AddClip({"idle", Frames(kind, "idle", 2), 0.55f, true, {}});
    animator->AddClip({"run", Frames(kind, "run", 4), 0.11f, true, {}});
    std::vector<engine::Animator::Event> strike;
    // One voice a group: only the centre figure sounds its blows.
    if (voice && look.attackEvent) strike.push_back({1, look.attackEvent});
    animator->AddClip({"fight", Frames(kind, "fight", 3), 0.16f, true, strike});
    animator->SetDefaultClip("idle");
    animator->AddRule("fight", "fight");
    animator->AddRule("running", "run");
    // A little apart in pace, so a group does not move as one.
    animator->SetSpeed(0.9f + 0.033f * static_cast<float>(index));

    figure->AddComponent<UnitScript>();
    figure->AddComponent<engine::HitShape>()->SetBox(look.size.x, look.size.y);
}

void Marker(Object& root, bool enemy) {
    Object* marker = engine::CreateObject("Select", &root);
    // Flat enough to end above a city's name plate (its top 0.78 under the cell centre):
    // a unit selected in its town leaves the town's name readable.
    marker->SetLocalPosition({0.0f, -0.45f, 0.05f});
    marker->SetLocalScale({1.35f, 1.1f, 1.0f});
    marker->AddComponent<engine::SpriteRenderer>(
        engine::Resources::LoadSprite(enemy ? "Units/Figures/SelectEnemy" : "Units/Figures/Select"), 5);
    marker->SetActive(false);
}

// A group of seven figures of one look.
void Group(Object& root, const FigureLook& look, bool enemy) {
    const float spread = look.size.x / 0.6f;
    for (int i = 0; i < FigureCount; ++i) {
        const Vector2 at{Cluster[static_cast<size_t>(i)].x * (spread > 1.0f ? 1.0f + (spread - 1.0f) * 0.5f : 1.0f),
                         Cluster[static_cast<size_t>(i)].y};
        Figure(root, FigureNames[static_cast<size_t>(i)], look, at, i, i == FigureCount - 1);
    }
    Marker(root, enemy);
}

constexpr Vector2 ManSize{0.6f, 0.8f};

// Figures drawn facing right: the game turns scouts and the cannon by mirroring a left
// facing, everyone else by mirroring a right facing.
const FigureLook Scout{"Scout", ManSize, true, "PlayAttackSound"};
const FigureLook LightInf{"LightInf", ManSize, false, "PlayAttackSound"};
const FigureLook Sniper{"Sniper", ManSize, false, "PlayAttackSound"};
const FigureLook Settler{"Settler", ManSize, false, nullptr};
const FigureLook Civil{"Civil", ManSize, false, nullptr};
const FigureLook Bandit{"Bandit", ManSize, false, "PlayAttackSound"};
// Spiders are drawn facing left and expected facing right.
const FigureLook Spider{"Spider", {0.7f, 0.56f}, true, "PlaySpiderSound"};
const FigureLook Queen{"SpiderQueen", {0.9f, 0.7f}, true, "PlaySpiderSound"};
const FigureLook Cannon{"Artilery", {0.9f, 0.7f}, true, "PlayAttackSound"};
const FigureLook Gunner{"Gunner", ManSize, true, nullptr};

// The battery: two cannons (the centre one and one behind) with five gunners around.
void Battery(Object& root) {
    const std::array<Vector2, FigureCount> places = {{
        {0.0f, -0.62f},   // unit: gunner in front
        {0.95f, -0.2f},   // unit (1): gunner right
        {-0.95f, -0.2f},  // unit (2): gunner left
        {-0.2f, 0.42f},   // unit (3): second cannon, behind
        {0.55f, 0.3f},    // unit (4): gunner behind right
        {-0.62f, 0.05f},  // unit (5): gunner beside the cannon
        {0.1f, -0.12f},   // unit (6): the cannon
    }};
    for (int i = 0; i < FigureCount; ++i) {
        const bool cannon = i == 3 || i == 6;
        Figure(root, FigureNames[static_cast<size_t>(i)], cannon ? Cannon : Gunner, places[static_cast<size_t>(i)], i,
               i == 6);
    }
    Marker(root, false);
}

const bool scoutRegistered =
    engine::Resources::RegisterTemplate("Prefabs/Units/UnitAnimatedScout", [](Object& root) { Group(root, Scout, false); });
const bool warriorRegistered =
    engine::Resources::RegisterTemplate("Prefabs/Units/UnitAnimatedLW", [](Object& root) { Group(root, LightInf, false); });
const bool sniperRegistered =
    engine::Resources::RegisterTemplate("Prefabs/Units/UnitSniper", [](Object& root) { Group(root, Sniper, false); });
const bool settlerRegistered =
    engine::Resources::RegisterTemplate("Prefabs/Units/UnitSettler", [](Object& root) { Group(root, Settler, false); });
const bool civilRegistered =
    engine::Resources::RegisterTemplate("Prefabs/Units/UnitCivil", [](Object& root) { Group(root, Civil, false); });
const bool artilleryRegistered =
    engine::Resources::RegisterTemplate("Prefabs/Units/UnitArtilery", [](Object& root) { Battery(root); });
const bool banditRegistered =
    engine::Resources::RegisterTemplate("Prefabs/Units/EnemyBandit", [](Object& root) { Group(root, Bandit, true); });
const bool spidersRegistered =
    engine::Resources::RegisterTemplate("Prefabs/Units/EnemySpiders", [](Object& root) { Group(root, Spider, true); });
const bool queenRegistered =
    engine::Resources::RegisterTemplate("Prefabs/Units/EnemySpiders2", [](Object& root) { Group(root, Queen, true); });

}  // namespace
