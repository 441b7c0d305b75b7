// The records of the messages whose data names scene agents: carriers asking for pieces, leaving customers.
#pragma once

#include "framework/core/SendType.h"

namespace fry {

class CustomerProxy;
class IHandCarrier;

// A porter at the storage asking for raw pieces.
struct GetRawMsg {
    static constexpr SendType kId = SendType::GetRaw;
    IHandCarrier* worker = nullptr;
};

// A waiter at the storage asking for a cooked piece.
struct GetCookedMsg {
    static constexpr SendType kId = SendType::GetCooked;
    IHandCarrier* waiter = nullptr;
};

struct RemoveCustomerMsg {
    static constexpr SendType kId = SendType::RemoveCustomer;
    CustomerProxy* customer = nullptr;
};

}  // namespace fry
