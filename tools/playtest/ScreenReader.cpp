// Reads the game's screen for the playtest bot: labels, buy buttons and their prices.
#include "ScreenReader.h"

#include <cstdlib>
#include <functional>

#include "app/automation/ObjectReport.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/tools/ToolMgr.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UIImage.h"
#include "ui/panels/LockPanel.h"

namespace fry {

namespace {
// Turns the live scene into what a player could read or tap: amounts on labels, tap points and the
// current world's priced buttons. Nothing is kept between calls, so each one reads the scene as it
// stands at that moment. Lookups by path go through ObjectReport, while the two searches walk down
// from the pool and hand back paths built by PathOf. ParseAmount serves both the price labels and
// the top bar, and an empty optional means "not shown or not readable", which callers must keep
// apart from zero.
constexpr const char* kTopBar = "UIRoot/NormalPanel/Win_TopDataWindow/Root/";
// Units beyond this many thousands are not looked for; the unit table is far shorter.
constexpr int kMaxUnits = 64;

// The UI text wins when an object carries both components. An empty optional means there is no
// text component at all, which differs from a label whose text is empty.
std::optional<std::string> TextOf(const GameObject& go) {
    if (const auto* text = go.GetComponent<Text>()) return text->text;
    if (const auto* mesh = go.GetComponent<TextMesh>()) return mesh->text;
    return std::nullopt;
}

// A buy button: the price label's parent, named as the panels name their buttons.
std::optional<Offer::Kind> KindOf(const std::string& buttonName) {
    // A parent with any other name yields no kind, and VisibleOffers then drops the price label it
    // holds.
    if (buttonName == "btnUnlock" || buttonName == "Lock") return Offer::Kind::Unlock;
    if (buttonName == "btnUpgrade") return Offer::Kind::Level;
    return std::nullopt;
}
}  // namespace

// strtod takes the leading number and whatever follows must equal a unit name exactly. With "K" as
// unit 1, "5.04K" splits into 5.04 and "K", the scale is 1000 after one step, and the result is
// 5040.
std::optional<double> ScreenReader::ParseAmount(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    // Written as a negated >= so that a NaN, which strtod accepts as text, is refused along with
    // negative numbers.
    if (end == begin || !(number >= 0.0)) return std::nullopt;
    const std::string unit(end);
    if (unit.empty()) return number;
    const ToolMgr& tools = ToolMgr::Instance();
    double scale = 1.0;
    for (int k = 1; k < kMaxUnits; ++k) {
        scale *= 1000.0;
        const std::string name = tools.GetUnit(k);
        // An empty name marks the end of the unit table. A suffix not found by then makes the
        // whole text unreadable, so a label like "12/50" is not mistaken for 12.
        if (name.empty()) break;
        if (name == unit) return number * scale;
    }
    return std::nullopt;
}

// Tests only that the object is active, not that it lies within the screen; TapPoint and OnScreen
// make that further test.
std::optional<std::string> ScreenReader::Label(Engine& engine, const std::string& path) {
    GameObject* go = ObjectReport::Find(engine, path);
    if (!go || !go->ActiveInHierarchy()) return std::nullopt;
    return TextOf(*go);
}

bool ScreenReader::OnScreen(Engine& engine, const std::string& path) {
    return TapPoint(engine, path).has_value();
}

std::optional<Vec2> ScreenReader::TapPoint(Engine& engine, const std::string& path) {
    GameObject* go = ObjectReport::Find(engine, path);
    if (!go || !go->ActiveInHierarchy()) return std::nullopt;
    return ObjectReport::ScreenPoint(engine, *go);
}

std::optional<std::string> ScreenReader::FindOnScreen(Engine& engine, const std::string& name) {
    Transform* pool = engine.GetScene().FindPath("Pool");
    if (!pool) return std::nullopt;
    std::optional<std::string> found;
    const std::function<void(Transform&)> visit = [&](Transform& t) {
        GameObject& go = t.gameObject();
        // Returning here skips the whole subtree, since nothing below an inactive object can be
        // active in the hierarchy. Once a match is found, the same test ends the calls still to
        // come.
        if (found || go.IsDestroyed() || !go.ActiveInHierarchy()) return;
        // A match that is off screen does not end the search: its children and the objects after
        // it are still tried.
        if (go.Name() == name && ObjectReport::ScreenPoint(engine, go)) {
            found = PathOf(go);
            return;
        }
        for (int i = 0; i < t.ChildCount() && !found; ++i)
            visit(*t.GetChild(i));
    };
    visit(*pool);
    return found;
}

std::vector<Offer> ScreenReader::VisibleOffers(Engine& engine) {
    std::vector<Offer> offers;
    // The current world is found by the name of its instance, so world 2 is looked up as
    // "Pool/World_2(Clone)". When no such object exists, there are no offers.
    const std::string world = "World_" + std::to_string(WorldMgr::Instance().CurWorldID()) + "(Clone)";
    Transform* root = engine.GetScene().FindPath("Pool/" + world);
    if (!root) return offers;
    const std::function<void(Transform&)> visit = [&](Transform& t) {
        GameObject& go = t.gameObject();
        if (go.IsDestroyed() || !go.ActiveInHierarchy()) return;
        if (go.Name() == "txtCost" && t.Parent()) {
            GameObject& button = t.Parent()->gameObject();
            const auto kind = KindOf(button.Name());
            const auto text = TextOf(go);
            // A lock that costs nothing says so instead of a price.
            const double cost = !text                           ? -1.0
                                : *text == LockPanel::kFreeText ? 0.0
                                                                : ParseAmount(*text).value_or(-1.0);
            const auto point = ObjectReport::ScreenPoint(engine, button);
            // The currency is the icon beside the price.
            const Transform* icon = button.transform().Find("Icon");
            // A missing icon, a hidden one or one without an image leaves the offer priced in
            // gold.
            const auto* image = icon && icon->gameObject().ActiveInHierarchy()
                                    ? icon->gameObject().GetComponent<UIImage>()
                                    : nullptr;
            const bool diamonds = image && image->sprite.find("diamond") != std::string::npos;
            // A price that cannot be read became -1 and is dropped here, while a free lock costs 0
            // and is kept. The button, not its label, must have a screen point, because that is
            // where the tap goes.
            if (kind && cost >= 0.0 && point)
                offers.push_back({*kind, diamonds, PathOf(button), cost, *point});
            return;
        }
        for (int i = 0; i < t.ChildCount(); ++i)
            visit(*t.GetChild(i));
    };
    visit(*root);
    return offers;
}

// The amount is only as exact as the label: digits that the printed form leaves out are lost.
std::optional<double> ScreenReader::ShownGold(Engine& engine) {
    const auto text = Label(engine, std::string(kTopBar) + "Money/txtMoney");
    return text ? ParseAmount(*text) : std::nullopt;
}

std::optional<double> ScreenReader::ShownDiamonds(Engine& engine) {
    const auto text = Label(engine, std::string(kTopBar) + "Diamond/txtDiamond");
    return text ? ParseAmount(*text) : std::nullopt;
}

// Climbs from the object to its root, putting each name in front of the path gathered so far.
std::string ScreenReader::PathOf(const GameObject& go) {
    std::string path;
    for (const Transform* t = &go.transform(); t; t = t->Parent()) {
        std::string segment = t->gameObject().Name();
        if (const Transform* parent = t->Parent()) {
            int before = 0;
            int same = 0;
            for (int i = 0; i < parent->ChildCount(); ++i) {
                const Transform* sibling = parent->GetChild(i);
                // Taken before this object is counted itself, so the index starts at 0. For live
                // children A, B, B and the last of them, one B came before and two share the name,
                // which gives "B[1]"; A stays plain. Destroyed siblings do not count.
                if (sibling == t) before = same;
                if (!sibling->gameObject().IsDestroyed() && sibling->gameObject().Name() == segment) ++same;
            }
            if (same > 1) segment += "[" + std::to_string(before) + "]";
        }
        path = path.empty() ? segment : segment + "/" + path;
    }
    return path;
}

}  // namespace fry
