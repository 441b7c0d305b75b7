// What a message carries: a view of one typed message record, or nothing, as the bus hands it to handlers.
#pragma once

#include <typeindex>
#include <typeinfo>

namespace fry {

// Not owning: a send builds its record on the stack and the bus delivers it synchronously, so the view never
// outlives the send. Handlers reach the record through its own type only; any other type reads as absent.
class Payload {
public:
    // Messages without data go with this one shared empty view.
    static const Payload& Empty();

    template <class M>
    static Payload Of(const M& message) {
        return Payload(&message, typeid(M));
    }

    // The record when it is of type M, else null (also for the empty payload).
    template <class M>
    const M* As() const {
        return m_data && m_type == std::type_index(typeid(M)) ? static_cast<const M*>(m_data) : nullptr;
    }

    bool HasData() const { return m_data != nullptr; }

private:
    Payload() = default;
    Payload(const void* data, const std::type_info& type) : m_data(data), m_type(type) {}

    const void* m_data = nullptr;
    std::type_index m_type = std::type_index(typeid(void));
};

}  // namespace fry
