// The interface system: lays out and draws the canvases and 3D labels, and runs the pointer event system.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Image.h"
#include "platform/scene/GameObject.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace fry {

class Canvas;
class Font;
class GlyphAtlas;
class Graphic;
class Input;
class PointerColliderRelay;
class Scene;
class Shadow;
class TextMesh;
class Transform;
struct PointerEvent;

class UISystem {
public:
    using SpriteLoader = std::function<SpritePtr(const std::string&)>;

    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // Images load their sprite paths through this (the asset store); without it every sprite is missing.
    void SetSpriteLoader(SpriteLoader loader) { m_spriteLoader = std::move(loader); }
    const SpriteLoader& GetSpriteLoader() const { return m_spriteLoader; }
    // Presses that no interface element takes go to scene colliders through the physics relay (the engine
    // gives its own); without one they reach nothing.
    void SetColliderRelay(PointerColliderRelay* relay) { m_relay = relay; }

    // The font text is drawn with. Unless set, the game's font is loaded on first need (Font::LoadDefault);
    // when it is missing an error is logged once and text draws nothing.
    void SetFont(std::shared_ptr<const Font> font);
    // The glyph atlas text draws from (created, and the font loaded, on first call).
    GlyphAtlas* Atlas();
    // Where a changed text is laid out (kept from frame to frame).
    TextLayoutRoom& LayoutRoom() { return m_layoutRoom; }
    // The atlas if text made one already (plain images then draw from its white block to share batches).
    GlyphAtlas* ExistingAtlas() const { return m_atlas.get(); }

    // The draw lists of one frame: a screen list per screen canvas with something to draw, in increasing
    // sortingOrder (creation order on ties), then a world list per world canvas and per 3D label. The lists
    // stay the system's (valid until the next pass), their storage reused from frame to frame.
    const std::vector<UIDrawList>& BuildDrawLists(Scene& scene, int screenWidth, int screenHeight);
    // Lays out every canvas (rectangles, element positions, graphics for the hit test) without drawing.
    void UpdateLayout(Scene& scene, int screenWidth, int screenHeight);
    // The input step: replays this frame's pointer events through the hit test; dispatches enter, exit,
    // down, up and click to the interface, and presses on no interface element to scene colliders.
    void ProcessInput(Scene& scene, const Input& input);
    // Whether the last pointer event was over an interface element (the camera does not drag then).
    bool IsPointerOverUI() const { return m_overUI; }
    // Every canvas's hit at the point (one per canvas at most), best first, from the last layout.
    std::vector<RaycastResult> RaycastAll(Scene& scene, Vec2 screenPoint);

    // Screen size used when no camera tells it (the input step before anything was drawn).
    void SetScreenSize(int width, int height);

private:
    struct GroupState {
        float alpha = 1.f;
        bool blocksRaycasts = true;
        bool interactable = true;
    };
    struct CanvasJob {
        Canvas* canvas;
        UIRect parentRect;
        GroupState group;
        bool root;
    };
    struct Frame;  // the state of one layout pass
    // What a component type is to this system, found once per type by its run-time type.
    enum class Role : uint8_t { Other, Ui };
    struct KnownType {
        const std::type_info* type;
        Role role;
    };
    Role RoleOf(Component* c);

    void RunPass(Scene& scene, int width, int height, std::vector<UIDrawList>* out);
    void LayoutCanvas(Frame& f, const CanvasJob& job);
    void Visit(Frame& f, Transform& t, const UIRect& parentRect, GroupState group, bool canvasRoot);
    void EmitGraphic(Frame& f, Graphic& g, Transform& t, const UIRect& rect, const GroupState& group,
                     Shadow* const* effects, int effectCount);
    void BuildTextMeshes(Frame& f);
    // The next draw list of the pass (a kept one, emptied), and the next batch of the list being built.
    UIDrawList& NextList(UIDrawList::Space space, int sortOrder);
    UIDrawBatch& NextBatch(Frame& f, const TextureSource* texture);
    // Drops the batches the list did not use this pass; a list left without any is given back.
    void FinishList(Frame& f);

    static void Raycast(const std::vector<GraphicRaycaster*>& raycasters, Vec2 screenPoint,
                        std::vector<RaycastResult>& results);
    void HandleEvent(Scene& scene, const PointerEvent& ev);
    void UpdateHover(Scene& scene, GameObject* hover, PointerEventData& data);
    void ColliderPress(Scene& scene, Vec2 position);
    void ColliderRelease(Scene& scene, Vec2 position);

    SpriteLoader m_spriteLoader;
    PointerColliderRelay* m_relay = nullptr;
    std::shared_ptr<const Font> m_font;
    std::unique_ptr<GlyphAtlas> m_atlas;
    int m_screenWidth = 540;
    int m_screenHeight = 960;

    std::vector<KnownType> m_knownTypes;
    uint64_t m_pass = 0;  // counts layout passes: stamps the button tints of the current one

    // Reused between frames so a steady interface allocates nothing.
    std::vector<UIVertex> m_scratch;
    TextLayoutRoom m_layoutRoom;
    // The draw lists of the last pass, screen lists first (by sort order), then world lists. Kept with their
    // batches between passes so that a frame drawing what the last one drew takes no new memory.
    std::vector<UIDrawList> m_lists;
    size_t m_listCount = 0;  // lists in use in the pass being built
    // Lists and batches a pass did not need, with their room, for the next pass that does.
    std::vector<UIDrawList> m_spareLists;
    std::vector<UIDrawBatch> m_spareBatches;
    std::vector<CanvasJob> m_jobs;  // the canvases of a pass still to lay out, kept for its room
    std::vector<Canvas*> m_canvases;
    std::vector<TextMesh*> m_labels;
    std::vector<GraphicRaycaster*> m_raycasters;  // as of the last pass; the input step uses them

    // Pointer state, by handle: objects may go between events.
    ObjectHandle m_hover;
    ObjectHandle m_press;
    Vec2 m_pressPosition{0.f};
    bool m_overUI = false;
};

}  // namespace fry
