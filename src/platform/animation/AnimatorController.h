// An animation controller asset: parameters, states with their clips, and the transitions between them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace fry {

enum class AnimatorParameterType { Float, Bool, Trigger };
const char* ToString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    bool defaultBool = false;  // Bool parameters only; a trigger always starts unset
};

// Greater and Less compare a Float with the threshold; If and IfNot test a Bool, or whether a Trigger is set.
enum class ConditionMode { Greater, Less, If, IfNot };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    int to = 0;  // index into the controller's states
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.f;  // normalised time of the state being left
    // Seconds of blend the author asked for; the switch happens at once (the game's looks need no blend).
    float duration = 0.f;
    // Transitions from any state skip the state they lead to unless this is set.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1: a state without motion that lasts one second
    float speed = 1.f;
    std::vector<AnimatorTransition> transitions;  // checked in the authored order
};

class AnimatorController {
public:
    // The word a transition's "from" uses for transitions that leave whichever state is playing.
    static constexpr const char* kAnyState = "Any";

    std::string path;  // the asset path the controller was loaded from, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;               // at least one
    std::vector<AnimatorTransition> anyTransitions;  // checked before the playing state's own
    int defaultState = 0;

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    // Nothing when the clip does not exist; a state without a clip has none either.
    const AnimationClip* StateClip(int state) const;

    // Reads the JSON form (docs/animation.md). Every fault is logged as an error with `assetPath` and the
    // place (line and column for broken JSON, else the JSON pointer); with any fault the result is empty.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string_view assetPath);
};

}  // namespace fry
