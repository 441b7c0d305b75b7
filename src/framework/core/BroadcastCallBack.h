// A message handler bound to one receiver and one of its methods, equal to any other made from the same pair.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <typeindex>

#include "framework/core/Payload.h"

namespace fry {

// Handlers are unregistered with a callback re-created on the spot ({this, &Window::GoldChange}), so equality
// is by receiver and method, never by the callback object. It holds no allocation and copies cheaply: every
// send copies its handler list.
class BroadcastCallBack {
public:
    // The class comes from the method, so a derived receiver may name a method it inherits.
    template <class T>
    BroadcastCallBack(std::type_identity_t<T>* receiver, void (T::*method)(const Payload&)) {
        Bind(receiver, method);
    }
    template <class T>
    BroadcastCallBack(const std::type_identity_t<T>* receiver, void (T::*method)(const Payload&) const) {
        Bind(receiver, method);
    }
    template <class T>
    static BroadcastCallBack Make(std::type_identity_t<T>* receiver, void (T::*method)(const Payload&)) {
        return BroadcastCallBack(receiver, method);
    }

    void operator()(const Payload& payload) const { m_invoke(m_receiver, m_method.data(), payload); }

    const void* Receiver() const { return m_receiver; }

    bool operator==(const BroadcastCallBack& other) const {
        return m_receiver == other.m_receiver && m_methodType == other.m_methodType &&
               m_method == other.m_method;
    }

private:
    // Room for a member-function pointer of any class this compiler builds (two words on GCC and Clang).
    using MethodBytes = std::array<std::byte, 4 * sizeof(void*)>;

    template <class R, class M>
    void Bind(R* receiver, M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes), "member-function pointer too large");
        m_receiver = const_cast<void*>(static_cast<const void*>(receiver));
        m_methodType = std::type_index(typeid(M));
        m_method.fill(std::byte{0});
        std::memcpy(m_method.data(), &method, sizeof(M));
        m_invoke = [](void* self, const std::byte* bytes, const Payload& payload) {
            M m;
            std::memcpy(&m, bytes, sizeof(M));
            (static_cast<R*>(self)->*m)(payload);
        };
    }

    void* m_receiver = nullptr;
    std::type_index m_methodType = std::type_index(typeid(void));
    MethodBytes m_method{};
    void (*m_invoke)(void*, const std::byte*, const Payload&) = nullptr;
};

}  // namespace fry
