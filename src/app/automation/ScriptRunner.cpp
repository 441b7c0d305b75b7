// Plays the game from an automation script.
#include "app/automation/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "app/automation/ObjectReport.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/StateDump.h"
#include "economy/currency/CurrencyMgr.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlGlWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UISystem.h"
#include "sdk/AdManager.h"
#include "sdk/SimulatedAdProvider.h"

namespace fry {

namespace {

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

Vec2 Point(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, HeadlessHost& host, ScriptRunnerOptions options, std::ostream& out)
    : m_engine(engine), m_host(host), m_options(std::move(options)), m_out(out) {
    SyncClock(m_engine.Time().UnscaledTime());
}

ScriptRunner::~ScriptRunner() {
    // The renderer's GL objects go before their context.
    if (m_offscreen) m_engine.SetRenderer(nullptr);
}

int ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (!m_engine.QuitRequested() && std::getline(script, line)) {
        ++number;
        const ScriptParser::Result parsed = ScriptParser::ParseLine(line, number);
        std::string error = parsed.error;
        Outcome outcome = parsed.Ok() ? Outcome::Next : Outcome::BadLine;
        if (parsed.command) outcome = Execute(*parsed.command, error);
        if (outcome == Outcome::BadLine || outcome == Outcome::Broken) {
            Log::Error("script line " + std::to_string(number) + ": " + error);
            return outcome == Outcome::BadLine ? 2 : 1;
        }
        if (outcome == Outcome::Quit) break;
    }
    return Finish();
}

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
            m_clockShiftMillis += std::llround(cmd.seconds * 1000.0);
            SyncClock(m_engine.Time().UnscaledTime());
            return Outcome::Next;
        case ScriptCommandKind::AdReadyOn:
        case ScriptCommandKind::AdReadyOff:
        case ScriptCommandKind::AdComplete:
        case ScriptCommandKind::AdFail:
            return SteerAds(cmd.kind, error);
        case ScriptCommandKind::Dump:
            m_out << StateDump::Line(m_engine) << '\n' << std::flush;
            return Outcome::Next;
        case ScriptCommandKind::Report:
            m_out << ObjectReport::Describe(m_engine, cmd.text).dump() << '\n' << std::flush;
            return Outcome::Next;
        case ScriptCommandKind::Screenshot:
            return Screenshot(cmd.text, error);
        case ScriptCommandKind::CheatGold:
        case ScriptCommandKind::CheatDiamond:
            return Cheat(cmd, error);
    }
    error = "command not handled";
    return Outcome::BadLine;
}

int64_t ScriptRunner::FramesFor(double seconds) const {
    // The step as it was written (0.02, not the float just below it), so that "run 2" at --dt 0.02 is 100
    // frames and not 101.
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, m_host.Step());
    double step = m_host.Step();
    std::from_chars(buf, written.ptr, step);
    return static_cast<int64_t>(std::ceil(seconds / step - 1e-9));
}

void ScriptRunner::AdvanceFrames(int64_t frames) {
    for (int64_t i = 0; i < frames && !m_engine.QuitRequested(); ++i) {
        // The clock shows the time of the frame about to run.
        SyncClock(m_engine.Time().UnscaledTime() + m_host.Step());
        m_host.RunFrames(1);
    }
}

void ScriptRunner::SyncClock(double unscaledTime) {
    m_engine.Clock().SetFixed(m_options.clockStartMillis + m_clockShiftMillis +
                              std::llround(unscaledTime * 1000.0));
}

ScriptRunner::Outcome ScriptRunner::Tap(const std::string& path, std::string& error) {
    GameObject* go = ObjectReport::Find(m_engine, path);
    if (!go) {
        error = "tap: no object at " + Quoted(path);
        return Outcome::BadLine;
    }
    if (!go->ActiveInHierarchy()) {
        error = "tap: " + Quoted(path) + " is not on screen (it is inactive)";
        return Outcome::BadLine;
    }
    const auto point = ObjectReport::ScreenPoint(m_engine, *go);
    if (!point) {
        error = "tap: " + Quoted(path) + " is not on screen";
        return Outcome::BadLine;
    }
    m_engine.GetInput().QueueDown(*point);
    AdvanceFrames(1);
    m_engine.GetInput().QueueUp(*point);
    AdvanceFrames(1);
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::Drag(const ScriptCommand& cmd) {
    const Vec2 from = Point(cmd.x0, cmd.y0);
    const Vec2 to = Point(cmd.x1, cmd.y1);
    const int64_t steps = std::max<int64_t>(1, FramesFor(cmd.seconds));
    Input& input = m_engine.GetInput();
    input.QueueDown(from);
    AdvanceFrames(1);
    for (int64_t i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(steps));
        input.QueueMove(from + (to - from) * t);
        AdvanceFrames(1);
    }
    input.QueueUp(to);
    AdvanceFrames(1);
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::SteerAds(ScriptCommandKind kind, std::string& error) {
    AdManager* ads = AdManager::Instance();
    auto* network = ads ? dynamic_cast<SimulatedAdProvider*>(ads->Provider()) : nullptr;
    if (!network) {
        error = "ad: the advertisement network is not the simulated one (run with --ads simulated)";
        return Outcome::BadLine;
    }
    switch (kind) {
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

ScriptRunner::Outcome ScriptRunner::Cheat(const ScriptCommand& cmd, std::string& error) {
    if (!m_options.dev) {
        error = "cheat: only with --dev";
        return Outcome::BadLine;
    }
    // Through the setters, so the balance is saved and announced as any other change.
    if (cmd.kind == ScriptCommandKind::CheatGold)
        CurrencyMgr::Instance().SetGold(cmd.amount);
    else
        CurrencyMgr::Instance().SetDiamond(cmd.amount);
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::Screenshot(const std::string& file, std::string& error) {
    const int width = m_engine.ScreenWidth();
    const int height = m_engine.ScreenHeight();
    if (!m_engine.GetRenderer()) {
        // Pictures need a GL context even without a window: the offscreen video driver gives one.
        auto window = std::make_unique<SdlGlWindow>();
        auto renderer = std::make_unique<GlRenderer>();
        if (!window->CreateOffscreen(width, height) || !renderer->Init()) {
            error = "screenshot: no offscreen GL context to draw " + Quoted(file) + " with";
            return Outcome::Broken;
        }
        m_offscreen = std::move(window);
        m_engine.SetRenderer(std::move(renderer));
    }
    Renderer& renderer = *m_engine.GetRenderer();
    Scene& scene = m_engine.GetScene();
    renderer.Render(scene, m_engine.UI().BuildDrawLists(scene, width, height), width, height);
    if (!fry::Screenshot(renderer, file)) {
        error = "screenshot: could not write " + Quoted(file);
        return Outcome::Broken;
    }
    return Outcome::Next;
}

}  // namespace fry
