// A message handler bound to one receiver and one of its methods, equal to any other made from the same pair.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeindex>

#include "framework/core/Payload.h"
#include "framework/core/TypeName.h"

namespace fry {

// A handler method takes its message's record (void (T::*)(const UnlockFloorMsg&)) or nothing, when the
// message carries no data or the handler needs none of it. Equality is by receiver and method, so the bus
// refuses a second registration of the same pair. It holds no allocation and copies cheaply: every send
// copies its handler list.
class BroadcastCallBack {
public:
    // The class comes from the method, so a derived receiver may name a method it inherits.
    template <class T, class M>
    BroadcastCallBack(std::type_identity_t<T>* receiver, void (T::*method)(const M&)) {
        BindTyped<T, M>(receiver, method);
    }
    template <class T>
    BroadcastCallBack(std::type_identity_t<T>* receiver, void (T::*method)()) {
        BindPlain<T>(receiver, method);
    }

    // Calls the method; false, without calling it, when the payload is not the record the method takes.
    bool operator()(const Payload& payload) const { return m_invoke(m_receiver, m_method.data(), payload); }

    // The record type the method takes ("UnlockFloorMsg"), empty for a method that takes nothing.
    std::string Expected() const { return m_expected ? m_expected() : std::string(); }

    const void* Receiver() const { return m_receiver; }

    bool operator==(const BroadcastCallBack& other) const {
        return m_receiver == other.m_receiver && m_methodType == other.m_methodType &&
               m_method == other.m_method;
    }

private:
    // Room for a member-function pointer of any class this compiler builds (two words on GCC and Clang).
    using MethodBytes = std::array<std::byte, 4 * sizeof(void*)>;
    using Invoke = bool (*)(void*, const std::byte*, const Payload&);

    template <class Method>
    void Store(void* receiver, Method method) {
        static_assert(sizeof(Method) <= sizeof(MethodBytes), "member-function pointer too large");
        m_receiver = receiver;
        m_methodType = std::type_index(typeid(Method));
        m_method.fill(std::byte{0});
        std::memcpy(m_method.data(), &method, sizeof(Method));
    }

    template <class Method>
    static Method Load(const std::byte* bytes) {
        Method m;
        std::memcpy(&m, bytes, sizeof(Method));
        return m;
    }

    template <class R, class M, class Method>
    void BindTyped(R* receiver, Method method) {
        Store(receiver, method);
        m_expected = [] { return TypeName<M>(); };
        m_invoke = [](void* self, const std::byte* bytes, const Payload& payload) {
            const M* message = payload.As<M>();
            if (!message) return false;
            (static_cast<R*>(self)->*Load<Method>(bytes))(*message);
            return true;
        };
    }

    template <class R, class Method>
    void BindPlain(R* receiver, Method method) {
        Store(receiver, method);
        m_invoke = [](void* self, const std::byte* bytes, const Payload&) {
            (static_cast<R*>(self)->*Load<Method>(bytes))();
            return true;
        };
    }

    void* m_receiver = nullptr;
    std::type_index m_methodType = std::type_index(typeid(void));
    MethodBytes m_method{};
    Invoke m_invoke = nullptr;
    std::string (*m_expected)() = nullptr;
};

}  // namespace fry
