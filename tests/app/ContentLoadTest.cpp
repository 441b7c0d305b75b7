// Every template the game ships loads cleanly with the game's own component types: a broken reference, an
// unknown field or a typo in a hand-edited file fails here, naming the file, before it fails in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/LogCapture.h"
#include "platform/engine/Engine.h"

namespace fry::test {
namespace {

TEST(ContentLoadTest, EveryShippedTemplateLoadsWithoutComplaint) {
    EngineConfig cfg;
    cfg.savePath = ":memory:";
    Engine engine(cfg);
    GameStartup::Install(engine);
    const std::filesystem::path root(engine.Assets().Root());
    std::vector<std::string> paths;
    for (const char* folder : {"Prefab", "Scene", "ui"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                paths.push_back(
                    std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
    ASSERT_GT(paths.size(), 20u) << "the asset folder " << root << " holds no templates";
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        LogCapture cap;
        EXPECT_NE(engine.Assets().LoadTemplate(path), nullptr);
        EXPECT_EQ(cap.Count(LogLevel::Error), 0) << (cap.Lines().empty() ? "" : cap.Lines()[0].text);
    }
}

}  // namespace
}  // namespace fry::test
