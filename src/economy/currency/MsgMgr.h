// The table of short tip texts shown when the player's action is refused.
#pragma once

#include <map>
#include <string>

#include "economy/currency/MsgType.h"
#include "framework/core/Singleton.h"

namespace fry {

// Senders open the message tip window, then send SetMsg with the MsgType; the window looks the text up here.
class MsgMgr : public Singleton<MsgMgr> {
public:
    MsgMgr() = default;

    // Fills the table once at start-up; calling it again leaves the same five entries.
    void Init();

    const std::map<MsgType, std::string>& MsgDic() const { return m_msgDic; }

private:
    std::map<MsgType, std::string> m_msgDic;
};

}  // namespace fry
