// A small interface scene for the ui tests: a screen canvas and helpers that add laid-out elements.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"

namespace fry::test {

// The screen is 750 x 1334 pixels, so canvas units and pixels coincide (scale factor 1) and the canvas
// centre is at (375, 667).
class UiTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 1334;
    static Vec2 Centre() { return {375.f, 667.f}; }

    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
        GameObject* go = scene.CreateGameObject(name);
        go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        if (raycaster) go->AddComponent<GraphicRaycaster>();
        return go;
    }

    // An element centred on its anchors (which default to the parent's centre).
    GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 size, Vec2 position = Vec2(0.f)) {
        GameObject* go = scene.CreateGameObject(name, &parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->anchoredPosition = position;
        return go;
    }

    UIImage* MakeImage(const std::string& name, GameObject* parent, Vec2 size, Vec2 position = Vec2(0.f),
                       Color color = Color(1.f)) {
        auto* img = MakeRect(name, parent, size, position)->AddComponent<UIImage>();
        img->color = color;
        return img;
    }

    std::vector<UIDrawList> Draw() { return ui.BuildDrawLists(scene, kWidth, kHeight); }
    void Layout() { ui.UpdateLayout(scene, kWidth, kHeight); }

    // The object hit at a screen point after a fresh layout, or nullptr.
    GameObject* HitAt(Vec2 p) {
        Layout();
        const auto hits = ui.RaycastAll(scene, p);
        return hits.empty() ? nullptr : hits.front().gameObject;
    }

    Scene scene;
    UISystem ui;
};

}  // namespace fry::test
