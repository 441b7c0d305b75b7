// Plays the game from an automation script.
#include "app/automation/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "app/automation/DumpFormat.h"
#include "app/automation/ObjectReport.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/StateDump.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/window/WindowMgr.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/prefs/SaveGroup.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlGlWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UISystem.h"
#include "sdk/AdManager.h"
#include "sdk/SimulatedAdProvider.h"
#include "ui/guide/GuideMgr.h"
#include "ui/hud/BattleWindow.h"
#include "ui/hud/LoadingWindow.h"

namespace fry {

namespace {

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

// Braces refuse a silent double to float narrowing, so the casts are spelled out here once for
// press, move, release and drag.
Vec2 Point(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Gives the operator back as text for the message of a failed `until`. The return after the switch
// answers a value that is none of the six enumerators.
const char* CompareText(DumpCompare compare) {
    switch (compare) {
        case DumpCompare::Equal:
            return "==";
        case DumpCompare::NotEqual:
            return "!=";
        case DumpCompare::Less:
            return "<";
        case DumpCompare::LessEqual:
            return "<=";
        case DumpCompare::Greater:
            return ">";
        case DumpCompare::GreaterEqual:
            return ">=";
    }
    return "?";
}

// The field compared as the e2e checker compares it: objects whatever their key order, numbers by value.
bool Holds(const nlohmann::json& actual, DumpCompare compare, const nlohmann::json& expected) {
    // Equality is settled before the number check, so it works on strings, nulls, arrays and
    // objects too.
    if (compare == DumpCompare::Equal) return actual == expected;
    if (compare == DumpCompare::NotEqual) return actual != expected;
    // Order is defined between numbers only. A null or a string therefore never satisfies "<" or
    // ">=", and `until` keeps waiting instead of stopping with an error.
    if (!actual.is_number() || !expected.is_number()) return false;
    const double a = actual.get<double>(), e = expected.get<double>();
    switch (compare) {
        case DumpCompare::Less:
            return a < e;
        case DumpCompare::LessEqual:
            return a <= e;
        case DumpCompare::Greater:
            return a > e;
        case DumpCompare::GreaterEqual:
            return a >= e;
        default:
            return false;
    }
}

}  // namespace

// The clock is set before any frame runs, so a first command that reads it already sees the start
// time and not the machine's. The engine, host and stream are held by reference and must outlive
// the runner.
ScriptRunner::ScriptRunner(Engine& engine, HeadlessHost& host, ScriptRunnerOptions options, std::ostream& out)
    : m_engine(engine), m_host(host), m_options(std::move(options)), m_out(out) {
    SyncClock(m_engine.Time().UnscaledTime());
}

// Defined here and not in the header because the two owned types are only forward-declared there,
// and unique_ptr needs the full type to delete it.
ScriptRunner::~ScriptRunner() {
    // The renderer's GL objects go before their context.
    m_pictureRenderer.reset();
}

int ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    // The quit request is tested before the read, so once the game has asked to quit no further
    // line is taken from the stream, which on a pipe could block.
    while (!m_engine.QuitRequested() && std::getline(script, line)) {
        // Blank and comment lines count as well, so the number in a message matches the line in
        // the script.
        ++number;
        const ScriptParser::Result parsed = ScriptParser::ParseLine(line, number);
        std::string error = parsed.error;
        // A blank or comment line is Ok but carries no command, so it keeps Next and falls through
        // to the following line.
        Outcome outcome = parsed.Ok() ? Outcome::Next : Outcome::BadLine;
        if (parsed.command) outcome = Execute(*parsed.command, error);
        if (outcome == Outcome::BadLine || outcome == Outcome::Broken) {
            Log::Error("script line " + std::to_string(number) + ": " + error);
            // Returns past Finish, so neither the final picture nor Quit happens after a failure.
            return outcome == Outcome::BadLine ? 2 : 1;
        }
        if (outcome == Outcome::Quit) break;
    }
    // The end of the script, `quit` and the game's own request all meet here.
    return Finish();
}

// A failed picture changes only the exit code to 1; the engine still gets its Quit. The picture
// comes first so that it shows the state before the quit step.
int ScriptRunner::Finish() {
    std::string error;
    int rc = 0;
    if (!m_options.finalScreenshot.empty() && Screenshot(m_options.finalScreenshot, error) != Outcome::Next) {
        Log::Error(error);
        rc = 1;
    }
    m_engine.Quit();
    return rc;
}

// Most commands act at once or queue input, and run no frame. Only run, frames, tap, drag and
// until advance the game, so a queued press is not seen until one of those follows.
ScriptRunner::Outcome ScriptRunner::Execute(const ScriptCommand& cmd, std::string& error) {
    Input& input = m_engine.GetInput();
    switch (cmd.kind) {
        case ScriptCommandKind::Run:
            AdvanceFrames(FramesFor(cmd.seconds));
            return Outcome::Next;
        case ScriptCommandKind::Frames:
            AdvanceFrames(cmd.frames);
            return Outcome::Next;
        case ScriptCommandKind::Tap:
            return Tap(cmd.text, error);
        // Raw pointer events take effect with the next frame, like the mouse's.
        case ScriptCommandKind::Press:
            input.QueueDown(Point(cmd.x0, cmd.y0));
            return Outcome::Next;
        case ScriptCommandKind::Move:
            input.QueueMove(Point(cmd.x0, cmd.y0));
            return Outcome::Next;
        case ScriptCommandKind::Release:
            input.QueueUp(Point(cmd.x0, cmd.y0));
            return Outcome::Next;
        case ScriptCommandKind::Drag:
            return Drag(cmd);
        case ScriptCommandKind::FocusLost:
            m_engine.SetFocus(false);
            return Outcome::Next;
        case ScriptCommandKind::FocusGained:
            m_engine.SetFocus(true);
            return Outcome::Next;
        case ScriptCommandKind::Quit:
            return Outcome::Quit;
        case ScriptCommandKind::Clock:
            // Moves add up: `clock` with 1.5 and then 2 seconds leaves a shift of 3500 ms. The
            // sync below makes the new time visible at once, without waiting for a frame.
            m_clockShiftMillis += std::llround(cmd.seconds * 1000.0);
            SyncClock(m_engine.Time().UnscaledTime());
            return Outcome::Next;
        case ScriptCommandKind::AdReadyOn:
        case ScriptCommandKind::AdReadyOff:
        case ScriptCommandKind::AdComplete:
        case ScriptCommandKind::AdFail:
            return SteerAds(cmd.kind, error);
        case ScriptCommandKind::Dump:
            // Flushed at each line, so a program driving the script through a pipe can read the
            // answer before it sends its next command.
            m_out << StateDump::Line(m_engine) << '\n' << std::flush;
            return Outcome::Next;
        case ScriptCommandKind::Report:
            m_out << DumpFormat::Line(ObjectReport::Describe(m_engine, cmd.text)) << '\n' << std::flush;
            return Outcome::Next;
        case ScriptCommandKind::Screenshot:
            return Screenshot(cmd.text, error);
        case ScriptCommandKind::CheatGold:
        case ScriptCommandKind::CheatDiamond:
        case ScriptCommandKind::CheatWorld:
        case ScriptCommandKind::CheatGuide:
        case ScriptCommandKind::CheatWindow:
            return Cheat(cmd, error);
        case ScriptCommandKind::Until:
            return Until(cmd, error);
    }
    // Reached only by a kind that has no case above; a new command kind needs its own case or it
    // ends the run with exit code 2.
    error = "command not handled";
    return Outcome::BadLine;
}

int64_t ScriptRunner::FramesFor(double seconds) const {
    // The step as it was written (0.02, not the float just below it), so that "run 2" at --dt 0.02 is 100
    // frames and not 101.
    char buf[32];
    // to_chars without a format writes the shortest text that reads back as the same value, so a
    // float step of 0.02 becomes "0.02" and is then read as the double 0.02. Dividing 2 by the raw
    // float gives slightly more than 100, which would round up to 101.
    const auto written = std::to_chars(buf, buf + sizeof buf, m_host.Step());
    double step = m_host.Step();
    std::from_chars(buf, written.ptr, step);
    // A part of a frame counts as a whole one: 0.03 s at a step of 0.02 is 1.5, so 2 frames. The
    // small subtraction absorbs division error just above a whole number, and 0 s stays 0 frames.
    // The step must be above zero.
    return static_cast<int64_t>(std::ceil(seconds / step - 1e-9));
}

void ScriptRunner::AdvanceFrames(int64_t frames) {
    // Frames are run one by one because the clock must be set before each, and a quit request must
    // stop the rest. Zero or a negative count runs nothing.
    for (int64_t i = 0; i < frames && !m_engine.QuitRequested(); ++i) {
        // The clock shows the time of the frame about to run.
        SyncClock(m_engine.Time().UnscaledTime() + m_host.Step());
        m_host.RunFrames(1);
    }
}

void ScriptRunner::SyncClock(double unscaledTime) {
    // Computed afresh from the total time, never added up frame by frame, so rounding to
    // milliseconds cannot drift. With a start of 1000000, a shift of 5000 and 2 s played, the
    // clock reads 1007000. Unscaled time keeps it independent of the game's time scale.
    m_engine.Clock().SetFixed(m_options.clockStartMillis + m_clockShiftMillis +
                              std::llround(unscaledTime * 1000.0));
}

ScriptRunner::Outcome ScriptRunner::Tap(const std::string& path, std::string& error) {
    GameObject* go = ObjectReport::Find(m_engine, path);
    if (!go) {
        error = "tap: no object at " + Quoted(path);
        return Outcome::BadLine;
    }
    // Tested before the screen point so the message can tell an inactive object from one that
    // merely has no point on screen.
    if (!go->ActiveInHierarchy()) {
        error = "tap: " + Quoted(path) + " is not on screen (it is inactive)";
        return Outcome::BadLine;
    }
    const auto point = ObjectReport::ScreenPoint(m_engine, *go);
    if (!point) {
        error = "tap: " + Quoted(path) + " is not on screen";
        return Outcome::BadLine;
    }
    // Press and release go in separate frames, so a tap costs two. The point is worked out once
    // and reused, and the object is not touched after the press, since that frame may move or
    // destroy it.
    m_engine.GetInput().QueueDown(*point);
    AdvanceFrames(1);
    m_engine.GetInput().QueueUp(*point);
    AdvanceFrames(1);
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::Drag(const ScriptCommand& cmd) {
    const Vec2 from = Point(cmd.x0, cmd.y0);
    const Vec2 to = Point(cmd.x1, cmd.y1);
    // At least one step, so a drag of zero seconds still moves to its end and the division below
    // never has a zero divisor.
    const int64_t steps = std::max<int64_t>(1, FramesFor(cmd.seconds));
    Input& input = m_engine.GetInput();
    input.QueueDown(from);
    AdvanceFrames(1);
    for (int64_t i = 1; i <= steps; ++i) {
        // Each position is taken from the start point, not from the previous one, so no error
        // builds up. Four steps give 0.25, 0.5, 0.75 and exactly 1. With the press and the
        // release, a drag of n steps takes n + 2 frames.
        const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(steps));
        input.QueueMove(from + (to - from) * t);
        AdvanceFrames(1);
    }
    input.QueueUp(to);
    AdvanceFrames(1);
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::SteerAds(ScriptCommandKind kind, std::string& error) {
    // Between frames, as a tap would be inside one: a reward's saves are one transaction.
    SaveGroup saves(m_engine.Prefs());
    AdManager* ads = AdManager::Instance();
    // A missing manager and a different provider both end as null here and share one message.
    auto* network = ads ? dynamic_cast<SimulatedAdProvider*>(ads->Provider()) : nullptr;
    if (!network) {
        error = "ad: the advertisement network is not the simulated one (run with --ads simulated)";
        return Outcome::BadLine;
    }
    switch (kind) {
        // Readiness can be switched at any time; completing or failing below needs an
        // advertisement that is showing.
        case ScriptCommandKind::AdReadyOn:
        case ScriptCommandKind::AdReadyOff:
            network->SetReady(kind == ScriptCommandKind::AdReadyOn);
            return Outcome::Next;
        default:
            break;
    }
    if (!network->IsShowing()) {
        error = std::string("ad ") + (kind == ScriptCommandKind::AdComplete ? "complete" : "fail") +
                ": no advertisement is showing";
        return Outcome::BadLine;
    }
    if (kind == ScriptCommandKind::AdComplete)
        network->CompleteShowing();
    else
        network->FailShowing();
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::Until(const ScriptCommand& cmd, std::string& error) {
    // The pointer must be well formed and start with '/', because this constructor throws
    // otherwise.
    const StateDump::Json::json_pointer pointer(cmd.pointer);
    // With exceptions turned off, text that is not JSON gives a discarded value instead of a
    // throw.
    const nlohmann::json expected = nlohmann::json::parse(cmd.value, nullptr, false);
    // Only the section the field is in is made at each frame.
    const std::string top = cmd.pointer.substr(1, cmd.pointer.find('/', 1) - 1);
    // For "/factory/belt/raw" the name cut out above is "factory"; for "/gold" there is no second
    // slash and the rest of the text is taken. A name that matches no section leaves this null, so
    // the field counts as missing at every check.
    const StateDump::Section* section = nullptr;
    for (const StateDump::Section& s : StateDump::Sections())
        if (top == s.field) section = &s;
    // The field as plain JSON (whose objects compare whatever their key order), or nothing when it is absent.
    auto field = [&]() -> std::optional<nlohmann::json> {
        // The section is put back under its own name, so the full pointer resolves just as it
        // would in a whole dump.
        StateDump::Json dump = StateDump::Json::object();
        if (section)
            if (std::optional<StateDump::Json> value = section->make(m_engine)) dump[section->field] = *value;
        // Asked first because at() throws on a path that does not exist.
        if (!dump.contains(pointer)) return std::nullopt;
        return nlohmann::json::parse(DumpFormat::Line(dump.at(pointer)));
    };
    const int64_t limit = FramesFor(cmd.seconds);
    // The check comes before the frame, so a condition that already holds costs none. A limit of
    // 50 frames allows 51 checks, the last one after the 50th frame.
    for (int64_t frame = 0;; ++frame) {
        const std::optional<nlohmann::json> actual = field();
        if (actual && Holds(*actual, cmd.compare, expected)) return Outcome::Next;
        // Once quit is requested AdvanceFrames runs nothing, so without this the loop would count
        // to the limit on an unchanging state and report a bad line.
        if (m_engine.QuitRequested()) return Outcome::Next;  // the run ends as at any quit
        if (frame == limit) {
            // The text ends like "/world is 1, not == 2", or says the field is missing.
            error = "until: after " + DumpFormat::Amount(cmd.seconds) + " s " + cmd.pointer +
                    (actual ? " is " + actual->dump() : " is missing") + ", not " + CompareText(cmd.compare) +
                    " " + expected.dump();
            return Outcome::BadLine;
        }
        AdvanceFrames(1);
    }
}

ScriptRunner::Outcome ScriptRunner::Cheat(const ScriptCommand& cmd, std::string& error) {
    // A cheat is one action between frames (a world change and its first balances), saved whole.
    SaveGroup saves(m_engine.Prefs());
    // Checked ahead of every cheat, so without the option none of them reaches the game's state.
    if (!m_options.dev) {
        error = "cheat: only with --dev";
        return Outcome::BadLine;
    }
    // World ids and guide steps are whole numbers, so the amount is cut to int for them; gold and
    // diamonds take it as it is.
    if (cmd.kind == ScriptCommandKind::CheatWorld) return CheatWorld(static_cast<int>(cmd.amount), error);
    if (cmd.kind == ScriptCommandKind::CheatGuide) return CheatGuide(static_cast<int>(cmd.amount), error);
    if (cmd.kind == ScriptCommandKind::CheatWindow) return CheatWindow(cmd.text, error);
    // Through the setters, so the balance is saved and announced as any other change.
    if (cmd.kind == ScriptCommandKind::CheatGold)
        CurrencyMgr::Instance().SetGold(cmd.amount);
    else
        CurrencyMgr::Instance().SetDiamond(cmd.amount);
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::CheatWorld(int id, std::string& error) {
    WorldMgr& worlds = WorldMgr::Instance();
    WorldInfo* world = worlds.GetWorldInfo(id);
    const std::string name = "cheat world: world " + std::to_string(id);
    // An empty table is reported before the null world below, otherwise every id would seem
    // unknown when the game has simply not started.
    if (worlds.InfoDic().Count() == 0) {
        error = "cheat world: the worlds are not loaded yet (the game starts on the first frame)";
        return Outcome::BadLine;
    }
    if (!world) {
        error = name + " is not in the world table";
        return Outcome::BadLine;
    }
    if (id == worlds.CurWorldID()) {
        error = name + " is the one being played";
        return Outcome::BadLine;
    }
    // As the map: a world on offer is bought once the gold reaches its price (which is not taken).
    if (world->State() == UnlockState::WaitUnlock) {
        if (!world->CheckCanBuy()) {
            error = name + " costs " + DumpFormat::Amount(world->GetCost()) + " gold to open, and there is " +
                    DumpFormat::Amount(CurrencyMgr::Instance().Gold());
            return Outcome::BadLine;
        }
        world->Unlock();
    }
    // The state is read again after the purchase, so this refuses a world that was never on offer
    // as well as one that Unlock did not open.
    if (world->State() != UnlockState::Unlock) {
        error = name + " is locked (not on offer yet)";
        return Outcome::BadLine;
    }
    // The travel itself, under the loading curtain.
    LoadingWindow::OpenWindow(id);
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::CheatGuide(int step, std::string& error) {
    if (WorldMgr::Instance().Guide() != &GuideMgr::Instance()) {
        error = "cheat guide: the guide is not started yet (the game starts on the first frame)";
        return Outcome::BadLine;
    }
    // As a save left at that step and played again: a running step shows its hand, a finished guide
    // announces nothing (the camera stays), and the top bar is rebuilt as at an opening.
    GuideMgr& guide = GuideMgr::Instance();
    // The step and the flag are both set before the guide is checked or announced, so whoever
    // reacts sees the new pair. A step of maxGuide or more means finished.
    guide.SetGuideNum(step);
    guide.SetIsGuide(step < GuideMgr::maxGuide);
    if (guide.IsGuide())
        guide.CheckGuide();
    else
        Send::SendMsg(SendType::SetGuide);
    // Before the HUD is open there is no top bar to rebuild, and its own opening comes later.
    if (BattleWindow* hud = BattleWindow::Instance(); hud && hud->hasOpen && hud->topPanel)
        hud->topPanel->OnPreOpen();
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::CheatWindow(const std::string& name, std::string& error) {
    WindowMgr& windows = WindowMgr::Instance();
    // Looked up first so that a misspelt name stops the script with a message instead of reaching
    // OpenWindow.
    if (!windows.GetWindow(name)) {
        error = "cheat window: there is no window " + Quoted(name);
        return Outcome::BadLine;
    }
    windows.OpenWindow(name);
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::Screenshot(const std::string& file, std::string& error) {
    // A renderer the engine already draws every frame with (a test's or a tool's) takes the picture itself.
    Renderer* renderer = m_engine.GetRenderer();
    if (!renderer) {
        // Made once and kept, so later pictures reuse the same context.
        if (!m_pictureRenderer) {
            // Pictures need a GL context even without a window: the offscreen video driver gives one.
            auto window = std::make_unique<SdlGlWindow>();
            GlRendererOptions look;
            look.msaaSamples = m_options.msaaSamples;
            look.presentToWindow = false;  // the offscreen window is never shown
            auto gl = std::make_unique<GlRenderer>(look);
            // The order matters: GL can only be initialised once the window has made its context,
            // and the || skips Init when that fails.
            if (!window->CreateForPictures() || !gl->Init()) {
                error = "screenshot: no offscreen GL context to draw " + Quoted(file) + " with";
                return Outcome::Broken;
            }
            // Stored only when both have succeeded. After a failure the fields stay null, and the
            // locals are destroyed renderer first, then window.
            m_offscreen = std::move(window);
            m_pictureRenderer = std::move(gl);
        }
        renderer = m_pictureRenderer.get();
    }
    m_engine.Draw(*renderer);
    // The fry:: is needed because inside the class the plain name means this member function and
    // hides the free one.
    if (!fry::Screenshot(*renderer, file)) {
        error = "screenshot: could not write " + Quoted(file);
        return Outcome::Broken;
    }
    return Outcome::Next;
}

}  // namespace fry
