// The engine's show scene: the buttons count their clicks and grow the fill bar.
#include "app/DemoScene.h"

#include <algorithm>
#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace fry {

// Instantiates the demo template and connects its buttons to its label and fill bar. Objects are
// looked up by path, and a part that is not found leaves its button unconnected or its listener
// idle, while the result is still true. The listeners keep raw pointers to the label and bar, so
// these must outlive any click.
bool DemoScene::Build(Engine& engine) {
    TemplatePtr t = engine.Assets().LoadTemplate(kTemplate);
    if (!t) {
        Log::Error(std::string("The demo scene template is missing: ") + kTemplate);
        return false;
    }
    Scene& scene = engine.GetScene();
    GameObject* root = scene.Instantiate(*t);
    Transform& r = root->transform();
    auto* gold = r.Find("UIRoot/TopBar/Gold")
                     ? r.Find("UIRoot/TopBar/Gold")->gameObject().GetComponent<Text>()
                     : nullptr;
    auto* fill = r.Find("UIRoot/Progress/Fill")
                     ? r.Find("UIRoot/Progress/Fill")->gameObject().GetComponent<UIImage>()
                     : nullptr;
    Transform* upgrade = r.Find("UIRoot/Upgrade");
    if (upgrade && gold && fill) {
        if (auto* button = upgrade->gameObject().GetComponent<Button>()) {
            // Plain counters kept by the listener itself: the scene lives as long as the engine.
            button->onClick.AddListener([gold, fill, clicks = 0]() mutable {
                ++clicks;
                gold->text = std::to_string(1250 + clicks * 125);
                // The first click shows 1375 and a fill of 0.55; the tenth fills the bar, and
                // later clicks raise only the number.
                fill->fillAmount = std::min(1.f, 0.5f + 0.05f * float(clicks));
            });
        }
    }
    if (Transform* map = r.Find("UIRoot/Map")) {
        if (auto* button = map->gameObject().GetComponent<Button>())
            button->onClick.AddListener([fill] {
                // Resets the bar but not the click count: after four upgrades and this reset, the
                // next upgrade jumps to 0.75.
                if (fill) fill->fillAmount = 0.5f;
            });
    }
    return true;
}

}  // namespace fry
