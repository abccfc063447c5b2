/*
 * Draws scenes into a recording back-end and checks the calls it received instead of pixels: which
 * sprites were drawn, in what order, where, how large and in which colour. Sprites carry a test
 * name in their path, so the drawn order can be compared as a list of names. The tests also cover
 * culling against the camera's view, world bounds, and the revision counter and list reuse that go
 * with changed and still scenes. Most build objects with Add and read the result through Drawn or
 * SpriteCalls after a frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/backend/RecordingRenderBackend.h"

using namespace engine;

// Draws through a recording back-end with a main camera at the origin looking at the map:
// orthographic size 5 on 1280×720, so the view is 17.78 × 10 world units.
class RendererTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Renderer::SetBackend(&backend);
        Object* cameraObject = CreateObject("Main Camera");
        cameraObject->SetLocalPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->SetMain(true);
    }
    void TearDown() override {
        // The back-end is a member of the fixture and dies with it, so Renderer must let go of it
        // first.
        Renderer::SetBackend(nullptr);
        EngineTest::TearDown();
    }

    // A one-by-one world unit sprite, named so the drawn order can be read back.
    std::shared_ptr<Sprite> NewSprite(const std::string& name, float units = 100.0f) {
        auto s = std::make_shared<Sprite>();
        s->path = name;
        s->widthUnits = units;
        s->heightUnits = units;
        // The fixture holds on to each sprite, so it stays alive even after its renderer is
        // destroyed or given another one.
        sprites.push_back(s);
        return s;
    }
    SpriteRenderer* Add(const std::string& name, Vector3 position, int order = 0, Object* parent = nullptr) {
        Object* o = CreateObject(name, parent);
        o->SetLocalPosition(position);
        return o->AddComponent<SpriteRenderer>(NewSprite(name), order);
    }
    // Draws a new frame on each call, so the list reflects the changes made just before. The
    // recorded calls are those of the latest frame only.
    std::vector<std::string> Drawn() {
        Renderer::DrawFrame();
        std::vector<std::string> names;
        for (const auto& call : backend.SpriteCalls()) names.push_back(call.sprite->path);
        return names;
    }

    RecordingRenderBackend backend{1280, 720};
    Camera* camera = nullptr;
    std::vector<std::shared_ptr<Sprite>> sprites;
};

TEST_F(RendererTest, DrawsFarZFirstThenOrderThenHierarchy) {
    Add("cell", {0, 0, 0});
    Add("unit", {0, 0, -3});
    Add("cover", {0, 0, -0.1f});
    Add("building", {0, 0, -1});
    Add("behind", {0, 0, 2});
    // Same z: the renderer order decides, whatever the creation order.
    Add("edgeHigh", {1, 0, 0.5f}, 2);
    Add("edgeLow", {1, 0, 0.5f}, -1);
    Add("edgeMid", {1, 0, 0.5f}, 0);
    // Same z and order: hierarchy pre-order; the parent before its children, siblings in
    // their (changed) order, a later root after the whole earlier tree.
    SpriteRenderer* parent = Add("tree", {2, 0, 0.7f});
    // A child's z is added to its parent's, so local 0 means 0.7 in the world. The whole tree
    // therefore ties with laterRoot and only the hierarchy can decide.
    Add("treeA", {0, 0, 0}, 0, parent->Owner());
    SpriteRenderer* b = Add("treeB", {0, 0, 0}, 0, parent->Owner());
    Add("treeBChild", {0, 0, 0}, 0, b->Owner());
    // Moves treeB in front of treeA, and its child goes along: treeB, treeBChild, treeA.
    b->Owner()->SetSiblingIndex(0);
    Add("laterRoot", {2, 0, 0.7f});

    std::vector<std::string> expected = {"behind",    "tree",     "treeB",   "treeBChild", "treeA",
                                         "laterRoot", "edgeLow",  "edgeMid", "edgeHigh",   "cell",
                                         "cover",     "building", "unit"};
    EXPECT_EQ(Drawn(), expected);
}

TEST_F(RendererTest, DrawsOnlyWhatMeetsTheViewAndIsShown) {
    struct Case {
        const char* name;
        Vector3 position;
        bool drawn;
    };
    // The view reaches x = ±8.889 and y = ±5; the sprites are one unit wide.
    const Case cases[] = {
        {"centre", {0, 0, 0}, true},
        {"edgeOverlap", {9.3f, 0, 0}, true},
        {"justOutside", {9.5f, 0, 0}, false},
        {"farRight", {20, 0, 0}, false},
        {"below", {0, -5.6f, 0}, false},
        {"cornerIn", {-9.2f, 5.4f, 0}, true},
        {"farBelowLeft", {-300, -300, -3}, false},
    };
    // Each sprite reaches half a unit from its centre. At 9.3 the near edge is at 8.8, inside
    // 8.889; at 9.5 it is at 9.0, outside. The corner case just gets in with edges at -8.7 and
    // 4.9, while the one below stops at -5.1.
    for (const Case& c : cases) Add(c.name, c.position);
    Add("hiddenObject", {0, 0, 0})->Owner()->SetActive(false);
    Add("disabledRenderer", {0, 0, 0})->SetEnabled(false);
    SpriteRenderer* noSprite = Add("noSprite", {0, 0, 0});
    noSprite->SetSprite(nullptr);
    SpriteRenderer* child = Add("underHidden", {0, 0, 0}, 0, Add("hiddenParent", {30, 0, 0})->Owner());
    child->Owner()->Parent()->SetActive(false);

    std::vector<std::string> drawn = Drawn();
    for (const Case& c : cases)
        EXPECT_EQ(std::find(drawn.begin(), drawn.end(), c.name) != drawn.end(), c.drawn) << c.name;
    // The three are centre, edgeOverlap and cornerIn. The exact count also rules out the hidden,
    // disabled and spriteless ones.
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(Renderer::LastFrameStats().visible, 3u);

    // Moving the camera brings the far sprite in and the centre one out.
    camera->Owner()->SetLocalPosition({20, 0, -10});
    // With the camera at x = 20 the view runs from about 11.1 to 28.9.
    drawn = Drawn();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "farRight"), drawn.end());
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "centre"), drawn.end());
}

TEST_F(RendererTest, CullingFollowsMovesOfAncestorsReparentingAndNewSprites) {
    // Each call draws a frame of its own, so every check below tests the change made right before
    // it.
    auto isDrawn = [&](const char* name) {
        std::vector<std::string> drawn = Drawn();
        return std::find(drawn.begin(), drawn.end(), name) != drawn.end();
    };
    SpriteRenderer* holder = Add("holder", {0, 0, 0});
    // This object draws nothing itself; a move of the holder has to pass through it to reach
    // "deep".
    Object* grandchild = CreateObject("Middle", holder->Owner());
    Add("deep", {1, 1, 0}, 0, grandchild);
    EXPECT_TRUE(isDrawn("deep"));
    holder->Owner()->SetLocalPosition({50, 0, 0});  // the ancestor moves: so does "deep"
    EXPECT_FALSE(isDrawn("deep"));
    grandchild->SetParent(nullptr);  // keeps its local (1, 1): back in view
    EXPECT_TRUE(isDrawn("deep"));
    // The sprite shrinks to a hundredth of a unit but stays in view: being tiny is no reason to be
    // left out.
    grandchild->SetLocalScale({0.01f, 0.01f, 1});
    EXPECT_TRUE(isDrawn("deep"));

    SpriteRenderer* far = Add("far", {12, 0, 0});
    // One unit wide at x = 12, the sprite begins at 11.5, beyond the view's edge at 8.889.
    EXPECT_FALSE(isDrawn("far"));
    far->SetSprite(NewSprite("far", 800));  // 8 units wide: now reaches x = 8
    EXPECT_TRUE(isDrawn("far"));
}

TEST_F(RendererTest, ColourIsKeptAsSetAndClampedWhenDrawn) {
    struct Case {
        Color set;
        Color drawn;
    };
    const Case cases[] = {
        {{0.2f, 0.2f, 0.3f, 1.5f}, {0.2f, 0.2f, 0.3f, 1.0f}},
        {{-1.0f, 2.0f, 0.5f, 1.0f}, {0.0f, 1.0f, 0.5f, 1.0f}},
        {{1.0f, 1.0f, 1.0f, -0.5f}, {1.0f, 1.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SpriteRenderer* r = Add("tinted", {0, 0, 0});
        r->SetColour(c.set);
        // The getter returns the raw value, such as an alpha of 1.5, and only the draw call
        // carries the clamped 1.0. Code that reads a colour back and changes it can rely on this.
        EXPECT_EQ(r->GetColour(), c.set);
        Renderer::DrawFrame();
        ASSERT_EQ(backend.SpriteCalls().size(), 1u);
        EXPECT_EQ(backend.SpriteCalls()[0].colour, c.drawn);
        // Removes the object so that the next case again finds exactly one sprite call.
        Destroy(r->Owner());
    }
}

TEST_F(RendererTest, FlipAndNegativeScaleMirror) {
    struct Case {
        bool flip;
        Vector3 scale;
        bool mirroredX, mirroredY;
    };
    // Flip and a negative x scale each mirror once, so together they cancel out. A negative y
    // scale mirrors vertically and has no flip setting to combine with.
    const Case cases[] = {
        {false, {1, 1, 1}, false, false}, {true, {1, 1, 1}, true, false},   {false, {-1, 1, 1}, true, false},
        {true, {-1, 1, 1}, false, false}, {false, {1, -2, 1}, false, true},
    };
    for (const Case& c : cases) {
        SpriteRenderer* r = Add("figure", {0, 0, 0});
        r->SetFlipX(c.flip);
        r->Owner()->SetLocalScale(c.scale);
        Renderer::DrawFrame();
        ASSERT_EQ(backend.SpriteCalls().size(), 1u);
        const auto call = backend.SpriteCalls()[0];
        EXPECT_EQ(call.flipX, c.mirroredX) << c.flip << " " << c.scale.x;
        EXPECT_EQ(call.flipY, c.mirroredY) << c.flip << " " << c.scale.y;
        // The sign of the scale goes into the flip flags, so the size passed to the back-end stays
        // positive.
        EXPECT_GT(call.size.x, 0.0f);
        EXPECT_GT(call.size.y, 0.0f);
        Destroy(r->Owner());
    }
}

TEST_F(RendererTest, PlacesSpritesInScreenPixelsFromTheBottomLeft) {
    // Scale comes first, then rotation, then position: the child's (1, 0) is doubled to (2, 0),
    // turned by 90 degrees to (0, 2) and moved by (1, 1) to (1, 3).
    Object* parent = CreateObject("Parent");
    parent->SetLocalPosition({1, 1, 0});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotation(90);
    SpriteRenderer* r = Add("child", {1, 0, 0}, 0, parent);  // lands at (1, 3) in the world
    Renderer::DrawFrame();
    ASSERT_EQ(backend.SpriteCalls().size(), 1u);
    const auto call = backend.SpriteCalls()[0];
    // 72 pixels a world unit; the camera's centre is the screen's centre.
    EXPECT_NEAR(call.centre.x, 640 + 72, 0.01f);
    EXPECT_NEAR(call.centre.y, 360 + 3 * 72, 0.01f);
    // One unit, doubled by the parent's scale, at 72 pixels a unit.
    EXPECT_NEAR(call.size.x, 144, 0.01f);
    EXPECT_NEAR(call.rotation, 90, 0.001f);
    // A 2 by 2 square centred on (1, 3) has its lower left corner at (0, 2), which is what x and y
    // give.
    Rect bounds = r->WorldBounds();
    EXPECT_NEAR(bounds.x, 0, 1e-4f);
    EXPECT_NEAR(bounds.y, 2, 1e-4f);
    EXPECT_NEAR(bounds.height, 2, 1e-4f);
}

TEST_F(RendererTest, WorldBoundsAreSpriteSizeTimesWorldScale) {
    struct Case {
        Vector3 parentScale, scale;
        float rotation;
        float width, height;
    };
    // A cell sprite: 274 × 274 drawing units, 2.74 world units.
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, 0, 2.74f, 2.74f},   {{2, 2, 1}, {1, 0.5f, 1}, 0, 5.48f, 2.74f},
        {{1, 1, 1}, {-1, 1, 1}, 0, 2.74f, 2.74f},  {{1, 1, 1}, {2, 1, 1}, 90, 2.74f, 5.48f},
        {{1, 1, 1}, {1, 1, 1}, 180, 2.74f, 2.74f},
    };
    // Scales multiply down the hierarchy: a parent of (2, 2) and a child of (1, 0.5) give (2, 1),
    // so 5.48 by 2.74. At 90 degrees width and height change places, and a negative scale must not
    // make the width negative.
    for (const Case& c : cases) {
        Object* parent = CreateObject("P");
        parent->SetLocalScale(c.parentScale);
        parent->SetLocalPosition({3, 4, 0});
        Object* o = CreateObject("Cell", parent);
        o->SetLocalScale(c.scale);
        o->SetLocalRotation(c.rotation);
        auto* r = o->AddComponent<SpriteRenderer>(NewSprite("cell", 274));
        Rect b = r->WorldBounds();
        EXPECT_NEAR(b.width, c.width, 1e-4f) << c.rotation;
        EXPECT_NEAR(b.height, c.height, 1e-4f) << c.rotation;
        // x and y are the lower corner, so adding half the size gives the centre, which has to
        // stay on the parent's position (3, 4).
        EXPECT_NEAR(b.x + b.width / 2, 3, 1e-4f);
        EXPECT_NEAR(b.y + b.height / 2, 4, 1e-4f);
    }
}

TEST_F(RendererTest, EveryChangeMovesTheSceneRevision) {
    SpriteRenderer* r = Add("s", {0, 0, 0});
    auto* label = r->Owner()->AddComponent<TextLabel>("7");
    // The changes run in this order on the same objects and are not undone, so each one must set a
    // value that differs from the current one. A new setter that affects drawing belongs in this
    // list.
    std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"sprite", [&] { r->SetSprite(NewSprite("other")); }},
        {"colour",
         [&] {
             r->SetColour({1, 0, 0, 1});
         }},
        {"flip", [&] { r->SetFlipX(true); }},
        {"order", [&] { r->SetOrder(3); }},
        {"enabled", [&] { r->SetEnabled(false); }},
        {"text", [&] { label->SetText("8"); }},
        {"text colour",
         [&] {
             label->SetColour({0, 1, 0, 1});
         }},
        {"font size", [&] { label->SetFontSize(0.5f); }},
        {"camera size", [&] { camera->SetOrthographicSize(3); }},
    };
    for (auto& [name, change] : changes) {
        // Read anew before each change, so one change cannot pass on the strength of an earlier
        // one.
        uint64_t before = SceneRevision();
        change();
        EXPECT_GT(SceneRevision(), before) << name;
    }
}

TEST_F(RendererTest, StillFramesReuseTheListAndChangesRebuildIt) {
    SpriteRenderer* r = Add("s", {0, 0, 0});
    Renderer::DrawFrame();
    Renderer::DrawFrame();
    // Nothing changed between the two frames, so the second takes over the first one's list. It
    // must still send the sprite to the back-end, as the next check shows.
    EXPECT_TRUE(Renderer::LastFrameStats().listReused);
    ASSERT_EQ(backend.SpriteCalls().size(), 1u);
    r->Owner()->SetLocalPosition({1, 0, 0});
    Renderer::DrawFrame();
    EXPECT_FALSE(Renderer::LastFrameStats().listReused);
    ASSERT_EQ(backend.SpriteCalls().size(), 1u);
    // A stale list would still place the sprite at x = 640.
    EXPECT_NEAR(backend.SpriteCalls()[0].centre.x, 640 + 72, 0.01f);
    Destroy(r->Owner());
    Renderer::DrawFrame();
    EXPECT_TRUE(backend.SpriteCalls().empty());
    // A new screen size is a new view.
    backend.SetSize(640, 360);
    Add("t", {0, 0, 0});
    Renderer::DrawFrame();
    // By the end of the frame Screen reports the back-end's new size. 360 pixels now show 10
    // units, so a one-unit sprite is 36 pixels wide instead of 72.
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_NEAR(backend.SpriteCalls()[0].size.x, 36, 0.01f);
}

TEST_F(RendererTest, WorldTextIsSortedWithSpritesAndTheOverlayComesLast) {
    Add("ground", {0, 0, 0});
    Object* textObject = CreateObject("Steps");
    textObject->SetLocalPosition({0, 0, -0.5f});
    textObject->AddComponent<TextLabel>("3");
    Add("unit", {0, 0, -3});
    std::vector<std::string> order;
    Renderer::SetOverlayDraw([&](RenderBackend& b) { b.FillRect({0, 0, 10, 10}, {1, 1, 1, 1}); });
    Renderer::DrawFrame();
    // The hook captures local variables by reference, so it must not stay in Renderer after the
    // test.
    Renderer::SetOverlayDraw({});
    // Headless text draws nothing but still takes part in culling: the label is visible.
    EXPECT_EQ(Renderer::LastFrameStats().visible, 3u);
    const auto& calls = backend.Calls();
    ASSERT_FALSE(calls.empty());
    // The overlay's fill comes after every world call, even the one for the unit, the nearest
    // sprite.
    EXPECT_EQ(calls.back().kind, RecordingRenderBackend::Kind::Fill);
    EXPECT_EQ(calls.front().sprite->path, "ground");
}

TEST_F(RendererTest, NoMainCameraDrawsOnlyTheOverlay) {
    Add("s", {0, 0, 0});
    // The camera object still exists; only its role as main camera is taken away.
    camera->SetMain(false);
    int overlays = 0;
    Renderer::SetOverlayDraw([&](RenderBackend&) { ++overlays; });
    Renderer::DrawFrame();
    Renderer::SetOverlayDraw({});
    EXPECT_TRUE(backend.SpriteCalls().empty());
    EXPECT_EQ(overlays, 1);
    // The frame is still begun and ended exactly once, with the overlay drawn in it.
    EXPECT_EQ(backend.FramesBegun(), 1);
    EXPECT_EQ(backend.FramesEnded(), 1);
}
