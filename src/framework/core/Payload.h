// The values a message carries: a short array of typed elements that handlers read by position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "framework/core/TypeName.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fry {

// Thrown by a reader that finds its element missing or of another type. The bus catches it, logs it with the
// message id and ends that delivery; nothing else catches it.
class PayloadError : public std::exception {
public:
    PayloadError(size_t index, std::string expected);
    // An element that a handler needs but the sender left out.
    explicit PayloadError(size_t index);
    size_t Index() const { return m_index; }
    const std::string& Expected() const { return m_expected; }
    // "element 0 missing or not int", or "element 0 missing"
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    size_t m_index;
    std::string m_expected;
    std::string m_text;
};

class Payload {
public:
    struct EnumValue {
        std::type_index type;
        int32_t value;
    };
    // A record or a scene component, or nothing (null pointer).
    struct RefValue {
        std::type_index type;
        void* pointer;
        // Set for components, so a handler may read one through any of its component classes.
        Component* component;
    };
    using Element = std::variant<int32_t, float, bool, EnumValue, Vec3, RefValue>;

    Payload() = default;
    // Payload(3, 2.5f, true, MissionType::Sell, Vec3(1, 2, 3), worker, nullptr): each value becomes an
    // element of its own kind. Doubles, longs and texts are refused at compile time: the message ids carry
    // none.
    template <class First, class... Rest>
    requires(!std::is_same_v<std::remove_cvref_t<First>, Payload>) explicit Payload(First&& first,
                                                                                    Rest&&... rest) {
        m_elements.reserve(1 + sizeof...(Rest));
        Add(std::forward<First>(first));
        (Add(std::forward<Rest>(rest)), ...);
    }

    // The one shared array that messages without data are sent with.
    static const Payload& Empty();

    Payload& Add(int32_t v) { return Push(v); }
    Payload& Add(float v) { return Push(v); }
    Payload& Add(bool v) { return Push(v); }
    Payload& Add(const Vec3& v) { return Push(v); }
    template <class E>
    requires std::is_enum_v<E> Payload& Add(E v) {
        return Push(EnumValue{std::type_index(typeid(E)), static_cast<int32_t>(v)});
    }
    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>) Payload& Add(T* ref) {
        Component* component = nullptr;
        if constexpr (std::is_base_of_v<Component, T>) component = const_cast<std::remove_cv_t<T>*>(ref);
        return Push(RefValue{std::type_index(typeid(T)), const_cast<void*>(static_cast<const void*>(ref)),
                             component});
    }
    // "Nothing" in a reference slot.
    Payload& Add(std::nullptr_t) { return Push(RefValue{std::type_index(typeid(void)), nullptr, nullptr}); }
    Payload& Add(double) = delete;
    Payload& Add(int64_t) = delete;
    Payload& Add(const char*) = delete;
    Payload& Add(const std::string&) = delete;

    size_t Count() const { return m_elements.size(); }
    // The element at index, of whatever kind; throws PayloadError when it is missing.
    const Element& At(size_t index) const;

    // Typed readers: each throws PayloadError when the element is missing or of another kind.
    int32_t GetInt(size_t index) const;
    float GetFloat(size_t index) const;
    bool GetBool(size_t index) const;
    Vec3 GetVector(size_t index) const;
    template <class E>
    requires std::is_enum_v<E> E GetEnum(size_t index)
    const {
        const EnumValue* e = index < m_elements.size() ? std::get_if<EnumValue>(&m_elements[index]) : nullptr;
        if (!e || e->type != std::type_index(typeid(E))) throw PayloadError(index, TypeName<E>());
        return static_cast<E>(e->value);
    }
    // The referenced record or component; null when the element is "nothing". A component may be read as any
    // class it derives from; a record only as the class it was added as.
    template <class T>
    T* GetRef(size_t index) const {
        const RefValue* r = index < m_elements.size() ? std::get_if<RefValue>(&m_elements[index]) : nullptr;
        if (!r) throw PayloadError(index, TypeName<T>());
        if (!r->pointer) return nullptr;
        if (r->type == std::type_index(typeid(T))) return static_cast<T*>(r->pointer);
        if constexpr (std::is_base_of_v<Component, T>) {
            if (r->component)
                if (T* t = dynamic_cast<T*>(r->component)) return t;
        }
        throw PayloadError(index, TypeName<T>());
    }

private:
    template <class V>
    Payload& Push(V&& v) {
        m_elements.emplace_back(std::forward<V>(v));
        return *this;
    }

    std::vector<Element> m_elements;
};

}  // namespace fry
