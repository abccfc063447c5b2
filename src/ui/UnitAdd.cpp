/*
 * Turns a wanted number of men of one unit type into a paid production order. Init ties the row to
 * its building and type and has to come first, because the other methods work from both.
 * SetUnitWantedSize keeps unitCount and the price texts in step with the typed number;
 * OnClickAddUnit then limits that count by the city's free men, pays, and hands the order to the
 * building.
 */
#include "ui/UnitAdd.h"

#include <algorithm>
#include <charconv>

#include "cities/CityBuildingBase.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Format.h"
#include "engine/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "ui/CityMenu.h"
#include "ui/MainBar.h"
#include "ui/NotificationText.h"
#include "units/CreatedUnit.h"
#include "units/UnitBase.h"

namespace {

// Whole decimal numbers only; anything else (words, fractions, numbers too big for an
// int) reads as none.
bool ParseWholeNumber(const std::string& text, int& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Parsing stops at the first character that does not fit, so "12a" leaves end short of last
    // and is refused. "-3" passes here; the caller's range check turns it away.
    return error == std::errc() && end == last && first != last;
}

}  // namespace

UnitAdd::UnitAdd() : unitCount(UnitBase::DEFAULT_UNIT_SIZE) {}

void UnitAdd::Init(CityBuildingBase* iparentBuilding, engine::ui::Label* iLabel, UnitID id,
                   engine::ui::InputField* iUnitCountLabel) {
    parentBuilding = iparentBuilding;
    Label.Reset(iLabel);
    unitID = id;
    UnitCountLabel.Reset(iUnitCountLabel);
    // The row starts at the largest size, replacing the constructor's general default.
    unitCount = CreatedUnit::UnitMaxSize(id);
    if (iUnitCountLabel) iUnitCountLabel->SetTextWithoutNotify(std::to_string(unitCount));
}

void UnitAdd::SetUnitWantedSize(const std::string& newValue) {
    const int maxSize = CreatedUnit::UnitMaxSize(unitID);
    int value = 0;
    // With a maximum of 25, "10" gives 10, while "0", "abc", "25" and "40" all give 25.
    if (ParseWholeNumber(newValue, value) && value > 0 && value < maxSize) {
        unitCount = value;
    } else {
        unitCount = maxSize;
        if (engine::ui::InputField* field = UnitCountLabel.Get())
            field->SetTextWithoutNotify(std::to_string(maxSize));
    }
    if (engine::ui::Label* label = Label.Get())
        label->SetText(engine::Format::Fixed(CreatedUnit::GetGoldBuildPrice(unitID) * static_cast<float>(unitCount), 2));
    // Types without an alloy price leave the costAll text untouched.
    const float alloys = CreatedUnit::GetAlloysPrice(unitID);
    if (alloys >= 0.001f)
        if (engine::Object* total = Owner()->FindChild("Canvas/Canvas/costAll"))
            if (auto* text = total->GetComponent<engine::ui::Label>())
                text->SetText(engine::Format::Fixed(alloys * static_cast<float>(unitCount), 2));
}

void UnitAdd::OnClickAddUnit() {
    if (!parentBuilding) return;
    PlayerCity* city = parentBuilding->OwnerCity;
    Player* player = Game::myPlayer.get();
    if (!city || !player) return;
    const int maxSize = CreatedUnit::UnitMaxSize(unitID);
    if (unitCount > maxSize) unitCount = maxSize;
    // Men already held by the city's earlier orders cannot be ordered a second time.
    const int unreserved = city->Population - city->GetBlockedWorkers();
    if (unreserved <= 0 || unitCount <= 0) {
        NotificationText::InformUser(NotificationType::NOT_ENOUGHT_PEOPLES, UnitID::INVALID);
        return;
    }
    // A short city gets a smaller order: 30 wanted with 15 free orders and pays for 15.
    const int men = std::min(unitCount, unreserved);

    CreatedUnit order;
    order.unitID = unitID;
    order.unitName = UnitBase::GetUnitName(unitID);
    order.unitCount = men;
    order.isComplete = false;
    order.percentComplete = 0.0f;
    order.productivityGain = 35.0f;
    // This default has to precede InitByUnitType, which overwrites it only for some types.
    order.MaxActionPoints = 5;
    order.InitByUnitType(unitID);
    order.spawnPosition = city->Owner()->Position();
    order.HexId = city->HexId;

    if (!player->TryBuyUnit(men, unitID)) return;
    // Payment comes first, so a refused order must be refunded. At zero percent complete the
    // refund is the whole price.
    if (!parentBuilding->AddUnitToProduction(order)) {
        order.TryRefound();
        // The bar showed the price taken; it is back.
        MainBar::UpdateLabels();
    }
    CityMenu::UpdatCurrentData(true);
}
