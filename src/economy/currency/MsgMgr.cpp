// The tip texts.
#include "economy/currency/MsgMgr.h"

namespace fry {

// Fills the lookup from refusal kind to tip text, with one entry for each of the five MsgType
// values.
void MsgMgr::Init() {
    m_msgDic[MsgType::NoMoney] = "The money is not enough";
    m_msgDic[MsgType::LevelMax] = "Achieve max level";
    m_msgDic[MsgType::NoAD] = "Please wait, AD not ready";
    m_msgDic[MsgType::NotUnlockRestaurant] = "Next area is not unlock";
    m_msgDic[MsgType::NoDiamond] = "The diamond is not enough";
}

}  // namespace fry
