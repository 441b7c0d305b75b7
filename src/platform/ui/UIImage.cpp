// The interface image: plain, sprite and filled geometry.
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/ui/UISystem.h"

namespace fry {

// Keeps a sprite in step with its name field and turns the image into triangles, whole or partly
// filled. A sprite given here counts as already resolved under its own name, so ResolveSprite
// leaves it alone until the field changes. Populate resolves the sprite, picks the texture and its
// coordinates, fits the rectangle to the aspect if asked, then adds a quad or hands a partial
// radial fill to AddRadial.
void UIImage::SetSprite(SpritePtr s) {
    m_loaded = std::move(s);
    sprite = m_loaded ? m_loaded->name : std::string();
    m_loadedPath = sprite;
    m_resolved = true;
}

void UIImage::ResolveSprite(const SpriteLoader& loader) {
    // A failed lookup is remembered as well, so a missing sprite is looked up and logged once per
    // change of the name, not at every draw.
    if (m_resolved && sprite == m_loadedPath) return;
    m_resolved = true;
    m_loadedPath = sprite;
    m_loaded = nullptr;
    // An empty name means a plain coloured image, which needs no warning.
    if (sprite.empty()) return;
    if (loader) m_loaded = loader(sprite);
    if (!m_loaded || !m_loaded->texture)
        Log::Warning("Image " + transform().Path() + ": sprite not found: " + sprite +
                     "; drawn as its colour");
}

void UIImage::Populate(const GraphicBuildContext& ctx, std::vector<UIVertex>& out,
                       const TextureSource*& texture) {
    if (ctx.ui) ResolveSprite(ctx.ui->GetSpriteLoader());
    // A sprite without a texture is treated as no sprite.
    const Sprite* sp = m_loaded && m_loaded->texture ? m_loaded.get() : nullptr;
    texture = sp ? sp->texture.get() : nullptr;
    Vec2 uvMin = sp ? sp->uvMin : Vec2(0.f);
    Vec2 uvMax = sp ? sp->uvMax : Vec2(1.f);
    if (!sp && ctx.ui)
        if (const GlyphAtlas* atlas = ctx.ui->ExistingAtlas()) {
            // Plain colour from the atlas's white block, so that labels and panels share one batch.
            texture = atlas;
            // Both corners share one point, so the whole quad samples the same white spot and
            // shows the vertex colour.
            uvMin = uvMax = atlas->WhiteUv();
        }
    UIRect r = ctx.rect;
    if (preserveAspect && sp && sp->size.x > 0.f && sp->size.y > 0.f) {
        const Vec2 size = r.Size();
        const float aspect = sp->size.x / sp->size.y;
        Vec2 fit = size;
        // A rectangle too wide for the sprite loses width, any other loses height: 200 by 100 with
        // aspect 1 becomes 100 by 100, about the same centre.
        if (size.y > 0.f && size.x / size.y > aspect)
            fit.x = size.y * aspect;
        else if (aspect > 0.f)
            fit.y = size.x / aspect;
        const Vec2 c = r.Center();
        r.min = c - fit * 0.5f;
        r.max = c + fit * 0.5f;
    }
    // The fill settings have no effect on a simple image.
    if (type == ImageType::Simple) {
        AddQuad(out, r.min, r.max, uvMin, uvMax, color);
        return;
    }
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0.f) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            Vec2 lo = r.min, hi = r.max, uvLo = uvMin, uvHi = uvMax;
            const float w = (r.max.x - r.min.x) * amount;
            // The texture is cut by the same fraction as the quad, so the fill uncovers the
            // picture instead of squeezing it: 0.25 of a 200 wide image shows 50 units of it.
            const float uw = (uvMax.x - uvMin.x) * amount;
            // Origin 1 fills from the right edge; other values fill from the left.
            if (fillOrigin == 1) {
                lo.x = r.max.x - w;
                uvLo.x = uvMax.x - uw;
            } else {
                hi.x = r.min.x + w;
                uvHi.x = uvMin.x + uw;
            }
            AddQuad(out, lo, hi, uvLo, uvHi, color);
            break;
        }
        case FillMethod::Vertical: {
            // Texture v runs downwards: the quad's top edge is uvLo.y.
            Vec2 lo = r.min, hi = r.max, uvLo = uvMin, uvHi = uvMax;
            const float h = (r.max.y - r.min.y) * amount;
            const float vh = (uvMax.y - uvMin.y) * amount;
            // Origin 1 keeps the top edge and fills downwards, so the bottom coordinate moves;
            // otherwise the bottom stays and the top coordinate moves.
            if (fillOrigin == 1) {
                lo.y = r.max.y - h;
                uvHi.y = uvMin.y + vh;
            } else {
                hi.y = r.min.y + h;
                uvLo.y = uvMax.y - vh;
            }
            AddQuad(out, lo, hi, uvLo, uvHi, color);
            break;
        }
        case FillMethod::Radial360:
            // A full circle starts and ends at the same point, so the plain quad covers it with
            // two triangles.
            if (amount >= 1.f)
                AddQuad(out, r.min, r.max, uvMin, uvMax, color);
            else
                AddRadial(out, r, uvMin, uvMax, amount);
            break;
    }
}

void UIImage::AddRadial(std::vector<UIVertex>& out, const UIRect& r, Vec2 uvMin, Vec2 uvMax,
                        float amount) const {
    // Angles in degrees clockwise from 12 o'clock, in the rectangle stretched to a square of side 2, so half
    // fills half the area whatever the aspect. The edge of the pie follows the rectangle's sides: the fan
    // goes through each corner it passes, and every triangle has its far edge on one side.
    const float start = float(std::clamp(fillOrigin, 0, 3)) * 90.f;
    const float sweep = 360.f * amount * (fillClockwise ? 1.f : -1.f);
    const float end = start + sweep;
    auto edgePoint = [](float deg) {
        const float a = deg * math::kDeg2Rad;
        const Vec2 d(std::sin(a), std::cos(a));
        // Dividing by the larger component puts the point on the square's side: 45 degrees lands
        // on the corner (1, 1).
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    std::vector<Vec2> rim;
    rim.push_back(edgePoint(start));
    if (fillClockwise) {
        // Begins at the first corner after the start: 45 for a start of 0, 135 for 90. Half a
        // clockwise fill from the top has the rim 0, 45, 135, 180, which makes three triangles.
        for (float c = std::floor((start - 45.f) / 90.f) * 90.f + 135.f; c < end; c += 90.f)
            if (c > start) rim.push_back(edgePoint(c));
    } else {
        // The same walk backwards: a start of 0 meets its first corner at -45, a start of 90 at
        // 45.
        for (float c = std::ceil((start - 45.f) / 90.f) * 90.f - 45.f; c > end; c -= 90.f)
            if (c < start) rim.push_back(edgePoint(c));
    }
    rim.push_back(edgePoint(end));

    const Vec2 size = r.Size();
    auto vertex = [&](Vec2 q) {
        const Vec2 t = (q + 1.f) * 0.5f;  // 0..1 across the rectangle, y up
        UIVertex v;
        v.position = Vec3(r.min + t * size, 0.f);
        // The v term is flipped because t.y grows upwards: the bottom edge gets uvMax.y and the
        // top edge uvMin.y.
        v.uv = Vec2(uvMin.x + (uvMax.x - uvMin.x) * t.x, uvMax.y + (uvMin.y - uvMax.y) * t.y);
        v.color = color;
        return v;
    };
    const UIVertex centre = vertex(Vec2(0.f));
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        // Keep every triangle clockwise, like the quads.
        const UIVertex a = vertex(rim[i]);
        const UIVertex b = vertex(rim[i + 1]);
        // A counter-clockwise fill lists its rim the other way round, so its two outer points are
        // swapped.
        if (fillClockwise)
            out.insert(out.end(), {centre, a, b});
        else
            out.insert(out.end(), {centre, b, a});
    }
}

}  // namespace fry
