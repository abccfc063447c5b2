/*
 * Checks when widgets call their onValueChanged listeners, how often and in what order. Each test
 * builds widgets on a canvas, attaches listeners that count or record, then drives the setters and
 * looks at the result at once, since listeners run inside the setter and no frame is stepped.
 * Besides plain changes, the tests cover handlers that set values again from within their own
 * call, and values clamped to a range.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiTestFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace engine::ui;

class WidgetNotifyTest : public UiTest {};

// Every valued widget: setting a new value notifies once with it; setting the same value
// again, or setting without notification, does not.
TEST_F(WidgetNotifyTest, NotifyOnlyOnRealChangeAndSetWithoutNotify) {
    struct Widget {
        const char* what;
        std::function<void(Object*, int&)> make;  // builds it and counts notifications
        std::function<void()> setNew, setSame, setQuietly;
        std::function<bool()> quietValueTaken;
    };
    // These are still null when the table is built, so the lambdas capture them by reference; make
    // must run first in each row to fill in the pointer that the others use.
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    Dropdown* dropdown = nullptr;
    InputField* field = nullptr;
    const Widget widgets[] = {
        {"toggle",
         [&](Object* c, int& n) {
             toggle = Style::MakeToggle(c, "T", "t", false);
             toggle->onValueChanged.AddListener([&n](bool) { ++n; });
         },
         [&] { toggle->SetIsOn(true); }, [&] { toggle->SetIsOn(true); }, [&] { toggle->SetIsOnWithoutNotify(false); },
         [&] { return !toggle->IsOn(); }},
        {"slider",
         [&](Object* c, int& n) {
             slider = Style::MakeSlider(c, "S", 0, 10, 2);
             slider->onValueChanged.AddListener([&n](float) { ++n; });
         },
         [&] { slider->SetValue(7); }, [&] { slider->SetValue(7); }, [&] { slider->SetValueWithoutNotify(3); },
         [&] { return slider->Value() == 3; }},
        {"slider clamped to the same value",
         [&](Object* c, int& n) {
             // The range is 0 to 10, so 25 is clamped to the 10 already held and counts as no
             // change: the comparison has to come after the clamping. The quiet -4 lands on 0.
             slider = Style::MakeSlider(c, "S", 0, 10, 2);
             slider->onValueChanged.AddListener([&n](float) { ++n; });
         },
         [&] { slider->SetValue(10); }, [&] { slider->SetValue(25); }, [&] { slider->SetValueWithoutNotify(-4); },
         [&] { return slider->Value() == 0; }},
        {"drop-down",
         [&](Object* c, int& n) {
             dropdown = Style::MakeDropdown(c, "D", {"Easy", "Medium", "Hard"}, 0);
             dropdown->onValueChanged.AddListener([&n](int) { ++n; });
         },
         [&] { dropdown->SetValue(2); }, [&] { dropdown->SetValue(2); }, [&] { dropdown->SetValueWithoutNotify(1); },
         [&] { return dropdown->Value() == 1; }},
        {"input field",
         [&](Object* c, int& n) {
             field = Style::MakeInputField(c, "F");
             field->onValueChanged.AddListener([&n](const std::string&) { ++n; });
         },
         [&] { field->SetText("Tarnhollow"); }, [&] { field->SetText("Tarnhollow"); },
         [&] { field->SetTextWithoutNotify("Gródek"); }, [&] { return field->Text() == "Gródek"; }},
    };
    for (const Widget& w : widgets) {
        App::ResetForTests();
        int notified = 0;
        w.make(MakeCanvas(), notified);
        w.setNew();
        // The count is never reset within a row, so it must stay at 1 through the next two steps.
        EXPECT_EQ(notified, 1) << w.what << ": a real change";
        w.setSame();
        EXPECT_EQ(notified, 1) << w.what << ": the same value again";
        w.setQuietly();
        EXPECT_EQ(notified, 1) << w.what << ": set without notification";
        EXPECT_TRUE(w.quietValueTaken()) << w.what;
    }
}

// Two switches that always show opposite states, each switching the other from inside its
// own change handler (the cut-tree mode switch).
TEST_F(WidgetNotifyTest, ReentrantHandlersSwitchEachOther) {
    Object* canvas = MakeCanvas();
    Toggle* slow = Style::MakeToggle(canvas, "Slow", "Slow", true);
    Toggle* fast = Style::MakeToggle(canvas, "Fast", "Fast", false);
    std::vector<std::string> calls;
    bool slowMode = true;
    // The bool is the fixed argument given to AddCall below, telling which toggle called; it is
    // not the new state, which the handler reads from the toggle itself.
    auto modeChanged = [&](bool isSlowToggle) {
        Toggle* self = isSlowToggle ? slow : fast;
        Toggle* other = isSlowToggle ? fast : slow;
        calls.push_back(std::string(isSlowToggle ? "slow" : "fast") + (self->IsOn() ? " on" : " off"));
        // Slow mode holds when slow is on or fast is off: for fast switched on, false == true
        // gives false.
        slowMode = isSlowToggle == self->IsOn();
        // This runs the other toggle's handler before returning, and that one sets this toggle to
        // the state it already has, which notifies nobody and ends the chain. It works because the
        // new state is stored before the listeners are called.
        other->SetIsOn(!self->IsOn());
    };
    slow->onValueChanged.AddCall(modeChanged, true);
    fast->onValueChanged.AddCall(modeChanged, false);

    struct Step {
        const char* what;
        std::function<void()> act;
        bool slowOn, fastOn, slowMode;
        std::vector<std::string> calls;
    };
    // The steps share the toggles, so their order matters: each starts from the state the one
    // before left. Slow is already off when the last step sets it off, hence no calls.
    const Step steps[] = {
        {"fast switched on", [&] { fast->SetIsOn(true); }, false, true, false, {"fast on", "slow off"}},
        {"fast switched off", [&] { fast->SetIsOn(false); }, true, false, true, {"fast off", "slow on"}},
        {"slow switched off", [&] { slow->SetIsOn(false); }, false, true, false, {"slow off", "fast on"}},
        {"slow set to its own state", [&] { slow->SetIsOn(false); }, false, true, false, {}},
    };
    for (const Step& s : steps) {
        calls.clear();
        s.act();
        EXPECT_EQ(slow->IsOn(), s.slowOn) << s.what;
        EXPECT_EQ(fast->IsOn(), s.fastOn) << s.what;
        EXPECT_EQ(slowMode, s.slowMode) << s.what;
        EXPECT_EQ(calls, s.calls) << s.what;
    }
}

// A handler that rewrites the field it is handling (the men count clamped to the most
// allowed) sees the rewritten text once more and then stops.
TEST_F(WidgetNotifyTest, HandlerRewritingItsOwnFieldSettles) {
    InputField* field = Style::MakeInputField(MakeCanvas(), "UnitsCount");
    std::vector<std::string> seen;
    field->onValueChanged.AddListener([&](const std::string& text) {
        // Recorded before the rewrite, because SetText calls this handler again from inside;
        // recorded after it, "30" would come ahead of "55".
        seen.push_back(text);
        // Empty text counts as 0 since std::stoi throws when it finds no digits.
        int men = text.empty() ? 0 : std::stoi(text);
        if (men > 30) field->SetText("30");
    });
    field->SetText("55");
    EXPECT_EQ(field->Text(), "30");
    EXPECT_EQ(seen, (std::vector<std::string>{"55", "30"}));
}

TEST_F(WidgetNotifyTest, HandlerThatNeverSettlesIsCutOffWithAnError) {
    Toggle* toggle = Style::MakeToggle(MakeCanvas(), "T", "t");
    int calls = 0;
    toggle->onValueChanged.AddListener([&](bool on) {
        ++calls;
        // Each call asks for the opposite state, a real change every time, so the calls nest until
        // the event stops them at MaxDepth. The whole chain logs a single error, not one for each
        // level.
        toggle->SetIsOn(!on);
    });
    LogCapture log;
    toggle->SetIsOn(true);
    EXPECT_EQ(calls, UiEvent<bool>::MaxDepth);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(WidgetNotifyTest, DropdownValueIsClampedToTheOptions) {
    struct Case {
        std::vector<std::string> options;
        int start;
        int set;
        int expected;
        bool notified;
    };
    // Whether a listener is called depends on the clamped value, not the requested one: from 2,
    // setting -1 gives 0 and notifies, while 9 is clamped back to 2 and does not. With no options
    // the value stays 0.
    const Case cases[] = {
        {{"Small", "Medium", "Large"}, 0, 2, 2, true},   {{"Small", "Medium", "Large"}, 0, 5, 2, true},
        {{"Small", "Medium", "Large"}, 2, -1, 0, true},  {{"Small", "Medium", "Large"}, 2, 9, 2, false},
        {{"English", "Polski"}, 1, 1, 1, false},        {{}, 0, 3, 0, false},
    };
    for (const Case& c : cases) {
        App::ResetForTests();
        Dropdown* d = Style::MakeDropdown(MakeCanvas(), "D", c.options, c.start);
        int notified = 0;
        d->onValueChanged.AddListener([&](int) { ++notified; });
        d->SetValue(c.set);
        EXPECT_EQ(d->Value(), c.expected) << c.set;
        EXPECT_EQ(notified, c.notified ? 1 : 0) << c.set;
    }
    // Fewer options pull the value back in without a notification.
    App::ResetForTests();
    Dropdown* d = Style::MakeDropdown(MakeCanvas(), "D", {"a", "b", "c"}, 2);
    int notified = 0;
    d->onValueChanged.AddListener([&](int) { ++notified; });
    // The value 2 no longer has an option, so it falls to the last index left, 0.
    d->SetOptions({"a"});
    EXPECT_EQ(d->Value(), 0);
    EXPECT_EQ(notified, 0);
}
