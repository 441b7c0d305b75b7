// Message payload readers and the error they raise on a missing or mistyped element.
#include "framework/core/Payload.h"

namespace fry {

PayloadError::PayloadError(size_t index, std::string expected)
    : m_index(index),
      m_expected(std::move(expected)),
      m_text("element " + std::to_string(index) + " missing or not " + m_expected) {}

PayloadError::PayloadError(size_t index)
    : m_index(index), m_text("element " + std::to_string(index) + " missing") {}

const Payload& Payload::Empty() {
    static const Payload empty;
    return empty;
}

const Payload::Element& Payload::At(size_t index) const {
    if (index >= m_elements.size()) throw PayloadError(index);
    return m_elements[index];
}

namespace {

template <class V>
const V& Read(const std::vector<Payload::Element>& elements, size_t index, const char* kind) {
    const V* v = index < elements.size() ? std::get_if<V>(&elements[index]) : nullptr;
    if (!v) throw PayloadError(index, kind);
    return *v;
}

}  // namespace

int32_t Payload::GetInt(size_t index) const {
    return Read<int32_t>(m_elements, index, "int");
}
float Payload::GetFloat(size_t index) const {
    return Read<float>(m_elements, index, "float");
}
bool Payload::GetBool(size_t index) const {
    return Read<bool>(m_elements, index, "bool");
}
Vec3 Payload::GetVector(size_t index) const {
    return Read<Vec3>(m_elements, index, "vector");
}

}  // namespace fry
