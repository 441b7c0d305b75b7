// Tests of how the HUD and every window lay out their texts at both screen sizes, in the states a player
// meets them in: each text's letters inside the screen and on the surface they are printed on, no two
// texts on top of each other, and no text over an icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../support/ScreenLayout.h"
#include "HudGame.h"
#include "economy/EconomyMessages.h"
#include "economy/boosts/FlyRewardType.h"
#include "economy/currency/MsgType.h"
#include "economy/missions/MissionInfo.h"
#include "economy/missions/MissionMgr.h"
#include "economy/transport/CarInfo.h"
#include "economy/transport/TruckInfo.h"
#include "economy/worlds/WorldInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Send.h"
#include "framework/window/WindowMgr.h"
#include "platform/render/Image.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "ui/hud/BattleWindow.h"
#include "ui/hud/MissionPanel.h"
#include "ui/hud/MissionView.h"
#include "ui/windows/FlyRewardWindow.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/OfflineWindow.h"

namespace fry {
namespace {

// The two sizes differ in shape as well as in scale: 960/540 is about 1.78 and 2340/1080 about
// 2.17, so anchors and scaling are both put to the test.
constexpr std::pair<int, int> kSizes[] = {{540, 960}, {1080, 2340}};
// Letters may reach this far (pixels) past their surface's edge: a shadow, an outline's rounding.
constexpr float kSlack = 1.f;

// One visible text as measured on screen. The surface stays empty when the text is printed on no
// image, and ExpectReadable then skips the surface checks.
struct Printed {
    std::string path;
    UIRect ink;      // where its letters are on screen
    UIRect surface;  // the image it is printed on (its nearest ancestor with one)
};

// Climbs to the root and joins the names with slashes, in the same form as the paths given to
// Find, so a failure names the object to look for.
std::string PathOf(const Transform& t) {
    return t.Parent() ? PathOf(*t.Parent()) + "/" + t.gameObject().Name() : t.gameObject().Name();
}

// Show has to come before ExpectReadable: it sets the size and has every text laid out, and the
// measuring helpers read that last layout. Texts and Icons then turn the objects below a root into
// screen rectangles, which ExpectReadable compares.
class WindowLayoutTest : public test::HudGame {
protected:
    void Show(int w, int h) {
        engine->SetScreenSize(w, h);
        Seconds(1.0);                                           // pop-ins over
        engine->UI().BuildDrawLists(engine->GetScene(), w, h);  // lays every text out with the game's font
    }
    // Joins the boxes of all visible glyphs, moved from the text's own space to the screen. Glyphs
    // at (0,0)-(10,12) and (11,0)-(20,12) in a text placed at (100,50) give (100,50)-(120,62).
    // This is the ink itself, which may be smaller or larger than the text's rectangle.
    static UIRect InkOf(const Text& text) {
        // Starts inside out, so that the first corner sets both ends. It stays that way if the
        // text has no visible glyph.
        UIRect r{Vec2(1e9f), Vec2(-1e9f)};
        const Mat4& m = text.transform().LocalToWorldMatrix();
        for (const GlyphQuad& q : text.LastLayout().quads) {
            if (q.max.x <= q.min.x) continue;  // a space
            // Two opposite corners are enough as long as the text is not rotated.
            for (const Vec2 c : {q.min, q.max}) {
                const Vec2 p(m * Vec4(c, 0.f, 1.f));
                r.min = glm::min(r.min, p);
                r.max = glm::max(r.max, p);
            }
        }
        return r;
    }
    std::vector<Printed> Texts(GameObject& root) {
        std::vector<Printed> out;
        for (Text* text : root.GetComponentsInChildren<Text>(false)) {
            // Hidden, empty and fully transparent texts print nothing, so they can neither overlap
            // nor stick out.
            if (!text->gameObject().ActiveInHierarchy() || !text->IsActiveAndEnabled() ||
                text->text.empty() || text->color.a <= 0.f)
                continue;
            Printed p{PathOf(text->transform()), InkOf(*text), {}};
            // Printed on the nearest image under it; a label beside its image (a caption under a button)
            // has none.
            const Vec2 middle = test::ScreenRectOf(text->gameObject()).Center();
            // Climbs the parents to the first image that can be seen; fully transparent ones are
            // passed over.
            for (Transform* up = text->transform().Parent(); up; up = up->Parent()) {
                if (const auto* image = up->gameObject().GetComponent<UIImage>();
                    image && image->color.a > 0.f) {
                    const UIRect under = test::ScreenRectOf(up->gameObject());
                    if (under.Contains(middle)) p.surface = under;
                    // The search ends at this image even if the text's middle lies outside it. A
                    // caption below a button thus gets no surface, instead of being measured
                    // against some larger panel further up.
                    break;
                }
            }
            out.push_back(p);
        }
        return out;
    }
    // Where a picture kept to its shape is drawn: fitted inside its rectangle, centred.
    static UIRect Drawn(const UIImage& image) {
        UIRect r = test::ScreenRectOf(image.gameObject());
        const SpritePtr& sprite = image.GetSprite();
        if (!sprite || sprite->size.x <= 0.f || sprite->size.y <= 0.f) return r;
        const float aspect = sprite->size.x / sprite->size.y;
        Vec2 fit = r.Size();
        // Keeps the sprite's shape by shrinking one side. A square sprite in a 100x50 rectangle is
        // limited by the height and becomes 50x50; a 2:1 sprite in 100x100 is limited by the width
        // and becomes 100x50.
        if (fit.y > 0.f && fit.x / fit.y > aspect)
            fit.x = fit.y * aspect;
        else
            fit.y = fit.x / aspect;
        const Vec2 c = r.Center();
        const UIRect drawn{c - fit * 0.5f, c + fit * 0.5f};
        // Only its opaque part: a picture may stand in a margin of clear pixels.
        const Image& pixels = sprite->texture ? sprite->texture->GetImage() : Image{};
        // Without pixels to look at, the whole fitted rectangle counts as covered.
        if (pixels.Empty()) return drawn;
        // The sprite may be just a part of its texture, so its uv range is turned into pixel
        // columns and rows: a uvMin.x of 0.25 in a texture 256 wide starts at column 64.
        const int x0 = static_cast<int>(sprite->uvMin.x * pixels.width);
        const int x1 = static_cast<int>(sprite->uvMax.x * pixels.width);
        const int y0 = static_cast<int>(sprite->uvMin.y * pixels.height);
        const int y1 = static_cast<int>(sprite->uvMax.y * pixels.height);
        // The bounds start crossed over, so the first opaque pixel sets them all. Right and bottom
        // are kept one past the last such pixel, which makes a single pixel one wide.
        int left = x1, right = x0, top = y1, bottom = y0;
        // A pixel counts when its alpha is above 16 of 255, so a faint soft edge does not make the
        // icon larger.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixels.Pixel(x, y)[3] > 16) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
        // The bounds are still crossed if no pixel was opaque enough; the full rectangle is then
        // used.
        if (left >= right || top >= bottom) return drawn;
        // Scales the pixel bounds to the drawn size. With a sprite 50 pixels wide drawn from x 200
        // to 300, opaque columns 5 to 45 become x 210 to 290. With 50 rows drawn from y 100 to
        // 200, rows 5 to 45 become y 110 to 190, since the top row lies at the largest y.
        const Vec2 span(static_cast<float>(x1 - x0), static_cast<float>(y1 - y0));
        const Vec2 size = drawn.Size();
        // Image rows run down, the screen's y up.
        return UIRect{
            {drawn.min.x + size.x * (left - x0) / span.x, drawn.max.y - size.y * (bottom - y0) / span.y},
            {drawn.min.x + size.x * (right - x0) / span.x, drawn.max.y - size.y * (top - y0) / span.y}};
    }
    // Icons: pictures kept to their own shape, which a text must never cover.
    std::vector<std::pair<std::string, UIRect>> Icons(GameObject& root) {
        std::vector<std::pair<std::string, UIRect>> out;
        for (UIImage* image : root.GetComponentsInChildren<UIImage>(false))
            if (image->preserveAspect && image->gameObject().ActiveInHierarchy() && image->color.a > 0.f)
                out.emplace_back(PathOf(image->transform()), Drawn(*image));
        return out;
    }
    // Checks everything below one root: buttons and texts inside the screen, texts within their
    // surface, and texts clear of each other and of icons. Objects under different roots are not
    // compared. The ASSERT leaves only this helper, so the calling test goes on with its next root
    // or size.
    void ExpectReadable(const std::string& rootPath) {
        GameObject* root = Find(rootPath);
        ASSERT_NE(root, nullptr) << rootPath;
        const int w = engine->ScreenWidth();
        const int h = engine->ScreenHeight();
        const std::vector<Printed> texts = Texts(*root);
        // With no texts the loops below would pass without checking anything, for example when a
        // window is not really open.
        EXPECT_FALSE(texts.empty()) << rootPath;
        const auto icons = Icons(*root);
        // Every button wholly on screen, where a finger can reach all of it.
        for (Button* button : root->GetComponentsInChildren<Button>(false)) {
            if (!button->gameObject().ActiveInHierarchy()) continue;
            const UIRect r = test::ScreenRectOf(button->gameObject());
            EXPECT_TRUE(test::InsideScreen(r, w, h, kSlack)) << PathOf(button->transform());
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            const Printed& a = texts[i];
            SCOPED_TRACE(a.path);
            EXPECT_TRUE(test::InsideScreen(a.ink, w, h, kSlack));
            // An empty surface has no width, so a text beside its image is checked against the
            // screen, the other texts and the icons only.
            if (a.surface.Size().x > 0.f) {
                EXPECT_GE(a.ink.min.x, a.surface.min.x - kSlack)
                    << test::Describe(a.ink) << " on " << test::Describe(a.surface);
                EXPECT_LE(a.ink.max.x, a.surface.max.x + kSlack)
                    << test::Describe(a.ink) << " on " << test::Describe(a.surface);
                EXPECT_GE(a.ink.min.y, a.surface.min.y - kSlack)
                    << test::Describe(a.ink) << " on " << test::Describe(a.surface);
                EXPECT_LE(a.ink.max.y, a.surface.max.y + kSlack)
                    << test::Describe(a.ink) << " on " << test::Describe(a.surface);
            }
            // Starting at i + 1 compares each pair once and never a text with itself.
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_TRUE(test::Apart(a.ink, texts[j].ink)) << "and " << texts[j].path;
            for (const auto& [icon, rect] : icons)
                EXPECT_TRUE(test::Apart(a.ink, rect)) << "and the icon " << icon;
        }
    }
};

TEST_F(WindowLayoutTest, TheHudReadsCleanlyWithLargeBalances) {
    Do("cheat guide 3");
    Do("cheat gold 123456789012");
    Do("cheat diamond 99999");
    // The balances are set once and the same running HUD is resized, so the second round also
    // checks that it adapts to a new size.
    for (const auto& [w, h] : kSizes) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Show(w, h);
        ExpectReadable(std::string(test::kTopData));
        ExpectReadable(std::string(test::kHud) + "/Mission");
        ExpectReadable(std::string(test::kHud) + "/Top");
    }
}

// Every mission of the table in its place's card, in progress and finished: the longest descriptions wrap
// onto two lines inside the card, clear of the reward icon and the progress bar.
TEST_F(WindowLayoutTest, EveryMissionFitsItsCard) {
    Do("cheat guide 3");
    MissionPanel& panel = *BattleWindow::Instance()->missionPanel;
    const std::vector<MissionInfo*> missions = MissionMgr::Instance().GetMissionList();
    // An empty table would let the test pass without looking at a single card.
    ASSERT_FALSE(missions.empty());
    for (const auto& [w, h] : kSizes) {
        for (MissionInfo* mission : missions) {
            // The hundreds of the index give the place: an index of 203 belongs to place 2, which
            // is viewList[1] and the object MissionItem_2.
            const int place = mission->refMission().Index / 100;
            // Checked with ASSERT before the list is indexed, because place 0 would turn into a
            // huge size_t after the subtraction.
            ASSERT_GE(place, 1);
            ASSERT_LE(place, 3);
            MissionView& view = *panel.viewList[static_cast<size_t>(place - 1)];
            // A count of 0 shows the mission just begun, and the target number shows it finished.
            for (const int count : {0, mission->refMission().TargetNum}) {
                SCOPED_TRACE(testing::Message()
                             << mission->refMission().Desc << " at " << count << ", " << w << "x" << h);
                mission->SetCurCount(count);
                // The mission is put into the card directly, so that every one can be shown
                // without playing up to it. The count is set first, so that InitView and Refresh
                // work on the state being tested.
                view.info = mission;
                view.InitView();
                view.Refresh();
                Show(w, h);
                ExpectReadable(std::string(test::kHud) + "/Mission/PlaceRoot/MissionItem_" +
                               std::to_string(place));
            }
        }
    }
}

// All cases run in one game, one after the other, so what a case changes, such as gold or a
// truck's level, is still there for those after it. Keep that in mind when adding or moving a
// case.
TEST_F(WindowLayoutTest, EveryWindowReadsCleanly) {
    Do("cheat guide 3");
    Do("cheat gold 123456789");
    Do("cheat diamond 42");
    using Open = std::function<void()>;
    // "open" brings the window up in the wanted state, "window" is the name it is closed by, and
    // "root" is the path whose contents are measured.
    struct Case {
        const char* name;
        Open open;
        std::string window;
        std::string root;
    };
    const std::string modal = "UIRoot/ModalPanel/";
    const Case cases[] = {
        {"map", [&] { Do("cheat window MapWindow"); }, "MapWindow", modal + "Win_MapWindow/Root"},
        {"truck",
         [&] {
             // OpenWindow takes only a name, so the truck that is meant goes in a message sent
             // after it.
             WindowMgr::Instance().OpenWindow("TruckWindow");
             Send::SendMsg(SetTruckMsg{WorldMgr::Instance().GetCurWorldInfo()->carInfo->InfoList()[0].get()});
         },
         "TruckWindow", modal + "Win_TruckWindow/Root"},
        {"truck at its top level",
         [&] {
             // The level is raised before the window opens, so it never shows the lower one. The
             // change stays, which is why the ordinary truck case stands ahead of this one.
             TruckInfo& truck = *WorldMgr::Instance().GetCurWorldInfo()->carInfo->InfoList()[0];
             truck.SetLevel(truck.maxLevel);
             WindowMgr::Instance().OpenWindow("TruckWindow");
             Send::SendMsg(SetTruckMsg{&truck});
         },
         "TruckWindow", modal + "Win_TruckWindow/Root"},
        {"map with the next world on offer",
         [&] {
             Do("cheat gold 10000000");
             Do("cheat window MapWindow");
         },
         "MapWindow", modal + "Win_MapWindow/Root"},
        {"upgrade cards", [&] { Do("cheat window UpgradeWindow"); }, "UpgradeWindow",
         modal + "Win_UpgradeWindow/Root"},
        {"cash offer", [] { FlyRewardWindow::OpenOffer(FlyRewardType::Coin, 123456789.0); },
         "FlyRewardWindow", modal + "Win_FlyRewardWindow/Root"},
        {"boost offer", [] { FlyRewardWindow::OpenOffer(FlyRewardType::Boost, 0.0); }, "FlyRewardWindow",
         modal + "Win_FlyRewardWindow/Root"},
        {"double income offer", [] { FlyRewardWindow::OpenOffer(FlyRewardType::DoubleGain, 0.0); },
         "FlyRewardWindow", modal + "Win_FlyRewardWindow/Root"},
        {"offline earnings",
         [&] {
             Do("tap Pool/World_1(Clone)/Factory/Lock_UI/Root");  // the start machine earns while away
             OfflineOffer().OpenWindow(3600);
         },
         "OfflineWindow", modal + "Win_OfflineWindow/Root"},
        {"reviewer's tip", [&] { Do("cheat window ExtraDiamondWindow"); }, "ExtraDiamondWindow",
         modal + "Win_ExtraDiamondWindow/Root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened once and then shown at both sizes, so the second size is reached by resizing an
        // open window.
        c.open();
        for (const auto& [w, h] : kSizes) {
            SCOPED_TRACE(testing::Message() << w << "x" << h);
            Show(w, h);
            ExpectReadable(c.root);
        }
        // Several cases use the same window, such as the three offers in FlyRewardWindow. Closing
        // it and playing another second lets each case start from a closed window.
        WindowMgr::Instance().CloseWindow(c.window);
        Seconds(1.0);
    }
}

TEST_F(WindowLayoutTest, EveryRefusalTipReadsCleanly) {
    for (const MsgType kind : {MsgType::NoMoney, MsgType::LevelMax, MsgType::NoAD,
                               MsgType::NotUnlockRestaurant, MsgType::NoDiamond}) {
        // The trace shows the number of the message kind, not its name.
        SCOPED_TRACE(static_cast<int>(kind));
        MsgTipWindow::Show(kind);
        for (const auto& [w, h] : kSizes) {
            SCOPED_TRACE(testing::Message() << w << "x" << h);
            // Does the work of Show with a shorter wait: 0.2 s for each size instead of a full
            // second, so the tip is measured about 0.2 s and 0.4 s after it was shown. No tip is
            // closed by the test before the next one is shown.
            engine->SetScreenSize(w, h);
            Seconds(0.2);
            engine->UI().BuildDrawLists(engine->GetScene(), w, h);
            ExpectReadable("UIRoot/TipsPanel/Win_MsgTipWindow/Root");
        }
    }
}

}  // namespace
}  // namespace fry
