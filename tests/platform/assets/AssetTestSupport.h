// Small component types and a scratch asset folder shared by the asset tests.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentFields.h"

namespace fry::test {

enum class Flavor { Salty, Sweet, Sour };
NLOHMANN_JSON_SERIALIZE_ENUM(Flavor,
                             {{Flavor::Salty, "Salty"}, {Flavor::Sweet, "Sweet"}, {Flavor::Sour, "Sour"}})

// One field of each kind that templates set.
struct Dish : Component {
    float weight = 1.f;
    int portions = 1;
    bool hot = false;
    std::string label;
    Vec3 offset{0.f};
    Color tint{1.f};
    Flavor flavor = Flavor::Salty;
};

struct Marker : Component {
    int id = 0;
};

inline void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Register<Dish>("Dish")
        .Field("weight", &Dish::weight)
        .Field("portions", &Dish::portions)
        .Field("hot", &Dish::hot)
        .Field("label", &Dish::label)
        .Field("offset", &Dish::offset)
        .Field("tint", &Dish::tint)
        .Field("flavor", &Dish::flavor);
    registry.Register<Marker>("Marker").Field("id", &Marker::id);
}

// The committed fixtures: tests/platform/data/assets.
inline std::string FixtureRoot() {
    return std::string(FRYLINE_TEST_DATA) + "/assets";
}

// A fresh folder under the system temp folder, removed with everything in it when the test ends.
class ScratchDir {
public:
    ScratchDir() {
        static int counter = 0;
        m_path = (std::filesystem::temp_directory_path() /
                  ("fryline-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                     .string();
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& relative) const { return m_path + "/" + relative; }
    // Writes the bytes exactly (binary), creating folders on the way.
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = File(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(File(relative)); }

private:
    std::string m_path;
};

}  // namespace fry::test
