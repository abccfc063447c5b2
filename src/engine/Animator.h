#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {

class SpriteRenderer;

// Told of the named events a clip reaches. Components on the animator's object that
// derive from this receive every event of that animator.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view name) = 0;
};

// Plays sprite-frame clips on the SpriteRenderer of its object. Which clip plays is
// chosen by boolean parameters: the first rule whose parameter is true wins, else the
// default clip. A clip may name events on its frames; they fire when that frame is
// reached. Advances only while its object is active (the frame hook).
class Animator : public Component {
public:
    struct Event {
        int frame = 0;
        std::string name;
    };
    struct Clip {
        std::string name;
        std::vector<std::shared_ptr<Sprite>> frames;
        float frameTime = 0.15f;  // seconds a frame
        bool loop = true;
        std::vector<Event> events;
    };

    void AddClip(Clip clip);
    // The clip played while no rule applies.
    void SetDefaultClip(std::string name);
    // While parameter is true, clip plays (rules are tried in the order added).
    void AddRule(std::string parameter, std::string clip);

    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;
    bool HasParameter(const std::string& parameter) const;

    // Playback rate (1 normal); figures of one group differ a little so they do not
    // move in step.
    void SetSpeed(float value) { speed = value; }
    float Speed() const { return speed; }

    const std::string& CurrentClip() const { return current; }
    int CurrentFrame() const { return frame; }
    // Moves the clock on; switches clip when the parameters ask for another.
    void Advance(float dt);

    void OnCreated() override;
    void OnFrame() override;

private:
    const Clip* FindClip(const std::string& name) const;
    const std::string& WantedClip() const;
    void Enter(const std::string& name);
    void ShowFrame(bool fireEvents);
    void Fire(std::string_view name);

    std::vector<Clip> clips;
    std::string defaultClip;
    std::vector<std::pair<std::string, std::string>> rules;
    std::map<std::string, bool> parameters;
    std::string current;
    int frame = 0;
    float clock = 0.0f;
    float speed = 1.0f;
};

}  // namespace engine
