// The window manager: makes windows once, opens and closes them by class name, groups and masks.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/ObjectRef.h"
#include "framework/core/Singleton.h"
#include "framework/window/BaseWindow.h"
#include "framework/window/MaskItemView.h"

namespace fry {

class Transform;

// Windows are known by their class name (T::kClassName); the template of window "Name" is "ui/Win_Name".
// A window is created on its first request (opening, closing or T::Instance()) and never destroyed.
class WindowMgr : public Singleton<WindowMgr> {
public:
    // Every window asked for so far by class name; a failed creation is kept as none, so it is not retried.
    std::unordered_map<std::string, ObjectRef<BaseWindow>> allList;
    // Class names of the open windows, in order of opening.
    std::vector<std::string> openList;
    // Every mask made so far, free or in use.
    std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;

    // Nothing to prepare.
    void Init() {}
    // Empties the three lists; the windows and masks stay in the scene.
    void Clear();

    template <class T>
    void OpenWindow() {
        OpenWindow(std::string(T::kClassName));
    }
    // Opens the named window: once open it is not opened again; a window of a group closes the other open
    // windows of that group first; the window is drawn above the others of its layer.
    void OpenWindow(const std::string& winName);
    template <class T>
    void CloseWindow() {
        CloseWindow(std::string(T::kClassName));
    }
    // Closes the named window with its close animation (creating it, hidden, if it never existed).
    void CloseWindow(const std::string& winName);
    // Closes every open window of that group, in order of opening.
    void CloseGroupWindow(int group);

    // The window of that class name, created on first request; null when its creation failed.
    BaseWindow* GetWindow(const std::string& name);
    // Makes the window from its template, hidden, in its layer canvas; null (logged) when the template is
    // missing or carries no window component.
    BaseWindow* InstantiateWin(const std::string& winName);
    // Puts the window under the layer canvas of its WindowInfo's windowType.
    void WinSetParent(BaseWindow& window);
    // A free mask (made when there is none) placed directly behind the window object; null when the mask
    // template is missing.
    MaskItemView* GetMaskView(Transform& winTR);
    // The number of open windows, not counting the tip window.
    int GetOpenCountWithoutTip() const;
};

}  // namespace fry
