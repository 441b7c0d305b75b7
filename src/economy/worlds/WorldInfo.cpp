// A world's rules: state, cost, income estimate and the delegations to its buildings.
#include "economy/worlds/WorldInfo.h"

#include <cmath>
#include <utility>

#include "economy/currency/CurrencyMgr.h"
#include "economy/worlds/SavedUnlockState.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Send.h"

namespace fry {

// Ties one world's unlock state to its factory, restaurant, yard and farm, and gives the rest of
// the game a single place to ask. Most methods pass straight to one building; UnlockFloor and
// GetSecondIncome combine several. The state is settled first and the buildings are created after
// it, so every later method can use them without null tests. Buying is split in two: CheckCanBuy
// compares the gold, and Unlock changes the state without checking.
WorldInfo::WorldInfo(std::shared_ptr<const RefWorld> world) : m_refWorld(std::move(world)) {
    const int index = m_refWorld->Index;
    const UnlockState firstRun = index == 1   ? UnlockState::Unlock
                                 : index == 2 ? UnlockState::WaitUnlock
                                              : UnlockState::Lock;
    m_state = SavedUnlockState::Read(GetKey(UNLOCK_STATE), firstRun).value_or(firstRun);
    // Only Lock is replaced: a saved WaitUnlock of world 1 stays as it is.
    if (m_state == UnlockState::Lock) m_state = firstRun;
    InitInfo();
}

// Calling this again replaces all four models, so truck pointers obtained from the old yard would
// dangle.
void WorldInfo::InitInfo() {
    const int index = m_refWorld->Index;
    factoryInfo = std::make_unique<FactoryInfo>(index);
    restaurantInfo = std::make_unique<RestaurantInfo>(index);
    carInfo = std::make_unique<CarInfo>(index);
    farmInfo = std::make_unique<FarmInfo>(index);
}

void WorldInfo::Update(float deltaTime) {
    // Other worlds stand still: their factory and farm timers do not advance until the player is
    // there.
    if (m_refWorld->Index != WorldMgr::Instance().CurWorldID()) return;
    factoryInfo->Update(deltaTime);
    farmInfo->Update(deltaTime);
}

void WorldInfo::ClearAll() {
    factoryInfo->Clear();
    restaurantInfo->Clear();
    carInfo->Clear();
    farmInfo->Clear();
}

void WorldInfo::SetState(UnlockState state) {
    m_state = state;
    SavedUnlockState::Write(GetKey(UNLOCK_STATE), state);
}

void WorldInfo::UnlockFloor(int floorCurIndex) {
    // The factory must count the new floor first, because the restaurant test below reads the
    // factory's progress.
    factoryInfo->UnlockFloor(floorCurIndex);
    carInfo->RefreshView();
    // The restaurant opens by itself, for free, with the third floor.
    if (factoryInfo->CheckRestaurantCanUnlock() && restaurantInfo->CurState() == UnlockState::Lock)
        restaurantInfo->Unlock();
}

// World 1 gives 10^6, world 2 gives 10^7 and world 3 gives 10^8.
double WorldInfo::GetCost() const {
    return std::pow(10.0, m_refWorld->Index + 5);
}

bool WorldInfo::CheckCanBuy() const {
    return CurrencyMgr::Instance().Gold() >= GetCost();
}

void WorldInfo::Unlock() {
    // The state is changed and saved before the message goes out, so receivers already find this
    // world unlocked.
    SetState(UnlockState::Unlock);
    Send::SendMsg(SendType::UnlockWorld);
}

// With a gain of 100 and two unlocked floors the time is 11 + 25 = 36 seconds, so the result is 7
// × 100 / 36, about 19.4. Each further floor adds 10 seconds, so income rises only if the gain
// grows faster than the time.
double WorldInfo::GetSecondIncome() const {
    if (factoryInfo->StartLevel() <= 0) return 0.0;
    const double gain = factoryInfo->GetAllGain();
    const int n = factoryInfo->GetUnlockCount();
    const double t = carInfo->GetRoundTime();
    return balanceMul * (gain / (t + static_cast<double>(10 * n + 5)));
}

// The count drops at once; FarmInfo::Update brings the chicken back later.
void WorldInfo::GetChicken() {
    farmInfo->AddCount(false);
}

int WorldInfo::GetUnlockFloorCount() const {
    return factoryInfo->GetUnlockCount();
}

// Tells whether the restaurant is open now, whereas CheckRestaurantCanUnlock asks the factory
// whether its condition is met.
bool WorldInfo::CheckRestaurantUnlock() const {
    return restaurantInfo->CurState() == UnlockState::Unlock;
}

bool WorldInfo::CheckRestaurantCanUnlock() const {
    return factoryInfo->CheckRestaurantCanUnlock();
}

void WorldInfo::UnlockSeat(int index) {
    restaurantInfo->UnlockSeat(index);
}

void WorldInfo::AddSaveCapacity(bool isCooked, Transform* target) {
    factoryInfo->AddSaveCapacity(isCooked, target);
}

bool WorldInfo::CheckSaveMax(bool isCooked) const {
    return factoryInfo->CheckSaveMax(isCooked);
}

double WorldInfo::GetGain(MachiningType type) const {
    return factoryInfo->GetGain(type);
}

void WorldInfo::AddWait(bool isCooked, ICarrier* worker, ICarrier* waiter) {
    factoryInfo->AddWait(isCooked, worker, waiter);
}

int WorldInfo::GetUnlockSeatCount() const {
    return restaurantInfo->GetUnlockSeatCount();
}

int WorldInfo::GetSeat(int& useIndex) const {
    return restaurantInfo->GetSeat(useIndex);
}

void WorldInfo::CheckWaiterList() {
    factoryInfo->CheckCookedWait();
}

// The index is a position among porters or among the restaurant's carriers, depending on isWorker,
// so the two numberings must not be mixed.
int WorldInfo::GetCapacity(bool isWorker, int index) const {
    return isWorker ? carInfo->GetCapacity(index) : restaurantInfo->GetCapacity(index);
}

// Takes the index of the truck just bought, not of the one to offer: 0 puts truck 1 up for sale.
void WorldInfo::UnlockTruck(int index) {
    carInfo->UnlockTruck(index);
}

// Can return null when no truck is ready, so the caller must test it; GetTruckByIndex falls back
// to truck 0 instead.
TruckInfo* WorldInfo::GetWaitCar(int truckIndex) const {
    return carInfo->GetWaitCar(truckIndex);
}

TruckInfo* WorldInfo::GetTruckByIndex(int index) const {
    return carInfo->GetTruckByIndex(index);
}

int WorldInfo::GetSeatUnlockCount() const {
    return restaurantInfo->GetSeatUnlockCount();
}

// The key is built from the table's Index, so renumbering a world would separate it from its saved
// state.
std::string WorldInfo::GetKey(const std::string& key) const {
    return "World_" + std::to_string(m_refWorld->Index) + "_" + key;
}

}  // namespace fry
