// The map window: the worlds' icons coloured by their state and one entry per world to buy or travel.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/window/BaseWindowWrapper.h"
#include "ui/common/PopScale.h"
#include "ui/map/WorldItemUI.h"

namespace fry {

class Button;
class Transform;

// Child i of the icon strip and of the entry list stands for world key i + 1. The entries are built on the
// first opening and reused; icons and entries are recomputed at every opening.
class MapWindow : public BaseWindowWrapper<MapWindow> {
public:
    static constexpr std::string_view kClassName = "MapWindow";

    Transform* iconRoot = nullptr;
    Button* btnClose = nullptr;
    Transform* root = nullptr;
    Transform* worldRoot = nullptr;
    std::vector<std::unique_ptr<WorldItemUI>> viewList;

    // The icons by world state, then the entries.
    void Refresh();
    // The entries only.
    void RefreshView();
    void OnCloseClick();

    // Message handlers.
    void UnlockWorld();
    void GoldChange();
    // A world change has started: the map closes.
    void ChangeWorld();

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    PopScale m_pop;
    int m_closeListener = 0;
};

}  // namespace fry
