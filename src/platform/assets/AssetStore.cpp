// The game's read-only asset folder: path checks, file reading, template and sprite caches.
#include "platform/assets/AssetStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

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

// One open and one read per file: the game reads a hundred small files in its first second, and a stat
// before opening plus a stream's buffering cost more than reading them.
ReadResult ReadFile(const std::string& file, std::string& out) {
    // Non-blocking, so that a FIFO put where an asset should be is refused instead of waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Missing when nothing readable stands there (as the stat before opening used to tell).
        std::error_code ec;
        return fs::is_regular_file(file, ec) ? ReadResult::Failed : ReadResult::Missing;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return ReadResult::Failed;
    if (!S_ISREG(st.st_mode)) return ReadResult::Missing;  // a folder or a device is not an asset
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    char more[4096];  // past the size stat gave: the file grew meanwhile
    for (;;) {
        const bool inPlace = got < out.size();
        const ssize_t n =
            inPlace ? ::read(fd, out.data() + got, out.size() - got) : ::read(fd, more, sizeof more);
        if (n < 0) {
            if (errno == EINTR) continue;
            return ReadResult::Failed;
        }
        if (n == 0) break;
        if (!inPlace) out.append(more, static_cast<size_t>(n));
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    return ReadResult::Ok;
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

std::vector<std::string> AssetStore::CachedTemplatePaths() const {
    std::vector<std::string> paths;
    paths.reserve(m_templates.size());
    for (const auto& [path, t] : m_templates)
        paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    return paths;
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

std::optional<std::string> AssetStore::ReadPngBytes(std::string_view path, std::string& key) const {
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
    return bytes;
}

std::optional<Image> AssetStore::ReadPng(std::string_view path, std::string& key) const {
    std::optional<std::string> bytes = ReadPngBytes(path, key);
    if (!bytes) return std::nullopt;
    Image image;
    std::string error;
    if (!DecodePng(*bytes, image, error)) {
        Log::Error("Image " + key + " (" + FilePath(key + ".png") + "): " + error);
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
    std::optional<std::string> bytes = ReadPngBytes(path, key);
    int width = 0;
    int height = 0;
    std::string error;
    const std::string file = key.empty() ? std::string() : FilePath(key + ".png");
    if (bytes && !ReadPngSize(*bytes, width, height, error)) {
        Log::Error("Image " + key + " (" + file + "): " + error);
        bytes.reset();
    }
    if (!bytes) {
        // A broken file is remembered so that it is reported once; a missing one may still appear.
        std::error_code ec;
        if (!key.empty() && fs::is_regular_file(file, ec)) m_sprites[key] = nullptr;
        return nullptr;
    }
    // The header is enough for the sprite's size; the pixels are decoded when the renderer first draws it.
    // Pixels damaged past a good header are reported then, and drawn as one clear pixel.
    auto decode = [bytes = std::move(*bytes), key, file]() {
        Image image;
        std::string decodeError;
        if (DecodePng(bytes, image, decodeError)) return image;
        Log::Error("Image " + key + " (" + file + "): " + decodeError + "; it is drawn clear");
        return Image{1, 1, std::vector<uint8_t>(4, 0)};
    };
    auto sprite = std::make_shared<Sprite>();
    sprite->size = Vec2(static_cast<float>(width), static_cast<float>(height));
    sprite->texture = std::make_shared<TextureSource>(std::function<Image()>(std::move(decode)), key);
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
