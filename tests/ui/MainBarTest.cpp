/*
 * Checks that the main bar shows the player's stock. The tests set resources and technology
 * progress on Game::myPlayer, have the bar refreshed, and read the labels back from the scene. A
 * new stock value is not expected on the bar by itself: a label update, a turn change or a newly
 * developed technology has to come first. The format of the gold figure is tested apart, without a
 * scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelsFixture.h"
#include "cities/PlayerCity.h"
#include "engine/Format.h"
#include "engine/Object.h"
#include "ui/MainBar.h"

namespace {

class MainBarTest : public PanelsFixture {
protected:
    static std::string Figure(const char* name) {
        return TextOf(engine::Find((std::string("Canvas/MainBar/") + name).c_str()));
    }
    // Answers false both for a hidden figure and for one that can't be found, so a false result
    // alone doesn't tell the two apart.
    static bool Shown(const char* name) {
        engine::Object* o = engine::Find("MainBar");
        engine::Object* figure = o ? o->FindChild(name) : nullptr;
        return figure && figure->ActiveSelf();
    }
};

TEST(MainBarGoldTest, StockWithTwoDecimalsThenTheChangeAlwaysSigned) {
    struct Case {
        float gold, change;
        std::string text;
    };
    // The sign comes from the change before rounding: 0.004 gives "+0.00", while exactly 0 gets
    // the minus. Halves round away from zero, so -7.125 becomes "-7.13". A stock that rounds to
    // zero loses its minus, so -0.004 reads "0.00".
    const std::vector<Case> cases{
        {120.5f, 3.25f, "120.50 (+3.25)"},   {120.5f, -2.0f, "120.50 (-2.00)"},
        {120.5f, 0.0f, "120.50 (-0.00)"},  // no change reads as a loss sign
        {-12.5f, -7.125f, "-12.50 (-7.13)"}, {-0.004f, 0.004f, "0.00 (+0.00)"},
        {0.0f, 1000.0f, "0.00 (+1000.00)"},
    };
    for (const auto& c : cases) EXPECT_EQ(MainBar::GoldText(c.gold, c.change), c.text) << c.gold << " " << c.change;
}

TEST_F(MainBarTest, FiguresFollowThePlayersStock) {
    // A city of 150 people with no buildings: some gold a turn from its people, no tech.
    engine::Object* cityObject = engine::CreateObject("TestCity");
    cityObject->AddComponent<PlayerCity>()->Population = 150;
    Game::myPlayer->mCitys.emplace_back(cityObject);

    struct Case {
        const char* name;
        float materials, gold, alloys, culture;
        bool alloysKnown;
        std::string materialsText, goldStockText, alloysText, cultureText;
    };
    // Alloys go from unknown to known and back to unknown, so the figure has to be hidden again
    // after it was shown.
    const std::vector<Case> cases{
        {"start", 0.0f, 0.0f, 0.0f, 0.0f, false, "0.00", "0.00", "", "0"},
        {"halves", 512.5f, 120.5f, 7.25f, 12.5f, true, "512.50", "120.50", "7.25", "12.5"},
        {"debt", 3.0f, -40.75f, 0.0f, 12.0f, true, "3.00", "-40.75", "0.00", "12"},
        {"alloys not known", 1.0f, 2.0f, 99.0f, 1.0f, false, "1.00", "2.00", "", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player& player = *Game::myPlayer;
        player.SetResource(CommonAssets::BuildingMaterials, c.materials);
        player.SetResource(CommonAssets::Gold, c.gold);
        player.SetResource(CommonAssets::Alloys, c.alloys);
        player.SetResource(CommonAssets::CulturePoints, c.culture);
        // A progress of 600 makes alloys count as developed; 0 takes the knowledge away again.
        Record(Technology::Alloys).progressState = c.alloysKnown ? 600.0f : 0.0f;
        MainBar::UpdateLabels();

        EXPECT_EQ(Figure("PopulationInfo"), "150");
        EXPECT_EQ(Figure("BuildingMats"), c.materialsText);
        // The change is asked of the player instead of being written out, so the test doesn't
        // depend on how much gold 150 people bring. It must be above zero because the expected
        // text below has a fixed plus sign.
        const float change = player.GetExpectedResource(CommonAssets::Gold);
        ASSERT_GT(change, 0.0f);
        EXPECT_EQ(Figure("Gold"), c.goldStockText + " (+" + engine::Format::Fixed(change, 2) + ")");
        EXPECT_EQ(Figure("TechPoints"), "0");
        // Culture shows only the decimals it needs, "12.5" or "12", where the stocks of materials,
        // gold and alloys have two.
        EXPECT_EQ(Figure("CulturePoints"), c.cultureText);
        // A hidden figure is still known to the bar and shown again once alloys are known.
        EXPECT_EQ(Shown("Alloys"), c.alloysKnown);
        if (c.alloysKnown) {
            EXPECT_EQ(Figure("Alloys"), c.alloysText);
        }
    }
}

TEST_F(MainBarTest, TheTurnChangeAndADevelopedAlloysRefreshTheBar) {
    Game::myPlayer->SetResource(CommonAssets::Gold, 33.0f);
    MainBar::NextTourUpdate();
    // This player has no city, so the change is zero and takes the minus sign.
    EXPECT_EQ(Figure("Gold"), "33.00 (-0.00)");
    EXPECT_FALSE(Shown("Alloys"));

    Game::myPlayer->SetResource(CommonAssets::Alloys, 4.0f);
    // No call to the bar follows: developing the technology must itself show the alloys figure and
    // fill it in.
    TechManager::InvestInTechnology(Technology::Alloys, 600.0f);
    EXPECT_TRUE(Shown("Alloys"));
    EXPECT_EQ(Figure("Alloys"), "4.00");
}

TEST_F(MainBarTest, WithoutAPlayerOrABarNothingIsWritten) {
    Game::myPlayer.reset();
    MainBar::UpdateLabels();
    // "0" is the text the scene came with. A refresh would have written two decimals and a change
    // in brackets.
    EXPECT_EQ(Figure("Gold"), "0");

    // Another scene without the bar: the references read empty and every step is skipped.
    Game::myPlayer = std::make_shared<Player>();
    engine::Destroy(engine::Find("Canvas"));
    MainBar::UpdateLabels();
    MainBar::UpdateTechLable();
    // The static reference must read as empty once its label is destroyed with the canvas.
    EXPECT_FALSE(MainBar::Gold);
}

}  // namespace
