// Asset loading by short name, over the engine's asset store.
#include "framework/assets/LocalAssetMgr.h"

#include <filesystem>

#include "platform/assets/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace fry {
namespace {

// Turns short asset names into fixed paths and reads them from a single store. Store() picks that
// store anew on each call: the one given to SetAssetStore, else the current engine's, else none.
// Having no store is handled like a missing asset, so the loaders log the path and yield null.
// Sound clips are the only assets cached here, and that cache is valid for one store at a time.
AssetStore*& ChosenStore() {
    // Returned by reference, so SetAssetStore can assign to the same variable that Store() reads.
    // The pointer is not owned.
    static AssetStore* store = nullptr;
    return store;
}

}  // namespace

void LocalAssetMgr::SetAssetStore(AssetStore* store) {
    ChosenStore() = store;
}

AssetStore* LocalAssetMgr::Store() {
    if (AssetStore* chosen = ChosenStore()) return chosen;
    Engine* engine = Engine::Current();
    return engine ? &engine->Assets() : nullptr;
}

TemplatePtr LocalAssetMgr::LoadTemplateOrReport(const std::string& path, const std::string& failText) {
    AssetStore* store = Store();
    TemplatePtr t = store ? store->LoadTemplate(path) : nullptr;
    // The path is appended to the text: Load_UI("Shop") without its template logs "Failed
    // UIPrb_Local from ui/Win_Shop".
    if (!t) Log::Error(failText + path);
    return t;
}

TemplatePtr LocalAssetMgr::Load_UI(const std::string& name) {
    return LoadTemplateOrReport(std::string(basic_ui) + "Win_" + name, "Failed UIPrb_Local from ");
}

TemplatePtr LocalAssetMgr::Load_UITemplate(const std::string& name) {
    return LoadTemplateOrReport(std::string(basic_ui) + "Prefab/" + name, "Failed Load_UIPrefab from ");
}

TemplatePtr LocalAssetMgr::Load_Template(const std::string& name) {
    // Shares its error text with Load_UITemplate; the path in the message, "Prefab/" or
    // "ui/Prefab/", tells the two apart.
    return LoadTemplateOrReport("Prefab/" + name, "Failed Load_UIPrefab from ");
}

TemplatePtr LocalAssetMgr::Load_Generic(const std::string& folder, const std::string& name) {
    return LoadTemplateOrReport(folder + "/" + name, "Failed Load_Generic from ");
}

SpritePtr LocalAssetMgr::Load_UISprite(const std::string& pack, const std::string& name) {
    const std::string path = "Atlas/" + pack + "/" + name;
    AssetStore* store = Store();
    SpritePtr sprite = store ? store->LoadSprite(path) : nullptr;
    if (!sprite) Log::Error("Load_UISprite: sprite = " + path + ", failed!");
    return sprite;
}

SpritePtr LocalAssetMgr::Load_Avatar(const std::string& name) {
    return Load_UISprite("Avatar", name);
}

SpritePtr LocalAssetMgr::Load_Anim(const std::string& name) {
    return Load_UISprite("Anim", name);
}

AudioClipPtr LocalAssetMgr::Load_Music(const std::string& name) {
    const std::string path = std::string(basic_music) + name;
    AssetStore* store = Store();
    if (store != m_clipStore) {
        // Clips belong to the store they were read from.
        m_clips.clear();
        m_clipStore = store;
    }
    // The key is the path before any ".wav" is added, so "click" and "click.wav" are cached as
    // separate entries.
    if (auto it = m_clips.find(path); it != m_clips.end()) return it->second;
    // "click" is read from "Sound/click.wav", while "click.wav" is read as given. Any dot suffix
    // counts as an extension, so "step.2" gets no ".wav" either.
    const bool hasExtension = std::filesystem::path(name).has_extension();
    std::optional<std::string> bytes =
        store ? store->LoadText(hasExtension ? path : path + ".wav") : std::nullopt;
    AudioClipPtr clip;
    if (bytes) {
        std::string error;
        clip = AudioClip::FromWav(*bytes, name, error);
        // Gives the decoder's reason; the general failure message below follows it, so an
        // unreadable file logs two lines and an absent one a single line.
        if (!clip) Log::Error("Sound " + path + " is not a readable WAV file: " + error);
    }
    if (!clip) {
        Log::Error("Failed Load_Music from " + path);
        return nullptr;
    }
    // Reached only with a decoded clip. Failures are not remembered, so the next request tries the
    // store again.
    m_clips.emplace(path, clip);
    return clip;
}

void LocalAssetMgr::Load_RefData(const std::string& name,
                                 const std::function<void(const TextAsset*)>& callback) {
    const std::string path = std::string(basic_refdata) + name;
    AssetStore* store = Store();
    std::optional<std::string> text = store ? store->LoadText(path) : std::nullopt;
    if (!text) {
        Log::Error("Failed Load_RefData from " + path);
        if (callback) callback(nullptr);
        return;
    }
    // The asset name is the bare stem: "sub/items.txt" becomes "items". The asset is a local, so
    // the callback must copy whatever it wants to keep after returning.
    const TextAsset asset{std::filesystem::path(name).stem().string(), std::move(*text)};
    if (callback) callback(&asset);
}

}  // namespace fry
