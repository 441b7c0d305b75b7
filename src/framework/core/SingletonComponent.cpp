// The scene choice and the duplicate check shared by every single-instance component.
#include "framework/core/SingletonComponent.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace fry {
namespace {

// Returned by reference so SetScene writes the pointer CurrentScene reads. It does not own the
// scene: reset it to null before that scene is deleted.
Scene*& ChosenScene() {
    static Scene* scene = nullptr;
    return scene;
}

}  // namespace

void SingletonComponentBase::SetScene(Scene* scene) {
    ChosenScene() = scene;
}

Scene* SingletonComponentBase::CurrentScene() {
    // A set scene wins even while an engine runs; with neither, callers get null.
    if (Scene* chosen = ChosenScene()) return chosen;
    Engine* engine = Engine::Current();
    return engine ? &engine->GetScene() : nullptr;
}

void SingletonComponentBase::DestroyDuplicate(const std::string& typeName) {
    // Sibling components on the duplicate's object go with it.
    scene().Destroy(&gameObject());
    Log::Warning("has instance destory " + typeName);
}

void SingletonComponentBase::ReportNoScene(const std::string& typeName) {
    Log::Error("No scene to find or create the single " + typeName + " in");
}

}  // namespace fry
