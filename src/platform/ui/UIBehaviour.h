// The base of the interface components: says which kind each is, so one pass over an object's components
// finds its rectangle, canvas, group, graphics, effects and button without a cast per kind.
#pragma once

#include "platform/scene/Component.h"

namespace fry {

class UIBehaviour : public Component {
public:
    enum class Kind { RectTransform, Canvas, CanvasGroup, Graphic, Effect, Button, Raycaster, Other };
    Kind UIKind() const { return m_kind; }

protected:
    explicit UIBehaviour(Kind kind) : m_kind(kind) {}

private:
    Kind m_kind;
};

}  // namespace fry
