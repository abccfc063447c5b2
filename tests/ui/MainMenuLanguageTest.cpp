#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "ui/LanguageChange.h"

namespace {

// The main menu changes its language while it is on show: every caption at once, the
// hidden panels' too, and a later visit agrees with what the drop-down says.
class MainMenuLanguageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetQuiet(true);
        ASSERT_TRUE(engine::SceneManager::LoadNow("MainMenu"));
        engine::App::Step(1.0f / 60.0f);
    }

    static engine::ui::Dropdown* DropdownAt(const std::string& path) {
        for (engine::Object* o : engine::FindAllNamed(path.substr(path.rfind('/') + 1)))
            if (auto* d = o->GetComponent<engine::ui::Dropdown>()) return d;
        return nullptr;
    }
    // The text of the label at path below the named object, shown or hidden.
    static std::string TextOf(const std::string& root, const std::string& path) {
        for (engine::Object* o : engine::FindAllNamed(root))
            if (engine::Object* child = o->FindChild(path))
                if (auto* label = child->GetComponentInChildren<engine::ui::Label>(true)) return label->Text();
        return "<missing>";
    }
};

struct Shown {
    const char* root;
    const char* path;
    std::string english;
    std::string polish;
};

TEST_F(MainMenuLanguageTest, ChoosingALanguageChangesEveryTextAtOnce) {
    const std::vector<Shown> texts{
        {"Panel", "NewGame", "New game", "Nowa gra"},
        {"Panel", "LanguageCaption", "Language", "Język"},
        {"PanelEmpty", "Title", "Welcome, leader", "Witaj, przywódco"},
        {"NewGamePanel", "Begin", "Begin", "Zacznij"},  // a hidden panel
    };
    engine::ui::Dropdown* language = DropdownAt("Panel/Language");
    ASSERT_NE(language, nullptr);
    ASSERT_EQ(language->Value(), 0);
    for (int choice : {1, 0, 1}) {
        SCOPED_TRACE(choice);
        language->SetValue(choice);  // as a pick from its list does
        for (const Shown& t : texts) EXPECT_EQ(TextOf(t.root, t.path), choice == 1 ? t.polish : t.english) << t.path;
        engine::ui::Dropdown* size = DropdownAt("mapSize/MapSizeDropdown");
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->Options().front(), choice == 1 ? "Mała (30 x 30)" : "Small (30 x 30)");
        EXPECT_EQ(DropdownAt("Dificulty/DifficultyDropdown")->Options().back(), choice == 1 ? "Trudny" : "Hard");
    }

    // A later visit shows the chosen language, and its drop-down says so.
    ASSERT_TRUE(engine::SceneManager::LoadNow("MainMenu"));
    engine::App::Step(1.0f / 60.0f);
    EXPECT_EQ(DropdownAt("Panel/Language")->Value(), 1);
    EXPECT_EQ(LanguageChange::GetCurrentLanguage(), 1);
    for (const Shown& t : texts) EXPECT_EQ(TextOf(t.root, t.path), t.polish) << t.path;
    DropdownAt("Panel/Language")->SetValue(0);
    for (const Shown& t : texts) EXPECT_EQ(TextOf(t.root, t.path), t.english) << t.path;
}

}  // namespace
