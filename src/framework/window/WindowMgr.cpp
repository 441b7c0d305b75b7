// Creating, opening and closing windows, window groups and the mask list.
#include "framework/window/WindowMgr.h"

#include <algorithm>

#include "framework/assets/LocalAssetMgr.h"
#include "framework/window/UIRootTwoD.h"
#include "framework/window/WindowInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace fry {
namespace {

// The tip window is shown over play without counting as an open window.
constexpr const char* kTipWindowName = "MsgTipWindow";

// Opens and closes windows by name, with allList caching the created windows and openList
// recording the open ones. Both requests go through GetWindow, which on a name's first use
// instantiates the template, hides it and parents it to a layer canvas. The open list is updated
// before the window's own DoOpen or DoClose runs, so code called from there already sees the new
// state. Masks are pooled separately and reused.
void ReportMissingWindow(const std::string& name) {
    Log::Error("open window fail window is null " + name);
}

}  // namespace

// The list owns the mask views, so pointers obtained from GetMaskView end here.
void WindowMgr::Clear() {
    allList.clear();
    openList.clear();
    maskItemViewList.clear();
}

void WindowMgr::OpenWindow(const std::string& winName) {
    BaseWindow* window = GetWindow(winName);
    if (!window) {
        ReportMissingWindow(winName);
        return;
    }
    if (window->hasOpen) return;
    // Runs before the name is listed, so the window cannot close itself: with A open in group 2,
    // opening B of group 2 closes A and leaves only B.
    if (const int group = window->windowInfo()->group; group != 0) CloseGroupWindow(group);
    openList.push_back(winName);
    window->transform().SetAsLastSibling();
    window->DoOpen();
}

void WindowMgr::CloseWindow(const std::string& winName) {
    BaseWindow* window = GetWindow(winName);
    if (!window) {
        ReportMissingWindow(winName);
        return;
    }
    if (!window->hasOpen) return;
    if (auto it = std::find(openList.begin(), openList.end(), winName); it != openList.end())
        openList.erase(it);
    window->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
    // A copy: each closing takes its name out of the open list.
    const std::vector<std::string> open = openList;
    for (const std::string& name : open) {
        auto it = allList.find(name);
        // Uses find rather than GetWindow so that closing a group never creates a window; one
        // destroyed meanwhile reads as null and is skipped.
        BaseWindow* window = it != allList.end() ? it->second.Get() : nullptr;
        if (window && window->windowInfo()->group == group) window->CloseWindow();
    }
}

BaseWindow* WindowMgr::GetWindow(const std::string& name) {
    // A known name returns here even when its reference reads null, so a failed or destroyed
    // window stays null until Clear.
    if (auto it = allList.find(name); it != allList.end()) return it->second.Get();
    BaseWindow* window = InstantiateWin(name);
    allList.emplace(name, ObjectRef<BaseWindow>(window));
    return window;
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName) {
    TemplatePtr prefab = LocalAssetMgr::Instance().Load_UI(winName);
    Scene* scene = SingletonComponentBase::CurrentScene();
    if (!prefab || !scene) {
        Log::Error("无法获得窗口" + winName + "资源！");
        return nullptr;
    }
    GameObject* go = scene->Instantiate(*prefab);
    go->SetName("Win_" + winName);
    go->SetActive(false);
    BaseWindow* window = go->GetComponent<BaseWindow>();
    if (!window) {
        Log::Error("预制上没有挂对应的脚本:" + winName);
        // Removes the copy already placed in the scene, which nothing else would refer to.
        scene->Destroy(go);
        return nullptr;
    }
    // A template saved inactive was not woken by the copy.
    window->EnsureCreated();
    WinSetParent(*window);
    return window;
}

void WindowMgr::WinSetParent(BaseWindow& window) {
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (!root) {
        Log::Error("No interface root to place window " + window.gameObject().Name() + " in");
        return;
    }
    root->SortWindow(window.transform(), window.windowInfo()->windowType);
}

MaskItemView* WindowMgr::GetMaskView(Transform& winTR) {
    MaskItemView* view = nullptr;
    // A mask whose scene object is gone is passed over even when marked free, but keeps its place
    // in the list.
    for (const auto& candidate : maskItemViewList)
        if (candidate->State == UIMaskState::None && candidate->ItemGO()) {
            view = candidate.get();
            break;
        }
    if (!view) {
        TemplatePtr prefab = LocalAssetMgr::Instance().Load_UITemplate("WindowMask");
        Scene* scene = SingletonComponentBase::CurrentScene();
        if (!prefab || !scene) return nullptr;  // the loader has said why
        // Held by unique_ptr, so pointers handed out earlier stay valid when the vector grows.
        maskItemViewList.push_back(std::make_unique<MaskItemView>(scene->Instantiate(*prefab)));
        view = maskItemViewList.back().get();
    }
    view->SetData(winTR);
    return view;
}

int WindowMgr::GetOpenCountWithoutTip() const {
    const int count = static_cast<int>(openList.size());
    const bool tipOpen = std::find(openList.begin(), openList.end(), kTipWindowName) != openList.end();
    // An openList of three names including the tip gives 2; without the tip it gives 3.
    return tipOpen ? count - 1 : count;
}

}  // namespace fry
