// Reading a carrier out of a message.
#include "economy/factory/ICarrier.h"

#include <typeindex>
#include <variant>

#include "framework/core/Payload.h"

namespace fry {

ICarrier* ICarrier::FromPayload(const Payload& payload, size_t index) {
    const Payload::RefValue* ref =
        index < payload.Count() ? std::get_if<Payload::RefValue>(&payload.At(index)) : nullptr;
    if (!ref) throw PayloadError(index, "ICarrier");
    if (!ref->pointer) return nullptr;
    if (ref->type == std::type_index(typeid(ICarrier))) return static_cast<ICarrier*>(ref->pointer);
    // Senders add their own component class; the carrier side of it is reached across the hierarchy.
    if (ref->component)
        if (ICarrier* carrier = dynamic_cast<ICarrier*>(ref->component)) return carrier;
    throw PayloadError(index, "ICarrier");
}

}  // namespace fry
