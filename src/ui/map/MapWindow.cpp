// The map window's icons, entries and pop tweens.
#include "ui/map/MapWindow.h"

#include <string>

#include "economy/worlds/WorldMgr.h"
#include "framework/core/Send.h"
#include "framework/tools/ColorMgr.h"
#include "framework/tools/ToolMgr.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "ui/common/WindowParts.h"

namespace fry {

// Shows the state of the worlds as an icon strip and as entries that sell a world or travel to it.
// The controls found here are used by both refreshes, which run before the window opens and pops
// in. While it is open, an unlock repaints icons and entries, a gold change repaints the entries
// alone, and a world change leaves by the same animated exit as the close button.
void MapWindow::InitCtrl() {
    const WindowParts parts(kClassName.data(), &gameObject());
    iconRoot = parts.NeedChild("Root/frame/MapIcon");
    btnClose = parts.Need<Button>("Root/frame/close", "button");
    root = parts.NeedChild("Root");
    worldRoot = parts.NeedChild("Root/frame/WorldRoot");
}

void MapWindow::OnPreOpen() {
    Refresh();
}

void MapWindow::OnOpen() {
    if (root) m_pop.PopIn(*root, gameObject());
}

void MapWindow::InitMsg() {
    subscriptions.Add(SendType::UnlockWorld, this, &MapWindow::UnlockWorld);
    subscriptions.Add(SendType::ChangeWorld, this, &MapWindow::ChangeWorld);
    subscriptions.Add(SendType::GoldChange, this, &MapWindow::GoldChange);
    if (btnClose) m_closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
}

void MapWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListener(m_closeListener);
    // Zero marks that no listener is held, so an old id is not kept after the messages are
    // cleared.
    m_closeListener = 0;
}

void MapWindow::Refresh() {
    if (iconRoot) {
        const WorldMgr& worlds = WorldMgr::Instance();
        ToolMgr& tools = ToolMgr::Instance();
        for (int i = 0; i < iconRoot->ChildCount(); ++i) {
            GameObject& icon = iconRoot->GetChild(i)->gameObject();
            // Child 0 asks for world 1 and child 1 for world 2, so reordering the children in the
            // template would give icons to the wrong worlds.
            const WorldInfo* world = worlds.GetWorldInfo(i + 1);
            if (!world || world->State() == UnlockState::Lock) {
                icon.SetActive(false);
                continue;
            }
            icon.SetActive(true);
            // Locked worlds have already left the loop, so the disabled colour goes to a world
            // that is visible but not yet open, such as one in WaitUnlock.
            if (auto* image = icon.GetComponent<UIImage>())
                image->color = tools.HexToColor(
                    world->State() == UnlockState::Unlock ? ColorMgr::ICON_ENABLE : ColorMgr::ICON_DISABLE);
        }
    }
    RefreshView();
}

void MapWindow::RefreshView() {
    // A filled list means an earlier call built the entries. Building them again would add second
    // click listeners to the same buttons.
    if (!viewList.empty()) {
        for (const auto& view : viewList)
            view->Refresh();
        return;
    }
    if (!worldRoot) return;
    for (int i = 0; i < worldRoot->ChildCount(); ++i) {
        GameObject& entry = worldRoot->GetChild(i)->gameObject();
        WorldInfo* world = WorldMgr::Instance().GetWorldInfo(i + 1);
        if (!world) {
            // An entry with no world behind it would offer a purchase that can never happen.
            Log::Warning("MapWindow: the world table has no world " + std::to_string(i + 1) + " for entry " +
                         entry.Name() + "; the entry is hidden");
            entry.SetActive(false);
            continue;
        }
        // Hidden entries leave no gap: if world 2 of three is missing, the list holds worlds 1 and
        // 3, so a position in viewList is not a world key. The entry keeps the world pointer for
        // its later refreshes and clicks.
        viewList.push_back(std::make_unique<WorldItemUI>(&entry, world));
        viewList.back()->Refresh();
    }
}

void MapWindow::OnCloseClick() {
    if (!root) {
        CloseWindow();
        return;
    }
    // CloseWindow is handed over as the callback instead of being called here, so that the pop-out
    // can play before the window goes.
    m_pop.PopOut(*root, gameObject(), [this] { CloseWindow(); });
}

void MapWindow::UnlockWorld() {
    Refresh();
}

void MapWindow::GoldChange() {
    RefreshView();
}

void MapWindow::ChangeWorld() {
    OnCloseClick();
}

}  // namespace fry
