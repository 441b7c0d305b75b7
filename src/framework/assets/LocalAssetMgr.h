// Loads the game's assets by short name from their fixed folders, logging a fixed message for a missing one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/assets/TextAsset.h"
#include "framework/core/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Image.h"
#include "platform/scene/TemplatePtr.h"

namespace fry {

class AssetStore;

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    static constexpr std::string_view basic_ui = "ui/";
    static constexpr std::string_view basic_refdata = "refdata/";
    static constexpr std::string_view basic_music = "Sound/";

    // Used only by the editor's file tools.
    std::string EditorFilePath;

    // The store to load from instead of the engine's (tests and tools without an engine); null goes back to
    // it.
    static void SetAssetStore(AssetStore* store);

    // Nothing to prepare: the loaders work from the start.
    void Init() {}

    // Window templates: "ui/Win_" + window name.
    TemplatePtr Load_UI(const std::string& name);
    // Interface part templates: "ui/Prefab/" + name.
    TemplatePtr Load_UITemplate(const std::string& name);
    // Scene-object templates: "Prefab/" + name (name may hold a sub-folder, "NPC/NPC_worker").
    TemplatePtr Load_Template(const std::string& name);
    // A template from any folder: folder + "/" + name.
    TemplatePtr Load_Generic(const std::string& folder, const std::string& name);
    // Sprites: "Atlas/<pack>/<name>".
    SpritePtr Load_UISprite(const std::string& pack, const std::string& name);
    // Avatar pictures "Atlas/Avatar/" + name and animation frames "Atlas/Anim/" + name.
    SpritePtr Load_Avatar(const std::string& name);
    SpritePtr Load_Anim(const std::string& name);
    // Sound clips: "Sound/" + name, a WAV file (".wav" is added to a name without extension). Kept once
    // loaded.
    AudioClipPtr Load_Music(const std::string& name);
    // The reference table "refdata/" + name as a text asset, handed to callback at once; callback gets
    // nothing (null) when it is missing.
    void Load_RefData(const std::string& name, const std::function<void(const TextAsset*)>& callback);

private:
    static AssetStore* Store();
    TemplatePtr LoadTemplateOrReport(const std::string& path, const std::string& failText);

    std::unordered_map<std::string, AudioClipPtr> m_clips;
    const AssetStore* m_clipStore = nullptr;  // the store m_clips came from
};

}  // namespace fry
