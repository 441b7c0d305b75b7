// The game's read-only asset folder: templates, text tables, sprites and images by asset path, with caching.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/TemplateParser.h"
#include "platform/render/Image.h"
#include "platform/scene/TemplatePtr.h"

namespace fry {

class ComponentRegistry;

// Asset paths are relative to the root, '/'-separated, usually without the extension ("Prefab/Food/Food").
// Paths come from tables and templates, so any that could leave the root is refused with an error.
// A missing asset is not logged: callers know what a missing asset means for them.
// Not thread-safe: the game loads from its main thread.
class AssetStore {
public:
    explicit AssetStore(std::string root, const ComponentRegistry* registry);
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // $FRYLINE_ASSETS if set, else an "assets" folder beside the executable or one or two levels up,
    // else the source tree's assets folder.
    static std::string DefaultRoot();

    const std::string& Root() const { return m_root; }

    // <root>/<path>.json, parsed and checked; cached by path, a broken one included (so it is logged once).
    TemplatePtr LoadTemplate(std::string_view path);
    // <root>/<path>.txt (a path with an extension is taken as it is), the bytes unchanged.
    std::optional<std::string> LoadText(std::string_view path);
    // <root>/<path>.png as a whole-texture sprite; cached. Its size comes from the file's header, and its
    // pixels are decoded when first asked for (a broken picture past a good header is logged then).
    SpritePtr LoadSprite(std::string_view path);
    // <root>/<path>.png decoded afresh: the caller owns and may change it.
    std::shared_ptr<Image> LoadImage(std::string_view path);
    // True for a file at the path as given, or with .json, .txt or .png added when it has no extension.
    bool Exists(std::string_view path) const;
    // The paths of the templates loaded (or found broken) so far, sorted.
    std::vector<std::string> CachedTemplatePaths() const;
    // Forgets cached templates and sprites; copies and sprites already handed out stay valid.
    void ClearCache();

private:
    enum class Failure { None, Unsafe, Missing, Cycle, Broken };

    TemplatePtr LoadTemplateFrom(std::string_view path, Failure& failure, std::string& reason);
    // Reads <root>/<path>.png's bytes; nothing when rejected, missing (not logged) or unreadable (logged).
    std::optional<std::string> ReadPngBytes(std::string_view path, std::string& key) const;
    // Reads <root>/<path>.png; nothing when rejected, missing (not logged) or broken (logged).
    std::optional<Image> ReadPng(std::string_view path, std::string& key) const;
    std::string FilePath(std::string_view relative) const { return m_root + "/" + std::string(relative); }

    std::string m_root;
    TemplateParser m_parser;
    std::unordered_map<std::string, TemplatePtr> m_templates;  // nullptr: known to be broken
    std::unordered_map<std::string, SpritePtr> m_sprites;      // nullptr: known to be broken
    std::vector<std::string> m_loading;                        // templates being parsed, outermost first
};

}  // namespace fry
