// The interface image ("Image" in templates): a colour or a sprite, whole or filled part way.
#pragma once

#include <functional>
#include <string>

#include "platform/render/Image.h"
#include "platform/ui/Graphic.h"

namespace fry {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Named UIImage in code because fry::Image is the in-memory picture; templates call it "Image".
class UIImage : public Graphic {
public:
    using SpriteLoader = std::function<SpritePtr(const std::string&)>;

    // Template fields.
    std::string sprite;  // asset path, "Atlas/<atlas>/<sprite>"; empty or missing: plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 top (12 o'clock), 1 right,
    // 2 bottom, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1.f;  // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the sprite's aspect inside the rectangle, centred

    // Sets the sprite directly (from code); `sprite` takes its name so the path no longer reloads it.
    void SetSprite(SpritePtr s);
    // The sprite as loaded for the current path (after the last layout), or as set.
    const SpritePtr& GetSprite() const { return m_loaded; }
    // Loads the sprite for `sprite` when the path changed; a missing one is logged once and draws plain.
    void ResolveSprite(const SpriteLoader& loader);

    void Populate(const GraphicBuildContext& ctx, std::vector<UIVertex>& out,
                  const TextureSource*& texture) override;

private:
    void AddRadial(std::vector<UIVertex>& out, const UIRect& r, Vec2 uvMin, Vec2 uvMax, float amount) const;

    SpritePtr m_loaded;
    std::string m_loadedPath;
    bool m_resolved = false;
};

}  // namespace fry
