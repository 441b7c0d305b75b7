// The yard's rules and saved state.
#include "economy/transport/CarInfo.h"

#include "economy/currency/CurrencyMgr.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefEnums.h"
#include "framework/save/LocalSave.h"
#include "platform/core/Log.h"

namespace fry {

// Keeps one world's porter level and its row of trucks, and answers the porters' questions about
// both. Porter count, load per porter and upgrade price are all worked out from the level, so the
// level is the one number saved here, while each truck saves its own state. Trucks are sold in
// order: buying one leads to UnlockTruck, which offers the next. Upgrade tests neither balance nor
// cap, so CheckCanUpgrade has to be asked first.
CarInfo::CarInfo(int world) : worldIndex(world) {
    m_porterLevel = LocalSave::GetIntInRange(GetKey(PORTER_LEVEL), 1, 1, maxLevel);
    InitList();
}

void CarInfo::InitList() {
    // Old trucks are destroyed here, so pointers handed out earlier by GetWaitCar or
    // GetTruckByIndex no longer hold after a rebuild.
    infoList.clear();
    for (int i = 0; i < truckCount; ++i)
        infoList.push_back(std::make_unique<TruckInfo>(worldIndex, i));
}

void CarInfo::Clear() {
    for (const auto& truck : infoList)
        truck->Clear();
}

void CarInfo::RefreshView() {
    if (refreshAction) refreshAction();
}

// Stores the level as given, without clamping; the range 1 to maxLevel is applied when the
// constructor loads it.
void CarInfo::SetPorterLevel(int level) {
    m_porterLevel = level;
    LocalSave::SetInt(GetKey(PORTER_LEVEL), level);
}

// Integer division makes the steps: levels 1 to 5 give one porter, level 6 gives two, and level 15
// gives three.
int CarInfo::GetPorterCount() const {
    return (m_porterLevel - 1) / 5 + 1;
}

double CarInfo::GetCost() const {
    return static_cast<double>(m_porterLevel);
}

bool CarInfo::CheckMax() const {
    return m_porterLevel >= maxLevel;
}

bool CarInfo::CheckCanUpgrade() const {
    return m_porterLevel < maxLevel && CurrencyMgr::Instance().Diamond() >= m_porterLevel;
}

void CarInfo::Upgrade() {
    CurrencyMgr& currency = CurrencyMgr::Instance();
    // The price is the level before the rise, so payment comes first: at level 4 this takes 4
    // diamonds, and the message below then carries 5.
    currency.SetDiamond(currency.Diamond() - m_porterLevel);
    SetPorterLevel(m_porterLevel + 1);
    Send::SendMsg(UpgradeWorkerMsg{static_cast<int32_t>(m_porterLevel)});
    if (refreshUIAction) refreshUIAction();
    Send::SendMsg(AddMissionRateMsg{MissionType::UpgradeWorker, std::nullopt});
}

// Level 8 gives k = 1 and r = 2, so porter 0 carries 6 and porter 1 carries 4. At level 6 a new
// porter starts with 2 while porter 0 keeps its 6, so a new hire never lowers the total.
int CarInfo::GetCapacity(int index) const {
    const int k = (m_porterLevel - 1) / 5;
    const int r = (m_porterLevel - 1) % 5;
    return baseCapacity + (index < k ? 4 : r);
}

void CarInfo::UnlockTruck(int index) {
    const int next = index + 1;
    // The last truck has no successor, so with three trucks index 2 ends here with a log line.
    if (index < 0 || next >= static_cast<int>(infoList.size())) {
        Log::Warning("CarInfo: UnlockTruck for truck " + std::to_string(index) +
                     ", after which there is no truck; nothing is offered");
        return;
    }
    infoList[static_cast<size_t>(next)]->SetToWait();
}

TruckInfo* CarInfo::GetWaitCar(int truckIndex) const {
    if (truckIndex >= 0 && truckIndex < static_cast<int>(infoList.size())) {
        TruckInfo* own = infoList[static_cast<size_t>(truckIndex)].get();
        // The porter's own truck is returned even while it cannot be loaded, so the porter can
        // queue for its return; the search below accepts loadable trucks only.
        if (own->State() == UnlockState::Unlock) return own;
    }
    for (const auto& truck : infoList)
        if (truck->State() == UnlockState::Unlock && truck->canSubmit()) return truck.get();
    return nullptr;
}

TruckInfo* CarInfo::GetTruckByIndex(int index) const {
    if (index >= 0 && index < static_cast<int>(infoList.size())) {
        TruckInfo* truck = infoList[static_cast<size_t>(index)].get();
        if (truck->State() == UnlockState::Unlock) return truck;
    }
    // Truck 0 is returned whatever its state, so the result is not null as long as InitList has
    // filled the list.
    return infoList.front().get();
}

std::string CarInfo::GetKey(const std::string& key) const {
    return "Car_" + std::to_string(worldIndex) + "_" + key;
}

}  // namespace fry
