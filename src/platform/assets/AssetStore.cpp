// The game's read-only asset folder: path checks, file reading, template and sprite caches.
#include "platform/assets/AssetStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/assets/PngIo.h"
#include "platform/core/Log.h"

namespace fry {

namespace {

namespace fs = std::filesystem;

// A path shown in a message, with a NUL made visible instead of cutting the line short.
std::string Printable(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out;
}

// Only plain relative paths inside the root are read; everything else is a content or data mistake.
bool IsSafePath(std::string_view path, std::string& reason) {
    const char* why = nullptr;
    if (path.empty())
        why = "it is empty";
    else if (path.find('\0') != std::string_view::npos)
        why = "it contains a NUL byte";
    else if (path.front() == '/')
        why = "it is absolute";
    else if (path.find('\\') != std::string_view::npos)
        why = "it contains a backslash";
    else if (path.find("..") != std::string_view::npos)
        why = "it contains \"..\"";
    if (!why) return true;
    reason = "unsafe asset path \"" + Printable(path) + "\": " + why;
    return false;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// "Prefab/Food/Food.json" and "Prefab/Food/Food" name the same asset.
std::string WithoutSuffix(std::string_view path, std::string_view suffix) {
    if (EndsWith(path, suffix)) path.remove_suffix(suffix.size());
    return std::string(path);
}

bool HasExtension(std::string_view path) {
    return fs::path(std::string(path)).has_extension();
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadFile(const std::string& file, std::string& out) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return ReadResult::Missing;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return ReadResult::Failed;
    // One read of the whole file: a character-by-character copy costs more than the parse of a small
    // template.
    const std::streamoff size = in.tellg();
    if (size < 0) return ReadResult::Failed;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(out.data(), size)) return ReadResult::Failed;
    // A file that grew meanwhile is read to its new end.
    out.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? ReadResult::Failed : ReadResult::Ok;
}

}  // namespace

AssetStore::AssetStore(std::string root, const ComponentRegistry* registry)
    : m_root(std::move(root)), m_parser(registry, [this](std::string_view path, std::string& reason) {
          Failure failure = Failure::None;
          TemplatePtr t = LoadTemplateFrom(path, failure, reason);
          if (failure == Failure::Broken) reason.clear();  // it logged its own faults
          return t;
      }) {
    if (m_root.empty()) m_root.push_back('.');  // (not = ".": GCC 12 -O2 warns falsely on that)
    while (m_root.size() > 1 && m_root.back() == '/')
        m_root.pop_back();
}

std::string AssetStore::DefaultRoot() {
    if (const char* env = std::getenv("FRYLINE_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        for (int up = 0; up < 3; ++up) {
            const fs::path candidate = dir / "assets";
            if (fs::is_directory(candidate, ec)) return candidate.string();
            if (!dir.has_parent_path() || dir.parent_path() == dir) break;
            dir = dir.parent_path();
        }
    }
    return FRYLINE_ASSET_DIR;
}

TemplatePtr AssetStore::LoadTemplate(std::string_view path) {
    Failure failure = Failure::None;
    std::string reason;
    TemplatePtr t = LoadTemplateFrom(path, failure, reason);
    if (failure == Failure::Unsafe) Log::Error("Rejected " + reason);
    return t;
}

TemplatePtr AssetStore::LoadTemplateFrom(std::string_view path, Failure& failure, std::string& reason) {
    if (!IsSafePath(path, reason)) {
        failure = Failure::Unsafe;
        return nullptr;
    }
    const std::string key = WithoutSuffix(path, ".json");
    if (auto it = m_templates.find(key); it != m_templates.end()) {
        failure = it->second ? Failure::None : Failure::Broken;
        return it->second;
    }
    for (size_t i = 0; i < m_loading.size(); ++i) {
        if (m_loading[i] != key) continue;
        reason = "template reference cycle: ";
        for (size_t k = i; k < m_loading.size(); ++k)
            reason += m_loading[k] + " -> ";
        reason += key;
        failure = Failure::Cycle;
        return nullptr;
    }
    const std::string file = FilePath(key + ".json");
    std::string text;
    switch (ReadFile(file, text)) {
        case ReadResult::Missing:
            reason = "template " + key + " not found (" + file + ")";
            failure = Failure::Missing;
            return nullptr;
        case ReadResult::Failed:
            Log::Error("Template " + key + " (" + file + "): the file could not be read");
            m_templates[key] = nullptr;
            failure = Failure::Broken;
            return nullptr;
        case ReadResult::Ok:
            break;
    }
    m_loading.push_back(key);
    std::optional<Template> parsed = m_parser.Parse(text, key, file);
    m_loading.pop_back();
    TemplatePtr result = parsed ? std::make_shared<const Template>(std::move(*parsed)) : nullptr;
    m_templates[key] = result;
    failure = result ? Failure::None : Failure::Broken;
    return result;
}

std::optional<std::string> AssetStore::LoadText(std::string_view path) {
    std::string reason;
    if (!IsSafePath(path, reason)) {
        Log::Error("Rejected " + reason);
        return std::nullopt;
    }
    const std::string file = FilePath(HasExtension(path) ? std::string(path) : std::string(path) + ".txt");
    std::string text;
    switch (ReadFile(file, text)) {
        case ReadResult::Missing:
            return std::nullopt;
        case ReadResult::Failed:
            Log::Error("Text asset " + std::string(path) + " (" + file + "): the file could not be read");
            return std::nullopt;
        case ReadResult::Ok:
            break;
    }
    return text;
}

std::optional<Image> AssetStore::ReadPng(std::string_view path, std::string& key) const {
    std::string reason;
    if (!IsSafePath(path, reason)) {
        Log::Error("Rejected " + reason);
        return std::nullopt;
    }
    key = WithoutSuffix(path, ".png");
    const std::string file = FilePath(key + ".png");
    std::string bytes;
    switch (ReadFile(file, bytes)) {
        case ReadResult::Missing:
            return std::nullopt;
        case ReadResult::Failed:
            Log::Error("Image " + key + " (" + file + "): the file could not be read");
            return std::nullopt;
        case ReadResult::Ok:
            break;
    }
    Image image;
    std::string error;
    if (!DecodePng(bytes, image, error)) {
        Log::Error("Image " + key + " (" + file + "): " + error);
        return std::nullopt;
    }
    return image;
}

SpritePtr AssetStore::LoadSprite(std::string_view path) {
    std::string reason;
    if (IsSafePath(path, reason)) {
        if (auto it = m_sprites.find(WithoutSuffix(path, ".png")); it != m_sprites.end()) return it->second;
    }
    std::string key;
    std::optional<Image> image = ReadPng(path, key);
    if (!image) {
        // A broken file is remembered so that it is reported once; a missing one may still appear.
        std::error_code ec;
        if (!key.empty() && fs::is_regular_file(FilePath(key + ".png"), ec)) m_sprites[key] = nullptr;
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->size = Vec2(static_cast<float>(image->width), static_cast<float>(image->height));
    sprite->texture = std::make_shared<TextureSource>(std::move(*image), key);
    sprite->name = key;
    m_sprites[key] = sprite;
    return sprite;
}

std::shared_ptr<Image> AssetStore::LoadImage(std::string_view path) {
    std::string key;
    std::optional<Image> image = ReadPng(path, key);
    return image ? std::make_shared<Image>(std::move(*image)) : nullptr;
}

bool AssetStore::Exists(std::string_view path) const {
    std::string reason;
    if (!IsSafePath(path, reason)) {
        Log::Error("Rejected " + reason);
        return false;
    }
    std::error_code ec;
    if (HasExtension(path)) return fs::is_regular_file(FilePath(path), ec);
    for (const char* ext : {".json", ".txt", ".png"})
        if (fs::is_regular_file(FilePath(std::string(path) + ext), ec)) return true;
    return false;
}

void AssetStore::ClearCache() {
    m_templates.clear();
    m_sprites.clear();
}

}  // namespace fry
