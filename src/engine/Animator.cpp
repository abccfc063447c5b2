/*
 * Picks a clip from boolean parameters, steps through its frames on the owner's SpriteRenderer and
 * passes frame events to receivers on the same object. The frame hook hands the elapsed time to
 * Advance, which either enters a newly wanted clip or moves the clock of the current one. Clips
 * are found by name at each use, so replacing one by name takes effect without further wiring.
 */
#include "engine/Animator.h"

#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace engine {

void Animator::AddClip(Clip clip) {
    for (Clip& existing : clips)
        if (existing.name == clip.name) {
            existing = std::move(clip);
            return;
        }
    clips.push_back(std::move(clip));
}

void Animator::SetDefaultClip(std::string name) { defaultClip = std::move(name); }

void Animator::AddRule(std::string parameter, std::string clip) {
    // emplace leaves an existing entry alone, so a value set before the rule was added is kept.
    parameters.emplace(parameter, false);
    rules.emplace_back(std::move(parameter), std::move(clip));
}

void Animator::SetBool(const std::string& parameter, bool value) { parameters[parameter] = value; }

bool Animator::GetBool(const std::string& parameter) const {
    auto it = parameters.find(parameter);
    return it != parameters.end() && it->second;
}

bool Animator::HasParameter(const std::string& parameter) const { return parameters.count(parameter) > 0; }

const Animator::Clip* Animator::FindClip(const std::string& name) const {
    for (const Clip& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

const std::string& Animator::WantedClip() const {
    // A true rule whose clip does not exist is passed over, letting a later rule or the default
    // win.
    for (const auto& [parameter, clip] : rules)
        if (GetBool(parameter) && FindClip(clip)) return clip;
    return defaultClip;
}

void Animator::Enter(const std::string& name) {
    current = name;
    frame = 0;
    clock = 0.0f;
    ShowFrame(true);
}

void Animator::ShowFrame(bool fireEvents) {
    const Clip* clip = FindClip(current);
    if (!clip || clip->frames.empty()) return;
    if (SpriteRenderer* renderer = Owner() ? Owner()->GetComponent<SpriteRenderer>() : nullptr) {
        const auto& sprite = clip->frames[static_cast<size_t>(frame)];
        if (renderer->GetSprite() != sprite) renderer->SetSprite(sprite);
    }
    if (!fireEvents) return;
    // Copied: a receiver may change the parameters, and the next Advance switches clips.
    const std::vector<Event> events = clip->events;
    for (const Event& e : events)
        if (e.frame == frame) Fire(e.name);
}

void Animator::Fire(std::string_view name) {
    if (!Owner()) return;
    for (AnimationEventReceiver* receiver : Owner()->GetComponents<AnimationEventReceiver>())
        receiver->OnAnimationEvent(name);
}

void Animator::Advance(float dt) {
    const std::string& wanted = WantedClip();
    if (wanted != current) {
        Enter(wanted);
        return;
    }
    const Clip* clip = FindClip(current);
    if (!clip || clip->frames.empty() || clip->frameTime <= 0.0f) return;
    clock += dt * speed;
    const int count = static_cast<int>(clip->frames.size());
    // Time left over carries on to the next call. With 0.15 seconds a frame, a step of 0.4 from
    // zero shows two frames and keeps 0.1, so a slow frame does not skip events.
    while (clock >= clip->frameTime) {
        clock -= clip->frameTime;
        if (frame + 1 < count) {
            ++frame;
        } else if (clip->loop) {
            frame = 0;
        } else {
            // A clip that does not loop holds its last frame. Leaving before ShowFrame keeps that
            // frame's events from firing again.
            clock = 0.0f;
            break;
        }
        ShowFrame(true);
        // An event may have asked for another clip; it starts at the next advance.
        if (WantedClip() != current) break;
    }
}

void Animator::OnCreated() {
    // Shows a sprite at once but fires no events. As current is now set, the first Advance does
    // not enter the same clip again.
    if (current.empty()) {
        current = WantedClip();
        frame = 0;
        clock = 0.0f;
        ShowFrame(false);
    }
}

void Animator::OnFrame() { Advance(Time::DeltaTime()); }

}  // namespace engine
