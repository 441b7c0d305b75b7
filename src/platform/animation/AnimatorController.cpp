// Animation controllers: look-ups and the checked reading of their JSON form.
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/assets/JsonErrorText.h"
#include "platform/core/Log.h"

namespace fry {

// Turns the JSON text of an animation controller into an AnimatorController and answers the
// look-ups by name or index on the result. Parse builds the JSON document, then a Reader walks it
// once and fills the controller passed to it by reference. Clips are read before states, and
// parameters and states before transitions, because names become indices into lists that must
// already be filled. A fault is logged and noted in one shared flag while reading goes on where it
// can, and Parse hands the controller out only if that flag is still clear at the end.
const char* ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    // Reached only by a value outside the enumerators. With no default label in the switch,
    // compilers can warn when a new type is added without its text.
    return "?";
}

// The first match wins and -1 means none. Conditions keep the index returned here, so the order of
// the parameters must not change once transitions have been read.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Also called on a half-filled list: ReadStates uses it to find a name taken by an earlier state,
// and there it sees only the states read so far.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Both indices are checked, so a state number out of range and a state whose clip is -1 give the
// same null. The pointer leads into the clips vector and lasts only as long as that vector stays
// unchanged.
const AnimationClip* AnimatorController::StateClip(int state) const {
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    const int clip = states[static_cast<size_t>(state)].clip;
    if (clip < 0 || clip >= static_cast<int>(clips.size())) return nullptr;
    return &clips[static_cast<size_t>(clip)];
}

namespace {

using Json = nlohmann::json;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Numbers in messages as authors write them: "1.2", "0".
std::string NumberText(float v) {
    // A stream prints up to six significant digits and drops trailing zeros, so 1.2f gives "1.2"
    // where std::to_string would give "1.200000".
    std::ostringstream out;
    out << v;
    return out.str();
}

// One reading of one asset: collects every fault, so that an author sees them all at once.
class Reader {
public:
    explicit Reader(std::string_view assetPath) : m_path(assetPath) {}
    bool Failed() const { return m_failed; }

    // For text that is not yet a document: there is no JSON pointer to name, so the place is given
    // by line and column.
    void FailAtPosition(size_t line, size_t column, const std::string& reason) {
        m_failed = true;
        Log::Error("Animation controller " + m_path + " line " + std::to_string(line) + ", column " +
                   std::to_string(column) + ": " + reason);
    }
    // Logs and raises the flag but does not stop the reading. The caller decides whether the rest
    // of its value can still be read. An empty pointer is the document itself.
    void Fail(const std::string& ptr, const std::string& reason) {
        m_failed = true;
        Log::Error("Animation controller " + m_path + " at " +
                   (ptr.empty() ? std::string("the top level") : ptr) + ": " + reason);
    }

    // False means that the value has no members to read. An unknown key is a fault too, but the
    // answer stays true so that faults in the known members are reported in the same pass.
    bool Object(const Json& j, const std::string& ptr, std::initializer_list<const char*> known) {
        if (!j.is_object()) {
            Fail(ptr, "expected an object");
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
                Fail(ptr + "/" + JsonErrorText::PointerToken(it.key()), "unknown key");
        return true;
    }
    // Null stands for an absent list and for a faulty one; the difference shows only in the
    // failure flag. A missing key is reported at the parent, since it has no place of its own, and
    // a wrong type at the key. The other member readers follow the same pattern.
    const Json* List(const Json& parent, const char* key, const std::string& ptr, bool required) {
        auto it = parent.find(key);
        if (it == parent.end()) {
            if (required) Fail(ptr, "missing " + Quoted(key));
            return nullptr;
        }
        if (!it->is_array()) {
            Fail(ptr + "/" + key, "expected a list");
            return nullptr;
        }
        // Points into the parsed document without copying, so it is good only while that document
        // lives.
        return &*it;
    }
    // An empty string counts as a fault unless allowEmpty is set, so callers that get a value can
    // use it as a name without testing it again.
    std::optional<std::string> Text(const Json& parent, const char* key, const std::string& ptr,
                                    bool required, bool allowEmpty = false) {
        auto it = parent.find(key);
        if (it == parent.end()) {
            if (required) Fail(ptr, "missing " + Quoted(key));
            return std::nullopt;
        }
        if (!it->is_string()) {
            Fail(ptr + "/" + key, "expected text");
            return std::nullopt;
        }
        std::string s = it->get<std::string>();
        if (s.empty() && !allowEmpty) {
            Fail(ptr + "/" + key, "must not be empty");
            return std::nullopt;
        }
        return s;
    }
    // A finite number; `minimum` bounds it from below (above it when `strict`).
    std::optional<float> Number(const Json& parent, const char* key, const std::string& ptr, bool required,
                                float minimum, bool strict) {
        auto it = parent.find(key);
        if (it == parent.end()) {
            if (required) Fail(ptr, "missing " + Quoted(key));
            return std::nullopt;
        }
        const std::string at = ptr + "/" + key;
        if (!it->is_number()) {
            Fail(at, "expected a number");
            return std::nullopt;
        }
        // Read as a double so that the range is checked before narrowing. Converting a double that
        // a float cannot hold, such as 1e300, is undefined.
        const double v = it->get<double>();
        if (!std::isfinite(v) || std::abs(v) > 1e9) {
            Fail(at, "number out of range");
            return std::nullopt;
        }
        const float f = static_cast<float>(v);
        // The test is on the narrowed value, the one that gets stored. With minimum 0 and strict,
        // 1e-50 is above zero as a double but becomes 0.f and is refused; without strict, 0 itself
        // passes.
        if (strict ? !(f > minimum) : !(f >= minimum)) {
            Fail(at, strict ? "must be above " + NumberText(minimum)
                            : "must not be below " + NumberText(minimum));
            return std::nullopt;
        }
        return f;
    }
    // Has no required form: an absent flag is no fault, and the callers put false in its place.
    std::optional<bool> Flag(const Json& parent, const char* key, const std::string& ptr) {
        auto it = parent.find(key);
        if (it == parent.end()) return std::nullopt;
        if (!it->is_boolean()) {
            Fail(ptr + "/" + key, "expected true or false");
            return std::nullopt;
        }
        return it->get<bool>();
    }

    void ReadController(const Json& doc, AnimatorController& out) {
        if (!Object(doc, "", {"parameters", "states", "defaultState", "transitions", "clips"})) return;
        // Clips come first because ReadStates turns each clip name into an index into out.clips.
        if (auto it = doc.find("clips"); it != doc.end()) ReadClips(*it, "/clips", out);
        if (const Json* list = List(doc, "parameters", "", false)) ReadParameters(*list, "/parameters", out);
        const Json* states = List(doc, "states", "", true);
        if (states) ReadStates(*states, "/states", out);
        // Without this key defaultState keeps its initial 0, the first state in the list.
        if (auto name = Text(doc, "defaultState", "", false)) {
            out.defaultState = out.FindState(*name);
            if (out.defaultState < 0) {
                Fail("/defaultState", "no state named " + Quoted(*name));
                // Takes the place of the -1 from the look-up, so the field does not hold an
                // invalid index. The fault is already noted, so the controller is still refused.
                out.defaultState = 0;
            }
        }
        // Transitions name states and parameters: only worth checking once those are whole.
        if (const Json* list = List(doc, "transitions", "", false); list && states)
            ReadTransitions(*list, "/transitions", out);
    }

    void ReadClips(const Json& j, const std::string& ptr, AnimatorController& out) {
        if (!j.is_object()) {
            Fail(ptr, "expected an object of clips by name");
            return;
        }
        // nlohmann's default object type is sorted by key, so clip indices follow the names and
        // not the file: "Walk" written before "Idle" still gets index 1, after Idle at 0.
        for (auto it = j.begin(); it != j.end(); ++it) {
            AnimationClip clip;
            clip.name = it.key();
            ReadClip(it.value(), ptr + "/" + JsonErrorText::PointerToken(it.key()),
                     clip);  // kept when faulty: states name it
            out.clips.push_back(std::move(clip));
        }
    }

    // Fills the clip in place and returns nothing. On an early return the clip keeps its name and
    // whatever was read so far, and the failure flag tells of the fault.
    void ReadClip(const Json& j, const std::string& ptr, AnimationClip& clip) {
        if (!Object(j, ptr, {"duration", "loop", "curves", "events"})) return;
        const auto duration = Number(j, "duration", ptr, true, 0.f, true);
        if (!duration) return;  // the times below are checked against it
        clip.duration = *duration;
        clip.loop = Flag(j, "loop", ptr).value_or(false);
        if (const Json* curves = List(j, "curves", ptr, false))
            for (size_t i = 0; i < curves->size(); ++i) {
                AnimationCurve curve;
                if (ReadCurve((*curves)[i], ptr + "/curves/" + std::to_string(i), clip.duration, curve))
                    clip.curves.push_back(std::move(curve));
            }
        if (const Json* events = List(j, "events", ptr, false))
            for (size_t i = 0; i < events->size(); ++i) {
                const std::string at = ptr + "/events/" + std::to_string(i);
                const Json& e = (*events)[i];
                if (!Object(e, at, {"time", "name"})) continue;
                // Time and name are both read before either is tested, so an event with two faults
                // has both reported.
                const auto time = ClipTime(e, at, clip.duration);
                const auto name = Text(e, "name", at, true);
                if (time && name) clip.events.push_back({*time, *name});
            }
        // Events may be authored in any order, and those with equal times keep the authored one:
        // 0.5 "a", 0.2 "b", 0.5 "c" becomes b, a, c.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    // Accepts 0 up to and including the duration. Both sides were narrowed to float in the same
    // way, so a time written exactly like the duration compares equal and passes.
    std::optional<float> ClipTime(const Json& j, const std::string& ptr, float duration) {
        const auto time = Number(j, "time", ptr, true, 0.f, false);
        if (time && *time > duration) {
            Fail(ptr + "/time", "must not be past the clip's duration (" + NumberText(duration) + ")");
            return std::nullopt;
        }
        return time;
    }

    bool ReadCurve(const Json& j, const std::string& ptr, float duration, AnimationCurve& curve) {
        if (!Object(j, ptr, {"path", "property", "keys"})) return false;
        // The path must be present but may be empty, the one text here for which that is allowed.
        if (auto path = Text(j, "path", ptr, true, true)) curve.path = *path;
        if (auto property = Text(j, "property", ptr, true)) {
            if (*property == "position")
                curve.property = CurveProperty::Position;
            else if (*property == "rotation")
                curve.property = CurveProperty::Rotation;
            else if (*property == "scale")
                curve.property = CurveProperty::Scale;
            else
                Fail(ptr + "/property",
                     "unknown property " + Quoted(*property) + " (position, rotation or scale)");
        }
        if (const Json* keys = List(j, "keys", ptr, true)) {
            // No return is needed: the loop below does nothing for an empty list, and the curve is
            // then dropped for having no keys.
            if (keys->empty()) Fail(ptr + "/keys", "needs at least one key");
            for (size_t i = 0; i < keys->size(); ++i) {
                const std::string at = ptr + "/keys/" + std::to_string(i);
                const Json& k = (*keys)[i];
                if (!Object(k, at, {"time", "value"})) continue;
                const auto time = ClipTime(k, at, duration);
                const auto value = Vector(k, "value", at);
                if (!time || !value) continue;
                // Compared with the last key accepted, not the last one written. For times 0, 0.5,
                // 0.3, 0.4 both 0.3 and 0.4 are refused, as 0.5 stays the last accepted. Equal
                // times pass, so two keys may share one moment.
                if (!curve.keys.empty() && *time < curve.keys.back().time) {
                    Fail(at + "/time", "key times must not go down");
                    continue;
                }
                curve.keys.push_back({*time, *value});
            }
        }
        // A faulty curve is dropped; the controller as a whole fails anyway.
        return !curve.keys.empty();
    }

    std::optional<Vec3> Vector(const Json& parent, const char* key, const std::string& ptr) {
        auto it = parent.find(key);
        if (it == parent.end()) {
            Fail(ptr, "missing " + Quoted(key));
            return std::nullopt;
        }
        const Json& v = *it;
        // The array test has to come first, since an object with three members also has size 3.
        // Once the shape holds, the get<double> calls below cannot throw for a wrong type.
        const bool shaped = v.is_array() && v.size() == 3 &&
                            std::all_of(v.begin(), v.end(), [](const Json& n) { return n.is_number(); });
        if (!shaped) {
            Fail(ptr + "/" + key, "expected [x, y, z] (three numbers)");
            return std::nullopt;
        }
        Vec3 out;
        for (int i = 0; i < 3; ++i) {
            const double d = v[static_cast<size_t>(i)].get<double>();
            if (!std::isfinite(d) || std::abs(d) > 1e9) {
                // The pointer names the single component: a bad y in "value" is reported at
                // ".../value/1".
                Fail(ptr + "/" + key + "/" + std::to_string(i), "number out of range");
                return std::nullopt;
            }
            out[i] = static_cast<float>(d);
        }
        return out;
    }

    // A faulty entry is left out, so later parameters move up and their indices can differ from
    // their places in the file. That does no harm because conditions find parameters by name,
    // after this list is complete.
    void ReadParameters(const Json& list, const std::string& ptr, AnimatorController& out) {
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = ptr + "/" + std::to_string(i);
            const Json& j = list[i];
            if (!Object(j, at, {"name", "type", "default"})) continue;
            AnimatorParameter p;
            const auto name = Text(j, "name", at, true);
            const auto type = Text(j, "type", at, true);
            if (!name || !type) continue;
            p.name = *name;
            if (out.FindParameter(p.name) >= 0) {
                Fail(at + "/name", "a parameter named " + Quoted(p.name) + " comes earlier");
                continue;
            }
            if (*type == "Float") {
                p.type = AnimatorParameterType::Float;
                // The minimum of -1e9 adds nothing to the range check in Number; it stands for no
                // lower bound. A faulty default falls back to 0 here, but the fault is noted all
                // the same.
                p.defaultFloat = Number(j, "default", at, false, -1e9f, false).value_or(0.f);
            } else if (*type == "Bool") {
                p.type = AnimatorParameterType::Bool;
                p.defaultBool = Flag(j, "default", at).value_or(false);
            } else if (*type == "Trigger") {
                p.type = AnimatorParameterType::Trigger;
                // Tests for the key alone, so even a default of false or null is refused.
                if (j.contains("default")) Fail(at + "/default", "a Trigger has no default");
            } else {
                Fail(at + "/type", "unknown parameter type " + Quoted(*type) + " (Float, Bool or Trigger)");
                continue;
            }
            out.parameters.push_back(std::move(p));
        }
    }

    // Adds exactly one state for each list entry, faulty or not, so an index in out.states equals
    // the entry's place in the file.
    void ReadStates(const Json& list, const std::string& ptr, AnimatorController& out) {
        if (list.empty()) {
            Fail(ptr, "needs at least one state");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = ptr + "/" + std::to_string(i);
            const Json& j = list[i];
            AnimatorState s;
            // A faulty state still takes its place, so that the indices of the rest stay true.
            s.name = "#" + std::to_string(i);
            if (Object(j, at, {"name", "clip", "speed"})) {
                if (auto name = Text(j, "name", at, true)) {
                    // The word is reserved because ReadTransitions looks for it before it looks
                    // for states: a state of that name could not be the "from" of a transition.
                    if (*name == AnimatorController::kAnyState)
                        Fail(at + "/name", Quoted(*name) + " stands for any state and cannot name one");
                    else if (out.FindState(*name) >= 0)
                        Fail(at + "/name", "a state named " + Quoted(*name) + " comes earlier");
                    else
                        s.name = *name;
                }
                // Leaving the clip out is no fault and keeps -1, a state without motion. A name
                // that matches no clip also keeps -1, but is reported.
                if (auto clip = Text(j, "clip", at, false)) {
                    const auto found = std::find_if(out.clips.begin(), out.clips.end(),
                                                    [&](const AnimationClip& c) { return c.name == *clip; });
                    if (found == out.clips.end())
                        Fail(at + "/clip", "no clip named " + Quoted(*clip));
                    else
                        s.clip = static_cast<int>(found - out.clips.begin());
                }
                // Zero is accepted and negative speeds are refused; without the key the speed is
                // 1.
                s.speed = Number(j, "speed", at, false, 0.f, false).value_or(1.f);
            }
            out.states.push_back(std::move(s));
        }
    }

    void ReadTransitions(const Json& list, const std::string& ptr, AnimatorController& out) {
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = ptr + "/" + std::to_string(i);
            const Json& j = list[i];
            if (!Object(j, at, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"}))
                continue;
            // The flag is saved and lowered so that, until the end of this round, it tells of this
            // transition alone. Nothing between here and the line that joins the two may leave the
            // round early, or an earlier fault would be forgotten. The skip above is harmless
            // because it happens before the flag is lowered.
            const bool failedBefore = m_failed;
            m_failed = false;
            AnimatorTransition t;
            int from = -1;
            bool fromAny = false;
            if (auto name = Text(j, "from", at, true)) {
                fromAny = *name == AnimatorController::kAnyState;
                // -1 has two meanings here, any state or no such state, and fromAny tells them
                // apart.
                from = fromAny ? -1 : out.FindState(*name);
                if (!fromAny && from < 0) Fail(at + "/from", "no state named " + Quoted(*name));
            }
            if (auto name = Text(j, "to", at, true)) {
                t.to = out.FindState(*name);
                if (t.to < 0) Fail(at + "/to", "no state named " + Quoted(*name));
            }
            // Presence is kept apart from the value, so an authored exitTime of 0 differs from
            // none at all.
            if (auto exit = Number(j, "exitTime", at, false, 0.f, false)) {
                t.hasExitTime = true;
                t.exitTime = *exit;
            }
            t.duration = Number(j, "duration", at, false, 0.f, false).value_or(0.f);
            t.canTransitionToSelf = Flag(j, "canTransitionToSelf", at).value_or(false);
            if (const Json* conditions = List(j, "conditions", at, false))
                for (size_t c = 0; c < conditions->size(); ++c)
                    ReadCondition((*conditions)[c], at + "/conditions/" + std::to_string(c), out, t);
            // Asked only of a transition without faults: a refused condition leaves the list
            // empty, and a second message about a missing condition would mislead the author.
            if (!m_failed && t.conditions.empty() && !t.hasExitTime)
                Fail(at, "a transition needs a condition or an exit time");
            // This also guards the index below. If the flag is clear and fromAny is false, "from"
            // was read and found, so it is 0 or more and lies within out.states.
            if (!m_failed) {
                if (fromAny)
                    out.anyTransitions.push_back(std::move(t));
                else
                    out.states[static_cast<size_t>(from)].transitions.push_back(std::move(t));
            }
            // Joins the old faults with the new. After an earlier fault a clean transition is
            // still added above, and the flag goes back to true here.
            m_failed = m_failed || failedBefore;
        }
    }

    // Appends to t only when every check has passed. It returns nothing: ReadTransitions learns of
    // a fault through the flag it lowered beforehand.
    void ReadCondition(const Json& j, const std::string& ptr, const AnimatorController& out,
                       AnimatorTransition& t) {
        if (!Object(j, ptr, {"parameter", "mode", "threshold"})) return;
        const auto name = Text(j, "parameter", ptr, true);
        const auto mode = Text(j, "mode", ptr, true);
        if (!name || !mode) return;
        AnimatorCondition c;
        c.parameter = out.FindParameter(*name);
        if (c.parameter < 0) {
            Fail(ptr + "/parameter", "no parameter named " + Quoted(*name));
            return;
        }
        const AnimatorParameterType type = out.parameters[static_cast<size_t>(c.parameter)].type;
        // Shared ending of the two messages on a mode that does not suit the type, such as
        // "Greater needs a Float parameter; "Jump" is a Bool".
        const std::string typeText = Quoted(*name) + " is a " + ToString(type);
        if (*mode == "Greater" || *mode == "Less") {
            c.mode = *mode == "Greater" ? ConditionMode::Greater : ConditionMode::Less;
            if (type != AnimatorParameterType::Float) {
                Fail(ptr + "/mode", *mode + " needs a Float parameter; " + typeText);
                return;
            }
            // Required for these two modes, since a comparison without its threshold would
            // silently use 0. Negative thresholds are allowed.
            const auto threshold = Number(j, "threshold", ptr, true, -1e9f, false);
            if (!threshold) return;
            c.threshold = *threshold;
        } else if (*mode == "If" || *mode == "IfNot") {
            c.mode = *mode == "If" ? ConditionMode::If : ConditionMode::IfNot;
            if (type == AnimatorParameterType::Float) {
                Fail(ptr + "/mode", *mode + " needs a Bool or Trigger parameter; " + typeText);
                return;
            }
            // Refused instead of ignored, so that an author who expected a comparison hears of it.
            if (j.contains("threshold")) {
                Fail(ptr + "/threshold", "only Greater and Less take a threshold");
                return;
            }
        } else {
            Fail(ptr + "/mode", "unknown mode " + Quoted(*mode) + " (Greater, Less, If or IfNot)");
            return;
        }
        t.conditions.push_back(c);
    }

private:
    std::string m_path;
    // Raised by both Fail functions. Only ReadTransitions lowers it, for one transition at a time,
    // and it puts the earlier value back.
    bool m_failed = false;
};

}  // namespace

// Returns null on any fault, after logging. The object is built as mutable, filled by the Reader
// and then shared as const, so holders can share it without one changing it for another.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    std::string_view assetPath) {
    Reader reader(assetPath);
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // nlohmann counts bytes from 1 up to the last one it read: that byte is where the text went wrong.
        size_t line = 0, column = 0;
        // Turns the count from 1 into an offset from 0: byte 5 becomes offset 4. The test keeps a
        // count of 0 at 0, where the unsigned subtraction would wrap round to a huge offset.
        JsonErrorText::LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0, line, column);
        reader.FailAtPosition(line, column, JsonErrorText::ParseErrorReason(e.what()));
        return nullptr;
    } catch (const Json::out_of_range& e) {
        // A number too big for any type (1e999) is thrown as a range error, not a syntax error.
        size_t line = 0, column = 0;
        // Unlike a parse_error, this exception carries no byte position, so the place has to be
        // worked out from the text and the message.
        JsonErrorText::RangeErrorPosition(text, e.what(), line, column);
        reader.FailAtPosition(line, column, JsonErrorText::WithoutPrefix(e.what()));
        return nullptr;
    }
    auto out = std::make_shared<AnimatorController>();
    out->path = std::string(assetPath);
    reader.ReadController(doc, *out);
    // Tested after the whole document was read, so the log already holds the faults found in every
    // section. The partly filled controller is freed on return.
    if (reader.Failed()) return nullptr;
    return out;
}

}  // namespace fry
