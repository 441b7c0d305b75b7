// The interface system: layout, drawing, hit testing and pointer event dispatch.
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <typeinfo>

#include "platform/input/Input.h"
#include "platform/physics/PointerColliderRelay.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/TextMesh.h"

namespace fry {

namespace {

// At most this many graphics and effects count per object; more on one object is not a layout we make.
constexpr int kMaxPerObject = 4;

// IPointerHandler is reached by a cast to another base of the component, so the result is null for
// one that does not implement it. A destroyed or inactive component counts as no handler:
// FindHandler then goes on to the parent.
IPointerHandler* AsHandler(Component* c) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<IPointerHandler*>(c);
}

bool HasHandler(const GameObject& go) {
    for (const auto& c : go.Components())
        if (AsHandler(c.get())) return true;
    return false;
}

// The first object from `go` up through its parents that handles pointer events.
GameObject* FindHandler(GameObject* go) {
    // A null `go` gives null at once, which HandleEvent relies on when the pointer hits nothing.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->Parent())
        if (HasHandler(t->gameObject())) return &t->gameObject();
    return nullptr;
}

template <class Fn>
void SendPointer(GameObject* go, Fn fn, const PointerEventData& data) {
    if (!go) return;
    // Handlers are gathered before the first call, because a called handler may add components to
    // this object and upset the loop over them. One that an earlier handler disables still gets
    // this event.
    std::vector<IPointerHandler*> handlers;
    for (const auto& c : go->Components())
        if (IPointerHandler* h = AsHandler(c.get())) handlers.push_back(h);
    for (IPointerHandler* h : handlers)
        (h->*fn)(data);
}

// Compares axis by axis, so the tolerance is a box and not a distance; a difference of exactly
// `tolerance` still counts as near.
bool Near(const Vec3& a, const Vec3& b, float tolerance) {
    const Vec3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

bool SameRotation(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle between them, so the limit lets through a turn of about 0.05 degrees.
    return std::abs(glm::dot(a, b)) > 1.f - 1e-7f;
}

// Each test decides only when the two differ: a canvas order of 5 beats one of 2 whatever the
// depths, and depth counts only between hits of equal order.
bool Overlay(const RaycastResult& a, const RaycastResult& b) {
    // Best first: screen canvases draw over the world, then higher canvas order, then what is drawn on top,
    // then the nearer, then the earlier found.
    if (a.screenSpace != b.screenSpace) return a.screenSpace;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

}  // namespace

// Lives on the stack of RunPass. The fields from `canvas` down are rewritten by LayoutCanvas for
// each canvas, so two canvases can't be in work at once; that is why nested ones are queued and
// not visited on the spot.
struct UISystem::Frame {
    explicit Frame(std::vector<CanvasJob>& keptJobs) : jobs(keptJobs) {}
    Scene* scene = nullptr;
    int width = 1;
    int height = 1;
    std::vector<UIDrawList>* out = nullptr;
    Camera* camera = nullptr;
    std::vector<CanvasJob>& jobs;  // the system's m_jobs, kept for its room
    size_t nextJob = 0;
    // The canvas being laid out.
    Canvas* canvas = nullptr;
    bool world = false;
    float pixelsPerUnit = 1.f;
    Mat4 canvasInverse{1.f};
    UIDrawList* list = nullptr;  // the canvas's list being filled (out set), in the system's m_lists
    size_t batchesUsed = 0;      // batches of `list` filled so far
};

UISystem::UISystem() = default;
UISystem::~UISystem() = default;

void UISystem::SetFont(std::shared_ptr<const Font> font) {
    m_font = std::move(font);
    // The atlas holds glyphs of the old font; dropping it makes the next Atlas() call build one
    // from the new font.
    m_atlas.reset();
}

GlyphAtlas* UISystem::Atlas() {
    if (!m_atlas) {
        if (!m_font) {
            // Loaded through a separate pointer because m_font points to a const Font, which can't
            // be loaded into.
            auto font = std::make_shared<Font>();
            font->LoadDefault();
            m_font = std::move(font);
        }
        m_atlas = std::make_unique<GlyphAtlas>(m_font);
    }
    return m_atlas.get();
}

void UISystem::SetScreenSize(int width, int height) {
    // At least one pixel each way, so a 0 x 0 window does not bring an empty size into the scaling
    // in LayoutCanvas.
    m_screenWidth = std::max(width, 1);
    m_screenHeight = std::max(height, 1);
}

const std::vector<UIDrawList>& UISystem::BuildDrawLists(Scene& scene, int screenWidth, int screenHeight) {
    // NextList fills the member m_lists itself, so `out` must be that same vector; otherwise
    // RunPass would trim and sort the wrong one.
    RunPass(scene, screenWidth, screenHeight, &m_lists);
    return m_lists;
}

// The first m_listCount entries of m_lists are in use. The next one is taken from those left by
// the last pass, then from the spares, and only then made new. Growing m_lists may move the lists,
// so a returned reference holds only until the next call. Old batches stay in the list for
// NextBatch to reuse and FinishList to remove.
UIDrawList& UISystem::NextList(UIDrawList::Space space, int sortOrder) {
    if (m_listCount == m_lists.size()) {
        if (m_spareLists.empty()) {
            m_lists.emplace_back();
        } else {
            m_lists.push_back(std::move(m_spareLists.back()));
            m_spareLists.pop_back();
        }
    }
    UIDrawList& list = m_lists[m_listCount++];
    list.space = space;
    list.sortOrder = sortOrder;
    list.depthPoint = Vec3(0.f);
    return list;
}

UIDrawBatch& UISystem::NextBatch(Frame& f, const TextureSource* texture) {
    UIDrawList& list = *f.list;
    if (f.batchesUsed == list.batches.size()) {
        if (m_spareBatches.empty()) {
            list.batches.emplace_back();
        } else {
            list.batches.push_back(std::move(m_spareBatches.back()));
            m_spareBatches.pop_back();
        }
    }
    UIDrawBatch& batch = list.batches[f.batchesUsed++];
    batch.texture = texture;
    batch.vertices.clear();  // keeps its room
    return batch;
}

// Must run before another list is opened: giving an empty list back lowers m_listCount by one,
// which is right only while that list is the last taken. With 5 batches kept and 2 used, 3 move to
// the spares.
void UISystem::FinishList(Frame& f) {
    // Batches this pass did not use keep their room for a later one.
    std::vector<UIDrawBatch>& batches = f.list->batches;
    while (batches.size() > f.batchesUsed) {
        m_spareBatches.push_back(std::move(batches.back()));
        batches.pop_back();
    }
    if (f.batchesUsed == 0) --m_listCount;  // the last one taken: the next canvas uses it
    f.list = nullptr;
    f.batchesUsed = 0;
}

void UISystem::UpdateLayout(Scene& scene, int screenWidth, int screenHeight) {
    RunPass(scene, screenWidth, screenHeight, nullptr);
}

// Gathers the active canvases, labels and raycasters, lays out the canvases through the job queue,
// then builds the labels and sorts the lists. With `out` null no list is opened and labels are
// skipped, but each canvas still gets the records the hit test needs.
void UISystem::RunPass(Scene& scene, int width, int height, std::vector<UIDrawList>* out) {
    SetScreenSize(width, height);
    Frame f{m_jobs};
    f.scene = &scene;
    f.width = m_screenWidth;
    f.height = m_screenHeight;
    f.out = out;
    // The scene's lists of canvases, labels and raycasters (in creation order), not a walk over every
    // component.
    m_canvases.clear();
    m_labels.clear();
    m_raycasters.clear();
    bool needCamera = false;
    for (Component* c : scene.Listed(SceneList::Canvas)) {
        if (!c->IsActiveAndEnabled()) continue;
        auto* canvas = static_cast<Canvas*>(c);
        m_canvases.push_back(canvas);
        needCamera = needCamera || canvas->renderMode == RenderMode::WorldSpace;
    }
    for (Component* c : scene.Listed(SceneList::Label))
        if (c->IsActiveAndEnabled()) m_labels.push_back(static_cast<TextMesh*>(c));
    needCamera = needCamera || !m_labels.empty();
    for (Component* c : scene.Listed(SceneList::Raycaster))
        if (c->IsActiveAndEnabled()) m_raycasters.push_back(static_cast<GraphicRaycaster*>(c));
    // Only world canvases and labels use the camera, so it is not looked up for a purely
    // screen-space interface.
    f.camera = needCamera ? Camera::Main(scene) : nullptr;
    // A text that brings new glyphs may grow the atlas and move the glyphs of texts laid out before it in
    // this pass; once more then finds every glyph where it stays.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // With no atlas yet 0 stands in for its epoch, so an atlas created during the attempt with
        // another epoch causes one more. The limit of three ends the loop even if the epoch keeps
        // changing.
        const uint64_t epoch = m_atlas ? m_atlas->Epoch() : 0;
        // A new stamp per attempt makes tints set in an earlier attempt stale.
        ++m_pass;
        f.jobs.clear();
        f.nextJob = 0;
        m_listCount = 0;
        for (Canvas* c : m_canvases)
            if (c->IsRootCanvas()) f.jobs.push_back({c, UIRect{}, GroupState{}, true});
        // Nested canvases found on the way are queued behind, so the list grows while it is worked through.
        while (f.nextJob < f.jobs.size()) {
            // A copy, not a reference: Visit may push nested canvases to f.jobs, and the growth
            // would leave a reference dangling.
            const CanvasJob job = f.jobs[f.nextJob++];
            LayoutCanvas(f, job);
        }
        if (out) BuildTextMeshes(f);
        if (!m_atlas || m_atlas->Epoch() == epoch) break;
    }
    if (!out) return;
    // Lists beyond this pass's (fewer are drawn than before) are put aside with their room.
    while (out->size() > m_listCount) {
        m_spareLists.push_back(std::move(out->back()));
        out->pop_back();
    }
    // Screen lists first, by sort order, then world lists, each in the order built. An insertion sort in
    // place: stable, allocation-free (lists move by their buffers), and the lists are few.
    const auto before = [](const UIDrawList& a, const UIDrawList& b) {
        if (a.space != b.space) return a.space == UIDrawList::Space::Screen;
        return a.space == UIDrawList::Space::Screen && a.sortOrder < b.sortOrder;
    };
    // World, Screen 3, Screen 1 becomes Screen 3, World, Screen 1 after the first step and Screen
    // 1, Screen 3, World after the second.
    for (size_t i = 1; i < out->size(); ++i)
        for (size_t j = i; j > 0 && before((*out)[j], (*out)[j - 1]); --j)
            std::swap((*out)[j], (*out)[j - 1]);
}

void UISystem::LayoutCanvas(Frame& f, const CanvasJob& job) {
    Canvas& c = *job.canvas;
    c.m_graphics.clear();
    // Depths worked out for the old records do not fit the ones about to be collected.
    c.m_depthsValid = false;
    c.m_screenSize = Vec2(float(f.width), float(f.height));
    const Canvas* root = job.root ? &c : c.RootCanvas();
    f.canvas = &c;
    f.world = root->renderMode == RenderMode::WorldSpace;
    Transform& t = c.transform();
    RectTransform* rt = c.gameObject().GetComponent<RectTransform>();

    if (job.root && !f.world) {
        // The built-in scaler: 750 units across the screen; the canvas's transform maps units to pixels.
        const float factor = Canvas::ScaleFactorFor(f.width);
        // With a factor of 2, a 1500 x 3000 pixel screen measures 750 x 1500 units, and the
        // rectangle runs from (-375, -750) to (375, 750) around the centre.
        const Vec2 size(float(f.width) / factor, float(f.height) / factor);
        c.m_scaleFactor = factor;
        c.m_rect = UIRect{-size * 0.5f, size * 0.5f};
        // Only what changed is written: a write marks the whole tree's world matrices stale.
        const Vec3 centre(float(f.width) * 0.5f, float(f.height) * 0.5f, 0.f);
        if (!Near(t.Position(), centre, 1e-3f)) t.SetPosition(centre);
        if (!SameRotation(t.Rotation(), Quat(1.f, 0.f, 0.f, 0.f))) t.SetRotation(Quat(1.f, 0.f, 0.f, 0.f));
        // The parent's scale is divided out so that the world scale equals the factor: factor 2
        // under a parent scaled by 4 gives a local scale of 0.5. A parent axis of almost zero
        // counts as 1 to avoid dividing by it.
        Vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : Vec3(1.f);
        for (int i = 0; i < 3; ++i)
            if (std::abs(parentScale[i]) < 1e-6f) parentScale[i] = 1.f;
        const Vec3 scale = Vec3(factor) / parentScale;
        if (!Near(t.LocalScale(), scale, 1e-6f)) t.SetLocalScale(scale);
        if (rt) {
            // The screen decides this rectangle, so the values a template gave the root are
            // overwritten on each pass.
            rt->anchorMin = rt->anchorMax = Vec2(0.f);
            rt->pivot = Vec2(0.5f);
            rt->sizeDelta = size;
            rt->SetRectDirect(c.m_rect);
        }
    } else if (job.root) {
        c.m_scaleFactor = 1.f;
        const Vec2 size = rt ? rt->sizeDelta : Vec2(0.f);
        const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
        // Places the rectangle around the pivot: size (200, 100) with pivot (0.5, 0) gives (-100,
        // 0) to (100, 100). Without a RectTransform it is empty.
        c.m_rect = UIRect{-pivot * size, (Vec2(1.f) - pivot) * size};
        if (rt) rt->SetRectDirect(c.m_rect);
        if (c.faceCamera && f.camera) {
            // Takes the camera's own rotation, so the canvas lies parallel to the view plane and
            // does not turn towards the camera's position. Done before Visit, so the elements are
            // placed with the turned matrix.
            const Quat facing = f.camera->transform().Rotation();
            if (!SameRotation(t.Rotation(), facing)) t.SetRotation(facing);
        }
    } else {
        // The root's factor is already set here, because RunPass queues all root canvases ahead of
        // the nested ones.
        c.m_scaleFactor = root->m_scaleFactor;
    }
    // The lower limit keeps a zero or negative setting out of the graphics' build context.
    f.pixelsPerUnit = f.world ? std::max(root->dynamicPixelsPerUnit, 0.01f) : c.m_scaleFactor;

    if (f.out) {
        f.list = &NextList(f.world ? UIDrawList::Space::World : UIDrawList::Space::Screen, c.sortingOrder);
        f.batchesUsed = 0;
    }
    // The canvas's own rectangle is placed while visiting it (a nested one is an element of its parent).
    f.canvasInverse = Mat4(1.f);
    Visit(f, t, job.parentRect, job.group, true);
    if (f.list) {
        // Read after Visit, which lays out a nested canvas's own rectangle, and before FinishList,
        // which clears f.list.
        f.list->depthPoint = t.Position();
        FinishList(f);
    }
}

// Walks depth first and emits an object's graphics before its children, so children and later
// siblings are drawn on top. An inactive object cuts off its whole subtree. `group` is passed by
// value, so what a CanvasGroup changes reaches its descendants but not its siblings.
void UISystem::Visit(Frame& f, Transform& t, const UIRect& parentRect, GroupState group, bool canvasRoot) {
    GameObject& go = t.gameObject();
    if (!go.ActiveSelf()) return;

    RectTransform* rt = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* cg = nullptr;
    Button* button = nullptr;
    Graphic* graphics[kMaxPerObject];
    Shadow* effects[kMaxPerObject];
    int graphicCount = 0;
    int effectCount = 0;
    // One walk sorts the components into slots. The first enabled one of a kind wins, except that
    // a RectTransform counts even when disabled; graphics and effects beyond kMaxPerObject are
    // left out, as the arrays have no room for them.
    for (const auto& up : go.Components()) {
        Component* comp = up.get();
        if (comp->IsDestroyed() || RoleOf(comp) != Role::Ui) continue;
        auto* ui = static_cast<UIBehaviour*>(comp);
        switch (ui->UIKind()) {
            case UIBehaviour::Kind::RectTransform:
                if (!rt) rt = static_cast<RectTransform*>(ui);
                break;
            case UIBehaviour::Kind::Canvas:
                if (!canvas && ui->Enabled()) canvas = static_cast<Canvas*>(ui);
                break;
            case UIBehaviour::Kind::CanvasGroup:
                if (!cg && ui->Enabled()) cg = static_cast<CanvasGroup*>(ui);
                break;
            case UIBehaviour::Kind::Graphic:
                if (graphicCount < kMaxPerObject && ui->Enabled())
                    graphics[graphicCount++] = static_cast<Graphic*>(ui);
                break;
            case UIBehaviour::Kind::Effect:
                if (effectCount < kMaxPerObject && ui->Enabled())
                    effects[effectCount++] = static_cast<Shadow*>(ui);
                break;
            case UIBehaviour::Kind::Button:
                if (!button && ui->Enabled()) button = static_cast<Button*>(ui);
                break;
            default:
                break;
        }
    }

    // Without the canvasRoot test a canvas would queue itself again on its own visit. The group is
    // passed on before this object's CanvasGroup is applied, since that happens when the queued
    // job visits the object; applying it here too would count its alpha twice.
    if (canvas && !canvasRoot) {
        // A nested canvas: laid out and drawn in its own list, after this one.
        f.jobs.push_back({canvas, parentRect, group, false});
        return;
    }

    UIRect rect;
    // LayoutCanvas has already set a root's rectangle; a nested canvas still goes through
    // ApplyLayout like any element.
    const bool fixedRoot = canvasRoot && f.canvas->IsRootCanvas();
    if (fixedRoot) {
        rect = f.canvas->m_rect;
    } else if (rt) {
        rect = rt->ApplyLayout(parentRect);
    } else {
        // A plain object: its children lay out in the parent's rectangle, seen from its own origin.
        const Vec2 offset(t.LocalPosition());
        // A parent range of -100 to 100 seen from an object at x = 30 becomes -130 to 70.
        rect = UIRect{parentRect.min - offset, parentRect.max - offset};
    }
    if (canvasRoot) {
        f.canvas->m_rect = rect;
        // Taken only after the layout above, so that it matches the canvas's final placement.
        if (f.world) f.canvasInverse = glm::inverse(t.LocalToWorldMatrix());
    }

    if (cg) {
        // The reset comes first, so the group's own values still apply. Otherwise alphas multiply,
        // 0.5 inside 0.5 giving 0.25, and one false flag on the way down holds for everything
        // below.
        if (cg->ignoreParentGroups) group = GroupState{};
        group.alpha *= cg->alpha;
        group.blocksRaycasts = group.blocksRaycasts && cg->blocksRaycasts;
        group.interactable = group.interactable && cg->interactable;
    }
    // Set before this object's graphics and its children are emitted, so a target among them finds
    // its tint ready. The stamp lets EmitGraphic ignore a tint from an earlier pass.
    if (button && button->transition == ButtonTransition::ColorTint)
        if (Graphic* target = button->GetTargetGraphic()) {
            target->m_tint = button->CurrentTint(group.interactable);
            target->m_tintPass = m_pass;
        }

    for (int i = 0; i < graphicCount; ++i)
        EmitGraphic(f, *graphics[i], t, rect, group, effects, effectCount);
    for (Transform* child : t.Children())
        Visit(f, *child, rect, group, false);
}

// Builds the graphic's vertices in element space, lets the effects change them, then moves them to
// world space and tints them. The outcome goes two ways: a record for the hit test, and vertices
// for the draw list when one is open.
void UISystem::EmitGraphic(Frame& f, Graphic& g, Transform& t, const UIRect& rect, const GroupState& group,
                           Shadow* const* effects, int effectCount) {
    g.EnsureRegistered(*f.canvas);
    m_scratch.clear();
    const TextureSource* texture = nullptr;
    GraphicBuildContext ctx{rect, f.pixelsPerUnit, this};
    g.Populate(ctx, m_scratch, texture);
    // Effects run in component order, each on the mesh the one before it left.
    for (int i = 0; i < effectCount; ++i)
        effects[i]->ModifyMesh(m_scratch);

    const Color tint = g.m_tintPass == m_pass ? g.m_tint : Color(1.f);
    // The group's alpha scales only the alpha channel: a tint alpha of 0.8 in a group of 0.5 gives
    // 0.4.
    const Color mul(Vec3(tint), tint.a * group.alpha);
    const Mat4& m = t.LocalToWorldMatrix();
    // Generated vertices lie in the element's plane (z = 0): two columns and the origin place them.
    const Vec3 ax(m[0]), ay(m[1]), origin(m[3]);

    CanvasGraphic record;
    record.graphic = &g;
    record.object = g.gameObject().Handle();
    record.localToWorld = m;
    record.rect = rect;
    record.registration = g.RegistrationOrder();
    record.raycastable = g.raycastTarget && group.blocksRaycasts;
    Vec2 lo(0.f), hi(0.f);
    bool any = false;
    // Bounds are kept in the canvas's own plane for a world canvas and in pixels for a screen one.
    // The first point sets both corners; otherwise the starting (0, 0) would always be inside the
    // box.
    auto grow = [&](const Vec3& worldPos) {
        const Vec2 p = f.world ? Vec2(f.canvasInverse * Vec4(worldPos, 1.f)) : Vec2(worldPos);
        lo = any ? glm::min(lo, p) : p;
        hi = any ? glm::max(hi, p) : p;
        any = true;
    };
    for (UIVertex& v : m_scratch) {
        // The third column matters only for a vertex whose z is not 0.
        v.position = origin + ax * v.position.x + ay * v.position.y + Vec3(m[2]) * v.position.z;
        v.color *= mul;
        grow(v.position);
    }
    if (!any) {
        // Nothing drawn (an empty label, a fill of 0): the rectangle stands in for the depth order.
        grow(Vec3(m * Vec4(rect.min, 0.f, 1.f)));
        grow(Vec3(m * Vec4(rect.max.x, rect.min.y, 0.f, 1.f)));
        grow(Vec3(m * Vec4(rect.min.x, rect.max.y, 0.f, 1.f)));
        grow(Vec3(m * Vec4(rect.max, 0.f, 1.f)));
    }
    record.boundsMin = lo;
    record.boundsMax = hi;
    // Recorded even when it takes no hits or drew nothing, and in drawing order.
    f.canvas->m_graphics.push_back(record);

    if (!f.list || m_scratch.empty()) return;
    // Only the last batch may be extended. Textures A, B, A need three batches, because adding the
    // third graphic to the first batch would draw it beneath B.
    UIDrawBatch* batch = f.batchesUsed > 0 ? &f.list->batches[f.batchesUsed - 1] : nullptr;
    if (!batch || batch->texture != texture) batch = &NextBatch(f, texture);
    ReserveVertices(batch->vertices, batch->vertices.size() + m_scratch.size());
    batch->vertices.insert(batch->vertices.end(), m_scratch.begin(), m_scratch.end());
}

// The dynamic_cast runs once per component type; later calls find the type by its address in a
// short list. Should a type have two addresses, it merely gets a second entry with the same role.
UISystem::Role UISystem::RoleOf(Component* c) {
    const std::type_info* type = &typeid(*c);
    for (const KnownType& k : m_knownTypes)
        if (k.type == type) return k.role;
    const Role role = dynamic_cast<UIBehaviour*>(c) ? Role::Ui : Role::Other;
    m_knownTypes.push_back({type, role});
    return role;
}

void UISystem::BuildTextMeshes(Frame& f) {
    const std::vector<TextMesh*>& labels = m_labels;
    // Comes before Atlas(), so a scene without labels does not load a font here.
    if (labels.empty()) return;
    GlyphAtlas* atlas = Atlas();
    if (!atlas->HasFont()) return;
    for (TextMesh* tm : labels) {
        if (tm->text.empty()) continue;
        m_scratch.clear();
        tm->Populate(*atlas, m_layoutRoom, m_scratch);
        if (m_scratch.empty()) continue;
        const Transform& t = tm->transform();
        const Vec3 pos = t.Position();
        // A label facing the camera keeps its position and world scale, and only its rotation is
        // replaced by the camera's.
        Mat4 m = t.LocalToWorldMatrix();
        if (tm->faceCamera && f.camera)
            m = glm::translate(Mat4(1.f), pos) * glm::mat4_cast(f.camera->transform().Rotation()) *
                glm::scale(Mat4(1.f), t.LossyScale());
        // Each label has a list of its own, with its own depth point. The sort order of 0 has no
        // effect, as RunPass keeps world lists in the order built.
        f.list = &NextList(UIDrawList::Space::World, 0);
        f.list->depthPoint = pos;
        f.batchesUsed = 0;
        UIDrawBatch& batch = NextBatch(f, atlas);
        // Affine: the rotation-scale columns and the translation, without a full product per vertex.
        const Vec3 cx(m[0]), cy(m[1]), cz(m[2]), origin(m[3]);
        ReserveVertices(batch.vertices, m_scratch.size());
        batch.vertices = m_scratch;  // into the batch's kept room
        for (UIVertex& v : batch.vertices)
            v.position = origin + cx * v.position.x + cy * v.position.y + cz * v.position.z;
        FinishList(f);
    }
}

void UISystem::Raycast(const std::vector<GraphicRaycaster*>& raycasters, Vec2 screenPoint,
                       std::vector<RaycastResult>& results) {
    // Checked again because a handler of an earlier event in the same step may have switched the
    // raycaster off.
    for (GraphicRaycaster* r : raycasters)
        if (r->IsActiveAndEnabled()) r->Raycast(screenPoint, results);
    std::stable_sort(results.begin(), results.end(), Overlay);
}

std::vector<RaycastResult> UISystem::RaycastAll(Scene& scene, Vec2 screenPoint) {
    std::vector<RaycastResult> results;
    // A local list, so that a query made from a handler leaves m_raycasters, which the input step
    // is using, alone.
    std::vector<GraphicRaycaster*> raycasters;
    for (Component* c : scene.Listed(SceneList::Raycaster))
        if (c->IsActiveAndEnabled()) raycasters.push_back(static_cast<GraphicRaycaster*>(c));
    Raycast(raycasters, screenPoint, results);
    return results;
}

void UISystem::ProcessInput(Scene& scene, const Input& input) {
    const auto& events = input.FrameEvents();
    if (events.empty()) return;
    int w = m_screenWidth, h = m_screenHeight;
    if (const Camera* cam = Camera::Main(scene)) {
        w = cam->PixelWidth();
        h = cam->PixelHeight();
    }
    // One layout serves all events of the frame, and it also refreshes m_raycasters. What a
    // handler moves is hit at its old place until the next pass.
    RunPass(scene, w, h, nullptr);
    for (const PointerEvent& ev : events)
        HandleEvent(scene, ev);
}

void UISystem::UpdateHover(Scene& scene, GameObject* hover, PointerEventData& data) {
    GameObject* old = scene.Get(m_hover);
    if (old == hover) return;
    // Stored before the events go out, so a handler already meets the new state. Exit is sent
    // before enter, and an old object that no longer exists gets no exit.
    m_hover = hover ? hover->Handle() : ObjectHandle{};
    data.pointerEnter = hover;
    if (old) SendPointer(old, &IPointerHandler::OnPointerExit, data);
    if (hover) SendPointer(hover, &IPointerHandler::OnPointerEnter, data);
}

void UISystem::HandleEvent(Scene& scene, const PointerEvent& ev) {
    // The raycasters of the pass that opened this input step: nothing is freed before the step ends.
    std::vector<RaycastResult> hits;
    Raycast(m_raycasters, ev.position, hits);
    const RaycastResult* top = hits.empty() ? nullptr : &hits.front();
    // Any hit counts, even one without a handler: a plain panel still keeps the press from the
    // colliders behind it.
    m_overUI = top != nullptr;
    GameObject* handler = FindHandler(top ? top->gameObject : nullptr);

    PointerEventData data;
    data.position = ev.position;
    // Points into the local `hits`, so a handler must not keep it after the call.
    data.raycast = top;
    if (ev.kind == PointerEvent::Kind::Down) m_pressPosition = ev.position;
    data.pressPosition = m_pressPosition;
    data.pointerPress = scene.Get(m_press);
    data.pointerEnter = scene.Get(m_hover);
    // Hover is brought up to date before the event itself, so a touch that starts on an object
    // sends enter before down. For a move this is the only work.
    UpdateHover(scene, handler, data);

    switch (ev.kind) {
        case PointerEvent::Kind::Down:
            m_press = handler ? handler->Handle() : ObjectHandle{};
            data.pointerPress = handler;
            if (handler) SendPointer(handler, &IPointerHandler::OnPointerDown, data);
            if (top) {
                if (m_relay) m_relay->Cancel();
            } else {
                ColliderPress(scene, ev.position);
            }
            break;
        case PointerEvent::Kind::Up: {
            GameObject* pressed = scene.Get(m_press);
            // Cleared before the handlers run; data.pointerPress still names the pressed object.
            // Up goes to that object wherever the pointer is, but click only if it is released
            // over the same handler.
            m_press = {};
            if (pressed) {
                SendPointer(pressed, &IPointerHandler::OnPointerUp, data);
                if (pressed == handler) SendPointer(pressed, &IPointerHandler::OnPointerClick, data);
            }
            // Also passed on when released over the interface, so the relay can end a press it
            // took earlier.
            ColliderRelease(scene, ev.position);
            break;
        }
        case PointerEvent::Kind::Move:
            break;
    }
}

// Does nothing without a relay or a main camera, since the screen point can't become a ray without
// one.
void UISystem::ColliderPress(Scene& scene, Vec2 position) {
    const Camera* cam = Camera::Main(scene);
    if (!m_relay || !cam) return;
    m_relay->OnPress(scene, cam->ScreenPointToRay(position));
}

void UISystem::ColliderRelease(Scene& scene, Vec2 position) {
    const Camera* cam = Camera::Main(scene);
    if (!m_relay || !cam) return;
    m_relay->OnRelease(scene, cam->ScreenPointToRay(position));
}

}  // namespace fry
