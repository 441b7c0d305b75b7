// Tests of the scene's camera list behind the main camera and the cameras that draw: cameras that are
// disabled, deactivated, re-parented, destroyed mid-frame, added late or woken late are seen as the scene
// stands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace fry {
namespace {

// Builds small scenes of cameras and checks which one is main and which ones draw, in what order.
// The fixture owns one registry and one scene; a table of cases fills that scene through the
// fixture's helpers, and after each build the results are read back as object names, so a mismatch
// prints readably. A separate test drives a whole engine instead, because the screen size only
// reaches cameras through a frame.
class CameraListTest : public ::testing::Test {
public:  // the cases below build through a reference to the fixture
    // Registration has to come before CameraTemplate runs, since that looks the type up by name in
    // this registry.
    CameraListTest() { Camera::Register(registry); }

    Camera* Make(const std::string& name, bool isMain = false, Transform* parent = nullptr) {
        Camera* cam = scene.CreateGameObject(name, parent)->AddComponent<Camera>();
        cam->isMain = isMain;
        return cam;
    }
    // A template of one camera object, active or not.
    Template CameraTemplate(const std::string& name, bool active) const {
        Template t;
        t.root.name = name;
        t.root.active = active;
        TemplateComponent tc;
        tc.type = registry.Find("Camera");
        t.root.components.push_back(tc);
        return t;
    }
    std::string MainName() const {
        const Camera* cam = Camera::Main(scene);
        // A missing main camera becomes an empty string, so a case that expects "" expects a null
        // result from Main.
        return cam ? cam->gameObject().Name() : "";
    }
    std::vector<std::string> ActiveNames() const {
        std::vector<std::string> out;
        // The order of ActiveCameras is kept, so comparing with the expected list checks the order
        // as well as the membership.
        for (const Camera* c : Camera::ActiveCameras(scene))
            out.push_back(c->gameObject().Name());
        return out;
    }

    ComponentRegistry registry;
    // Holds a pointer to the registry, so it is declared after it: members are built in order and
    // destroyed in reverse, and the registry outlives the scene.
    Scene scene{&registry};
};

TEST_F(CameraListTest, MainIsTheFirstActiveMarkedCameraElseTheFirstActive) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument because the table's lambdas capture nothing; this is
        // also why the fixture's members are public.
        std::function<void(CameraListTest&)> build;
        std::string main;
        std::vector<std::string> active;
    };
    using Names = std::vector<std::string>;
    const std::vector<Case> cases = {
        {"no camera", [](CameraListTest&) {}, "", {}},
        {"none marked",
         [](CameraListTest& t) {
             t.Make("One");
             t.Make("Two");
         },
         "One", Names{"One", "Two"}},
        {"a later marked one wins",
         [](CameraListTest& t) {
             t.Make("One");
             t.Make("Two", true);
         },
         "Two", Names{"One", "Two"}},
        {"the marked one disabled",
         [](CameraListTest& t) {
             t.Make("One");
             t.Make("Two", true)->SetEnabled(false);
         },
         "One", Names{"One"}},
        {"the marked one's object inactive",
         [](CameraListTest& t) {
             t.Make("One");
             t.Make("Two", true)->gameObject().SetActive(false);
         },
         "One", Names{"One"}},
        {"the marked one re-parented under an inactive object",
         [](CameraListTest& t) {
             GameObject* shelf = t.scene.CreateGameObject("Shelf");
             shelf->SetActive(false);
             t.Make("One");
             // The camera is active when made and is itself never switched off; only its new,
             // already inactive parent takes it out of the list.
             t.Make("Two", true)->transform().SetParent(&shelf->transform());
         },
         "One", Names{"One"}},
        {"the marked one destroyed this frame",
         [](CameraListTest& t) {
             t.Make("One");
             // No flush follows, so the camera must drop out as soon as its object is marked for
             // destruction.
             t.scene.Destroy(&t.Make("Two", true)->gameObject());
         },
         "One", Names{"One"}},
        {"the marked one's component destroyed and freed",
         [](CameraListTest& t) {
             t.Make("One");
             // Passes the component rather than its object, then flushes, so the list is read
             // after the removal has been carried out.
             t.scene.Destroy(t.Make("Two", true));
             t.scene.FlushDestroyed();
         },
         "One", Names{"One"}},
        {"the only camera's object freed at once",
         [](CameraListTest& t) { t.scene.DestroyImmediate(&t.Make("One")->gameObject()); },
         "",
         {}},
        {"an inactive copy woken later keeps its creation place",
         [](CameraListTest& t) {
             // Created inactive before Later and activated after it. The expected order Copy,
             // Later shows that the place comes from creation, not from waking.
             GameObject* copy = t.scene.Instantiate(t.CameraTemplate("Copy", false));
             t.Make("Later");
             copy->SetActive(true);
         },
         "Copy", Names{"Copy", "Later"}},
        {"a copy that stays inactive does not count",
         [](CameraListTest& t) {
             t.scene.Instantiate(t.CameraTemplate("Copy", false));
             t.Make("Later");
         },
         "Later", Names{"Later"}},
        {"a camera added to a live object counts at once",
         [](CameraListTest& t) {
             t.Make("One");
             // The mark is set after the component has been added, so Main has to read the flag
             // when asked and not when the camera joins.
             t.scene.CreateGameObject("Late")->AddComponent<Camera>()->isMain = true;
         },
         "Late", Names{"One", "Late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so cameras left by the previous case would otherwise show
        // up in this one.
        scene.Unload();
        c.build(*this);
        EXPECT_EQ(MainName(), c.main);
        EXPECT_EQ(ActiveNames(), c.active);
    }
}

TEST(CameraFrame, TheScreenSizeReachesOnlyActiveCameras) {
    EngineConfig cfg;
    cfg.savePath = ":memory:";
    Engine engine(cfg);
    Scene& scene = engine.GetScene();
    Camera* on = scene.CreateGameObject("On")->AddComponent<Camera>();
    Camera* off = scene.CreateGameObject("Off")->AddComponent<Camera>();
    // A size unlike the screen's 300 by 200, so an unwanted resize of the disabled camera would
    // show.
    off->SetPixelSize(100, 100);
    off->SetEnabled(false);
    engine.SetScreenSize(300, 200);
    engine.Frame(0.02f);
    EXPECT_EQ(on->PixelWidth(), 300);
    EXPECT_EQ(on->PixelHeight(), 200);
    EXPECT_EQ(off->PixelWidth(), 100);
    // Destroyed during a frame: the next frame neither sizes nor reaches it.
    scene.Destroy(&on->gameObject());
    off->SetEnabled(true);
    // Differs from the first size, so a width of 320 can only come from the second frame.
    engine.SetScreenSize(320, 240);
    engine.Frame(0.02f);
    EXPECT_EQ(off->PixelWidth(), 320);
    EXPECT_EQ(Camera::Main(scene), off);
}

}  // namespace
}  // namespace fry
