// Looks at one scene object for a script.
#include "app/automation/ObjectReport.h"

#include <string>
#include <string_view>

#include "app/automation/DumpFormat.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"

namespace fry {

namespace {
// "Car(Clone)[2]" is the third child named "Car(Clone)"; a plain name is the first.
Transform* NthChild(Transform& parent, std::string_view segment) {
    size_t nth = 0;
    if (segment.size() > 2 && segment.back() == ']') {
        const size_t open = segment.rfind('[');
        const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
        if (open != std::string_view::npos && !digits.empty() && digits.size() < 4 &&
            digits.find_first_not_of("0123456789") == std::string_view::npos) {
            nth = static_cast<size_t>(std::stoi(std::string(digits)));
            segment = segment.substr(0, open);
        }
    }
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Transform* child = parent.GetChild(i);
        if (child->gameObject().IsDestroyed() || child->gameObject().Name() != segment) continue;
        if (nth == 0) return child;
        --nth;
    }
    return nullptr;
}
}  // namespace

GameObject* ObjectReport::Find(Engine& engine, const std::string& path) {
    if (path.find('[') == std::string::npos) {
        Transform* t = engine.GetScene().FindPath(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Among children of one name, "[k]" after a segment picks the k-th (from 0).
    const size_t slash = path.find('/');
    Transform* t = engine.GetScene().FindPath(path.substr(0, slash));
    for (size_t from = slash; t && from != std::string::npos;) {
        const size_t next = path.find('/', from + 1);
        t = NthChild(
            *t, std::string_view(path).substr(from + 1, next == std::string::npos ? next : next - from - 1));
        from = next;
    }
    return t ? &t->gameObject() : nullptr;
}

std::optional<Vec2> ObjectReport::ScreenPoint(Engine& engine, const GameObject& go) {
    const int width = engine.ScreenWidth();
    const int height = engine.ScreenHeight();
    std::optional<Vec2> point;
    const auto* rect = go.GetComponent<RectTransform>();
    if (rect && go.GetComponentInParent<Canvas>()) {
        // Rectangles are those of the last layout; an element opened since then has none yet.
        engine.UI().UpdateLayout(engine.GetScene(), width, height);
        point = rect->ScreenRect().Center();
    } else if (Camera* cam = Camera::Main(engine.GetScene())) {
        cam->SetPixelSize(width, height);  // as the next frame will; a run may look before its first one
        const Vec3 p = cam->WorldToScreenPoint(go.transform().Position());
        if (p.z > 0.f) point = Vec2(p.x, p.y);
    }
    if (!point) return std::nullopt;
    if (!(point->x >= 0.f && point->y >= 0.f && point->x <= float(width) && point->y <= float(height)))
        return std::nullopt;
    return point;
}

nlohmann::ordered_json ObjectReport::Describe(Engine& engine, const std::string& path) {
    nlohmann::ordered_json out = {{"path", path}};
    GameObject* go = Find(engine, path);
    out["found"] = go != nullptr;
    if (!go) return out;
    out["active"] = go->ActiveSelf();
    out["visible"] = go->ActiveInHierarchy();
    // The screen point first: it lays the interface out, which may move an element placed since the last.
    const auto screen = ScreenPoint(engine, *go);
    out["position"] = DumpFormat::Vector(go->transform().Position());
    out["screen"] = screen ? DumpFormat::Vector(*screen) : nullptr;
    if (const auto* text = go->GetComponent<Text>()) {
        out["text"] = text->text;
    } else if (const auto* label = go->GetComponent<TextMesh>()) {
        out["text"] = label->text;
        out["color"] = DumpFormat::ColorHex(label->color);
    }
    if (const auto* graphic = go->GetComponent<Graphic>())
        out["color"] = DumpFormat::ColorHex(graphic->color);
    if (const auto* image = go->GetComponent<UIImage>()) {
        out["fill"] = DumpFormat::Float(image->fillAmount);
        if (!image->sprite.empty()) out["sprite"] = image->sprite;
    }
    // How fast its clips play: a machine works twice as fast while a boost runs.
    if (const auto* animator = go->GetComponent<Animator>())
        out["animatorSpeed"] = DumpFormat::Float(animator->speed);
    return out;
}

}  // namespace fry
