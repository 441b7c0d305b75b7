// Tests of how the panels bind: the templates carry every child the panels look up, a broken object is
// reported and survived, and the click listener comes and goes with the binding.
#include <gtest/gtest.h>

#include <string>

#include "PanelTestFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/particles/ParticleSystem.h"
#include "simulation/views/BuildingPanels.h"

namespace fry {
namespace {

class PanelBindingTest : public test::PanelTest {};

TEST_F(PanelBindingTest, EveryTemplateBindsWithoutAMissingChild) {
    // Capturing starts before the spawns, so anything logged while the templates are instantiated
    // counts as well.
    LogCapture cap;
    FactoryUI* start = Spawn<FactoryUI>("FactoryUI");
    UpgradeUI* floor = Spawn<UpgradeUI>("UpgradeUI");
    WaiterUI* waiter = Spawn<WaiterUI>("WaiterUI");
    WorkerUI* worker = Spawn<WorkerUI>("WorkerUI");
    FactoryLockUI* lock = Spawn<FactoryLockUI>("FactoryLockUI");
    RestaurantLockUI* seats = Spawn<RestaurantLockUI>("RestaurantLockUI");
    ASSERT_TRUE(start && floor && waiter && worker && lock && seats);
    // The seat lock positions itself from this callback, so it is supplied before SetData binds
    // the panel.
    seats->SetSeatPlace([](int) { return Vec3(0.f); });
    start->SetData(&start->gameObject(), &Factory());
    floor->SetData(&floor->gameObject(), Factory().InfoList()[0].get());
    waiter->SetData(&waiter->gameObject(), &Restaurant());
    worker->SetData(&worker->gameObject(), &Car());
    lock->SetData(&lock->gameObject(), &Factory());
    seats->SetData(&seats->gameObject(), &Restaurant());
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    // Warnings are counted too, because a missing level-up effect is logged as a warning and not
    // as an error.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);

    // The names the views look the panels up by.
    EXPECT_EQ(start->itemGO->Name(), "Upgrade_UI");
    EXPECT_EQ(floor->itemGO->Name(), "Upgrade_UI");
    EXPECT_EQ(waiter->itemGO->Name(), "WaiterUI");
    EXPECT_EQ(worker->itemGO->Name(), "WorkerUI");
    EXPECT_EQ(lock->itemGO->Name(), "Lock_UI");
    EXPECT_EQ(seats->itemGO->Name(), "Upgrade_UI");
    // The casts give the braced list a single element type, which it needs before the loop can
    // deduce it.
    for (LevelPanel* p : {static_cast<LevelPanel*>(start), static_cast<LevelPanel*>(floor),
                          static_cast<LevelPanel*>(waiter), static_cast<LevelPanel*>(worker)}) {
        SCOPED_TRACE(p->PanelName());
        EXPECT_TRUE(p->btnUpgrade && p->txtLevel && p->txtCost && p->arrow && p->imgUpgrade &&
                    p->shaUpgrade && p->upgradeFX && p->costIcon);
        // The effect must wait for an upgrade; with playOnAwake set it would play as soon as the
        // panel appeared.
        EXPECT_FALSE(p->upgradeFX->playOnAwake);
    }
    for (LockPanel* p : {static_cast<LockPanel*>(lock), static_cast<LockPanel*>(seats)}) {
        SCOPED_TRACE(p->PanelName());
        EXPECT_TRUE(p->btnUnlock && p->txtCost && p->imgUnlock && p->shaUnlock && p->costIcon);
    }
}

TEST_F(PanelBindingTest, AnObjectWithoutThePanelsChildrenIsReportedAndSurvived) {
    GameObject* bare = engine->GetScene().CreateGameObject("Upgrade_UI");
    FactoryUI panel;  // a plain member of a view works as well as the template's component
    Factory().SetStartLevel(1);
    LogCapture cap;
    panel.SetData(bare, &Factory());
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error,
                     "FactoryUI: Upgrade_UI has no label at \"Image/btnUpgrade/txtCost\"; the panel goes "
                     "on without it"));
    // This second report comes from the same SetData call, so binding has to carry on past the
    // first missing child.
    EXPECT_TRUE(cap.Contains(
        LogLevel::Error, "FactoryUI: Upgrade_UI has no button at \"Image\"; the panel goes on without it"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "FactoryUI: Upgrade_UI has no level-up effect"));
    // Plenty of gold, so that the upgrade below cannot fail for want of money and the level must
    // go from 1 to 2.
    Currency().SetGold(1e6);
    panel.Refresh();
    panel.TryUpgrade();
    EXPECT_EQ(Factory().StartLevel(), 2);  // the rules still work; only the missing parts are not drawn

    LockPanel* lock = Spawn<FactoryLockUI>("FactoryLockUI");
    ASSERT_NE(lock, nullptr);
    // Drops the reports of the first half, so the next check can only match what the null object
    // causes.
    cap.Clear();
    static_cast<FactoryLockUI*>(lock)->SetData(nullptr, &Factory());
    EXPECT_TRUE(cap.Contains(LogLevel::Error,
                             "FactoryLockUI: SetData was given no scene object; the panel shows nothing"));
    // Refreshing a panel that was bound to nothing must simply return.
    lock->Refresh();
    EXPECT_FALSE(lock->IsBound());
}

TEST_F(PanelBindingTest, ClearRemovesTheListenerAndRebindingAddsOnlyOne) {
    FactoryLockUI* lock = Spawn<FactoryLockUI>("FactoryLockUI");
    ASSERT_NE(lock, nullptr);
    lock->SetData(&lock->gameObject(), &Factory());
    // Kept apart from the panel so that the button can still be examined and invoked once Clear
    // has undone the binding.
    Button* button = lock->btnUnlock;
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
    lock->Clear();
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    // Invoking with no listeners left must not unlock anything, so the start level stays at 0.
    button->onClick.Invoke();
    EXPECT_EQ(Factory().StartLevel(), 0);

    lock->SetData(&lock->gameObject(), &Factory());
    // Bound twice with no Clear between: SetData has to remove its earlier listener, or one click
    // would run the unlock twice.
    lock->SetData(&lock->gameObject(), &Factory());
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
    button->onClick.Invoke();
    EXPECT_EQ(Factory().StartLevel(), 1);
}

TEST_F(PanelBindingTest, APanelRebindsToAnotherWorldsObjectAndRecord) {
    // This panel sits outside the scene; the two spawned templates only lend it their objects and
    // children.
    FactoryLockUI panel;
    FactoryLockUI* first = Spawn<FactoryLockUI>("FactoryLockUI");
    FactoryLockUI* second = Spawn<FactoryLockUI>("FactoryLockUI");
    ASSERT_TRUE(first && second);
    panel.SetData(&first->gameObject(), &Factory(1));
    Button* oldButton = panel.btnUnlock;
    panel.Clear();
    // Moves world 2 past its start machine, so the lock panel offers the first floor instead.
    Factory(2).UnlockStart();
    panel.SetData(&second->gameObject(), &Factory(2));
    EXPECT_EQ(oldButton->onClick.ListenerCount(), 0u);
    EXPECT_EQ(panel.itemGO, &second->gameObject());
    // World 2's first floor costs the same 240 gold; it stands where world 2's first floor will be.
    EXPECT_EQ(panel.itemGO->transform().Position(), Vec3(0.f, 1.5f, 18.75f));
    EXPECT_EQ(panel.txtCost->text, "240");
    // Moving on to the second object leaves the first where its own binding placed it.
    EXPECT_EQ(first->gameObject().transform().Position(), Vec3(2.5f, 1.5f, 23.3f));
}

TEST_F(PanelBindingTest, APanelWhoseObjectIsGoneIgnoresRefreshes) {
    WorkerUI* worker = Spawn<WorkerUI>("WorkerUI");
    ASSERT_NE(worker, nullptr);
    // A separate panel is needed because the template's own component is destroyed together with
    // its object.
    WorkerUI panel;
    panel.SetData(&worker->gameObject(), &Car());
    engine->GetScene().DestroyImmediate(&worker->gameObject());
    // The panel was not told of the destruction, so IsBound has to notice by itself that the
    // object is gone.
    EXPECT_FALSE(panel.IsBound());
    Currency().SetDiamond(100.0);
    panel.Refresh();  // would write into freed labels
    panel.Clear();
    EXPECT_FALSE(panel.IsBound());
}

TEST_F(PanelBindingTest, TheViewsPanelsActThroughThePanelOnTheBoundObject) {
    BuildingPanels& makers = BuildingPanels::Instance();  // filled by RegisterGamePanels in the set-up
    std::unique_ptr<IFactoryLockPanel> view = makers.MakeFactoryLockUI();
    FactoryLockUI* first = Spawn<FactoryLockUI>("FactoryLockUI");
    FactoryLockUI* second = Spawn<FactoryLockUI>("FactoryLockUI");
    ASSERT_TRUE(first && second);
    view->SetData(&first->gameObject(), &Factory());
    EXPECT_EQ(first->info, &Factory());  // the template's own component is the one that acts
    // The view hands out the "Root" child of whichever object is bound.
    EXPECT_EQ(view->GetLockUIBtnPoint(), first->gameObject().transform().Find("Root"));
    EXPECT_EQ(first->btnUnlock->onClick.ListenerCount(), 1u);
    // UnlockStart changes only the record; the panel moves to the first floor's place when the
    // view passes Refresh on.
    Factory().UnlockStart();
    view->Refresh();
    EXPECT_EQ(first->gameObject().transform().Position(), Vec3(0.f, 1.5f, 18.75f));

    // Bound elsewhere without a Clear first, the earlier object's button no longer listens.
    view->SetData(&second->gameObject(), &Factory());
    EXPECT_EQ(first->btnUnlock->onClick.ListenerCount(), 0u);
    EXPECT_EQ(second->btnUnlock->onClick.ListenerCount(), 1u);
    view->Clear();
    EXPECT_EQ(second->btnUnlock->onClick.ListenerCount(), 0u);

    engine->GetScene().DestroyImmediate(&second->gameObject());
    view->Refresh();
    view->Clear();
    // With the object destroyed the view must answer null and not a pointer into the old
    // hierarchy.
    EXPECT_EQ(view->GetLockUIBtnPoint(), nullptr);
}

TEST_F(PanelBindingTest, AnObjectWithoutAPanelComponentIsGivenOne) {
    std::unique_ptr<ICarPanel> view = BuildingPanels::Instance().MakeWorkerUI();
    GameObject* bare = engine->GetScene().CreateGameObject("WorkerUI");
    LogCapture cap;
    // The bare object has neither component nor children: SetData adds the component first, then
    // reports each label it cannot find.
    view->SetData(bare, &Car());
    const WorkerUI* added = bare->GetComponent<WorkerUI>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->info, &Car());
    EXPECT_TRUE(cap.ContainsSubstring("WorkerUI: WorkerUI has no label at \"Image/txtLevel\""));

    cap.Clear();
    view->SetData(nullptr, &Car());
    EXPECT_TRUE(cap.Contains(LogLevel::Error,
                             "WorkerUI: SetData was given no scene object; the panel shows nothing"));
    // After the null binding a refresh must still be harmless, although the view was bound to a
    // real object before.
    view->Refresh();
}

}  // namespace
}  // namespace fry
