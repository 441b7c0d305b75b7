// Pictures taken by a script: drawn on their own, while the frames played between them draw nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/DemoScene.h"
#include "app/automation/ScriptRunner.h"
#include "platform/assets/PngIo.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"

namespace fry {
namespace {

// Builds a path in the system's temporary folder. The process id keeps test programs running side
// by side from writing to the same file: process 4321 asking for "first" gets
// fryline_picture_4321_first.png.
std::string TempPng(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("fryline_picture_" + std::to_string(getpid()) + "_" + name + ".png"))
        .string();
}

TEST(ScriptPictureTest, PicturesAreDrawnOnlyWhenTakenAndAtAnyPointOfTheScript) {
    EngineConfig cfg;
    cfg.savePath = ":memory:";
    Engine engine(cfg);
    DemoScene::Build(engine);
    HeadlessHost host(engine, HeadlessHost::kDefaultStep);
    std::ostringstream out;
    ScriptRunner runner(engine, host, ScriptRunnerOptions{}, out);

    const std::string first = TempPng("first");
    const std::string second = TempPng("second");
    ScriptCommand shot;
    shot.kind = ScriptCommandKind::Screenshot;
    std::string error;
    shot.text = first;
    ASSERT_EQ(runner.Execute(shot, error), ScriptRunner::Outcome::Next) << error;
    // Read straight after the picture, before other frames run, so that the count belongs to the
    // drawing of the picture.
    const int pictureDrawCalls = engine.DrawCallsLastFrame();
    EXPECT_GT(pictureDrawCalls, 0);
    // The picture's renderer is the runner's own: the engine's frames stay undrawn, as without pictures.
    EXPECT_EQ(engine.GetRenderer(), nullptr);
    // Thirty frames pass between the two pictures, so the second one is taken after a stretch in
    // which nothing was drawn.
    runner.AdvanceFrames(30);
    EXPECT_EQ(engine.GetRenderer(), nullptr);

    shot.text = second;
    ASSERT_EQ(runner.Execute(shot, error), ScriptRunner::Outcome::Next) << error;
    for (const std::string& png : {first, second}) {
        const auto image = LoadPng(png);
        ASSERT_TRUE(image.has_value()) << png;
        // A picture has the size of the engine's screen, pixel for pixel.
        EXPECT_EQ(image->width, engine.ScreenWidth());
        EXPECT_EQ(image->height, engine.ScreenHeight());
        std::filesystem::remove(png);
    }
}

}  // namespace
}  // namespace fry
