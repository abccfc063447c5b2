#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cities/Building.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PointerEvent.h"
#include "engine/Screen.h"
#include "engine/ScriptedInput.h"
#include "map/HexTile.h"
#include "map/MapFixture.h"
#include "map/MapTileFactory.h"
#include "ui/CameraScript.h"

namespace {

using engine::Vector2;

// A map building that answers a release with a left click of its own, as buildings do.
class ClickingBuilding : public Building {
public:
    bool ReceivesPointerEvents() const override { return true; }
    void OnPointerDown(const engine::PointerEvent&) override { ++presses; }
    void OnPointerUp(const engine::PointerEvent&) override {
        ++releases;
        if (clicks) Game::HexClicked(TileIndex, OwnerCity, false);
    }
    bool clicks = true;
    int presses = 0;
    int releases = 0;
};

// An 8 x 8 grass map seen by the main camera with its map controls, and the clicks the
// cells send, read back from the controller's log as "L" and "R".
class CellClickTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        engine::Screen::SetSize(1000, 500);
        BuildUniformMap(8, 8, MapTileFactory::Grass);
        Game::myPlayer = std::make_shared<Player>();
        engine::Object* cameraObject = engine::CreateObject("Main Camera");
        cameraObject->SetPosition({Cell(Target).Position().x, Cell(Target).Position().y, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(5.0f);
        cameraObject->AddComponent<CameraScript>();
        CameraScript::MinX = -1000;
        CameraScript::MinY = -1000;
        CameraScript::MaxX = 1000;
        CameraScript::MaxY = 1000;
    }
    void TearDown() override {
        Game::myPlayer.reset();
        MapFixture::TearDown();
    }

    // A city of the player owning the target cell, with a building of kind B on it.
    template <typename B>
    B* BuildingOnTarget() {
        auto* city = engine::CreateObject("City")->AddComponent<PlayerCity>();
        city->SetPlayer(Game::myPlayer.get());
        Cell(Target).CityOwner = city;
        auto* building = engine::CreateObject("Farm")->AddComponent<B>();
        building->TileIndex = Target;
        building->OwnerCity = city;
        city->mBuildings.push_back(building);
        return building;
    }

    Vector2 ScreenOf(int cell) const {
        const engine::Vector3 at = camera->WorldToScreen(Cell(cell).Position());
        return {at.x, at.y};
    }
    std::string Clicks() const {
        std::string sent;
        for (const engine::LogLine& line : log.Lines()) {
            if (line.text.rfind("HexClicked: tileIndex=", 0) != 0) continue;
            sent += line.text.find("rightButton=True") != std::string::npos ? "R" : "L";
        }
        return sent;
    }

    // A mouse press on the cell held for `hold` frames, then `gap` frames of rest.
    void Tap(engine::ScriptedInput& input, int hold, int gap, int cell = Target) {
        input.Frame().MoveTo(ScreenOf(cell)).Press();
        for (int i = 1; i < hold; ++i) input.Frame();
        input.Frame().Release();
        for (int i = 0; i < gap; ++i) input.Frame();
    }

    static constexpr int Target = 27;  // column 3, row 3
    engine::Camera* camera = nullptr;
    engine::LogCapture log;
};

TEST_F(CellClickTest, PressTimingMakesLeftRightAndDoubleClicks) {
    struct Press {
        int hold;  // frames the button is down (60 a second)
        int gap;   // frames after the release
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        const char* clicks;
    };
    const std::vector<Case> cases = {
        {"a short press", {{3, 30}}, "L"},
        // 19 frames is 0.317 s: the right click comes while the button is still down.
        {"a long press", {{19, 30}}, "R"},
        {"held just under 0.3 s", {{17, 30}}, "L"},
        // Releases 0.25 s apart: the first is a left click, the second a right one.
        // Then a release 1 s later sends nothing, and one 1 s after that a left click.
        {"double click and the clicks after it", {{3, 12}, {3, 57}, {3, 57}, {3, 10}}, "LRL"},
        // Releases 0.35 s apart are two single clicks.
        {"two slow clicks", {{3, 18}, {3, 30}}, "LL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        engine::ScriptedInput input;
        // Time passes before the first press, as in a running game.
        for (int i = 0; i < 40; ++i) input.Frame();
        for (const Press& p : c.presses) Tap(input, p.hold, p.gap);
        input.Play();
        EXPECT_EQ(Clicks(), c.clicks);
        // The next case starts with no double click pending.
        auto* tile = Cell(Target).hexTile.Get();
        tile->mLastClickTime = 0.0f;
        tile->mWasDoubleClick = false;
    }
}

TEST_F(CellClickTest, TheVeryFirstTapOfARunIsALeftClick) {
    engine::ScriptedInput input;
    Tap(input, 3, 5);
    input.Play();
    EXPECT_EQ(Clicks(), "L");
}

TEST_F(CellClickTest, ACameraDragNeverBecomesAClickOnTheCellItStartedOn) {
    struct Case {
        const char* name;
        bool touch;
        int holdFrames;
    };
    // Held far longer than a long press: the drag owns the press, whatever the pointer.
    const std::vector<Case> cases = {{"mouse pan", false, 60}, {"touch pan", true, 60}, {"short mouse pan", false, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const Vector2 start = ScreenOf(Target);
        engine::ScriptedInput input;
        for (int i = 0; i < 40; ++i) input.Frame();
        if (c.touch)
            input.Frame().TouchDown(1, start);
        else
            input.Frame().MoveTo(start).Press();
        for (int i = 1; i <= 10; ++i) {
            const Vector2 at{start.x + 12.0f * static_cast<float>(i), start.y};
            if (c.touch)
                input.Frame().TouchMove(1, at);
            else
                input.Frame().MoveTo(at);
        }
        for (int i = 0; i < c.holdFrames; ++i) input.Frame();
        if (c.touch)
            input.Frame().TouchUp(1, {start.x + 120.0f, start.y});
        else
            input.Frame().Release();
        input.Play();
        EXPECT_EQ(Clicks(), "");
        EXPECT_FALSE(Cell(Target).hexTile.Get()->mIsDown);
    }
}

TEST_F(CellClickTest, APinchOnACellIsNoClick) {
    const Vector2 at = ScreenOf(Target);
    engine::ScriptedInput input;
    for (int i = 0; i < 40; ++i) input.Frame();
    input.Frame().TouchDown(1, at);
    input.Frame().TouchMove(1, at).TouchDown(2, {at.x + 100.0f, at.y});
    for (int i = 0; i < 40; ++i)
        input.Frame().TouchMove(1, {at.x - static_cast<float>(i), at.y}).TouchMove(2, {at.x + 100.0f + i, at.y});
    input.Frame().TouchUp(1, at).TouchUp(2, at);
    input.Play();
    EXPECT_EQ(Clicks(), "");
}

TEST_F(CellClickTest, APressThatStartsDuringADragIsIgnored) {
    CameraScript::isDragging = true;
    HexTile* tile = Cell(Target).hexTile.Get();
    engine::PointerEvent e;
    e.currentHit = Cell(Target).hexGameObject.Get();
    tile->OnPointerDown(e);
    EXPECT_FALSE(tile->mIsDown);
    CameraScript::isDragging = false;
    tile->OnPointerUp(e);
    EXPECT_EQ(Clicks(), "");
}

TEST_F(CellClickTest, AReleaseAfterALongTouchDragSendsNothing) {
    // The camera travelled far, which holds the long press back; the release comes at 0.7 s.
    // The flags stand as a touch drag leaves them (the camera's own step is off here).
    camera->Owner()->GetComponent<CameraScript>()->SetEnabled(false);
    HexTile* tile = Cell(Target).hexTile.Get();
    engine::PointerEvent e;
    e.currentHit = Cell(Target).hexGameObject.Get();
    tile->OnPointerDown(e);
    CameraScript::isDragging = true;
    CameraScript::wasDraggingLong = true;
    for (int i = 0; i < 42; ++i) engine::App::Step(1.0f / 60.0f);
    EXPECT_EQ(Clicks(), "");
    EXPECT_TRUE(tile->mIsDown);
    tile->OnPointerUp(e);
    EXPECT_EQ(Clicks(), "");
}

TEST_F(CellClickTest, HoverFollowsThePointerOverTheCells) {
    engine::ScriptedInput input;
    input.Frame().MoveTo(ScreenOf(Target));
    input.Frame().MoveTo(ScreenOf(Target + 1));
    input.Play();
    // Leaving the first cell cleared the hover before the second was entered.
    EXPECT_EQ(Game::myPlayer->MouseOverTileIndex, Target + 1);
    EXPECT_EQ(Game::myPlayer->LastMouseOverTileIndex, -1);
    // Off the map: nothing hovered, the last cell kept.
    input.Frame().MoveTo({-500, -500});
    input.Play();
    EXPECT_EQ(Game::myPlayer->MouseOverTileIndex, -1);
    EXPECT_EQ(Game::myPlayer->LastMouseOverTileIndex, Target + 1);
}

TEST_F(CellClickTest, OneTapOnACellWithABuildingIsOneLeftClick) {
    auto* building = BuildingOnTarget<ClickingBuilding>();
    PlayerCity* city = building->OwnerCity;

    struct Case {
        bool buildingClicks;
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.buildingClicks);
        log.Clear();
        building->clicks = c.buildingClicks;
        building->presses = 0;
        building->releases = 0;
        engine::ScriptedInput input;
        for (int i = 0; i < 40; ++i) input.Frame();
        Tap(input, 3, 30);
        input.Play();
        EXPECT_EQ(Clicks(), "L");
        // The press and the release reach the building as well.
        EXPECT_EQ(building->presses, 1);
        EXPECT_EQ(building->releases, 1);
    }
    city->mBuildings.clear();
}

TEST_F(CellClickTest, OneTapOnACellWithAMapBuildingOfTheCityIsOneLeftClick) {
    auto* building = BuildingOnTarget<Building>();
    PlayerCity* city = building->OwnerCity;

    engine::ScriptedInput input;
    for (int i = 0; i < 40; ++i) input.Frame();
    Tap(input, 3, 30);
    input.Play();
    EXPECT_EQ(Clicks(), "L");
    city->mBuildings.clear();
}

// A double click on a building cell away from the building's own picture is a left then a
// right click, as on any cell; single taps on it stay one left click each.
TEST_F(CellClickTest, ADoubleClickOnACellWithABuildingIsALeftThenARightClick) {
    auto* building = BuildingOnTarget<ClickingBuilding>();
    PlayerCity* city = building->OwnerCity;
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> taps;  // frames held, frames after
        const char* clicks;
    };
    const std::vector<Case> cases = {
        {"double click", {{3, 12}, {3, 60}}, "LR"},
        {"two slow taps", {{3, 24}, {3, 60}}, "LL"},
        {"double click, then a tap a second later", {{3, 12}, {3, 60}, {3, 60}}, "LRL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        engine::ScriptedInput input;
        for (int i = 0; i < 40; ++i) input.Frame();
        for (const auto& [hold, gap] : c.taps) Tap(input, hold, gap);
        input.Play();
        EXPECT_EQ(Clicks(), c.clicks);
        auto* tile = Cell(Target).hexTile.Get();
        tile->mLastClickTime = 0.0f;
        tile->mWasDoubleClick = false;
    }
    city->mBuildings.clear();
}

TEST_F(CellClickTest, APanFromACellWithABuildingIsNoClickOfEither) {
    auto* building = BuildingOnTarget<Building>();
    PlayerCity* city = building->OwnerCity;

    // Held 0.85 s while the map moves: longer than the building's own long press.
    engine::ScriptedInput input;
    for (int i = 0; i < 40; ++i) input.Frame();
    input.Frame().MoveTo(ScreenOf(Target)).Press();
    for (int i = 1; i <= 50; ++i)
        input.Frame().MoveTo({ScreenOf(Target).x + 3.0f * static_cast<float>(i), ScreenOf(Target).y});
    input.Frame().Release();
    input.Play();
    EXPECT_EQ(Clicks(), "");
    city->mBuildings.clear();
}

TEST_F(CellClickTest, AMarkerShowsOnTheSelectedCellOnly) {
    engine::ScriptedInput input;
    for (int i = 0; i < 40; ++i) input.Frame();
    Tap(input, 3, 30);
    Tap(input, 3, 30, Target + 2);
    input.Play();
    EXPECT_EQ(Game::lastSelected, Target + 2);
    EXPECT_FALSE(Cell(Target).SelectSmall.Get()->ActiveSelf());
    EXPECT_TRUE(Cell(Target + 2).SelectSmall.Get()->ActiveSelf());
}

}  // namespace
