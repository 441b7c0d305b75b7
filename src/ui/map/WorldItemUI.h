// One world's entry on the map: its buy button while it is on offer, its travel button once it is open.
#pragma once

namespace fry {

class Button;
class GameObject;
class Outline;
class Shadow;
class Text;
class UIImage;
class WorldInfo;

// Made once per map window on the entry object of its world. The listeners are never removed: the window
// keeps the entry as long as the entry's buttons exist.
class WorldItemUI {
public:
    WorldItemUI(GameObject* item, WorldInfo* world);
    WorldItemUI(const WorldItemUI&) = delete;
    WorldItemUI& operator=(const WorldItemUI&) = delete;

    // Which button shows, the buy colours, the current world's outline and the price.
    void Refresh();
    // Opens the world once the gold reaches its price; the price is not taken.
    void OnBuyClick();
    // Travels to this world through the loading curtain, unless it is the one being played.
    void OnChangeClick();

    GameObject* itemGO = nullptr;
    WorldInfo* info = nullptr;
    Button* btnChange = nullptr;
    Button* btnBuy = nullptr;
    UIImage* imgBuy = nullptr;
    Shadow* shaBuy = nullptr;
    Text* txtCost = nullptr;
    Outline* otlChange = nullptr;

private:
    int Key() const;
};

}  // namespace fry
