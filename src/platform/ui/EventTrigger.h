// Pointer callbacks on any interface element: lists for enter, exit, down, up and click.
#pragma once

#include "platform/ui/IPointerHandler.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace fry {

// Passes each pointer event on to the listener list of the same kind, with the same event data by
// reference. Unlike Button, it keeps no pointer state and checks neither its own enabled state nor
// the canvas groups above, so a call to a handler goes straight to its list.
class EventTrigger : public UIBehaviour, public IPointerHandler {
public:
    EventTrigger() : UIBehaviour(Kind::Other) {}

    UIEvent<const PointerEventData&> onPointerEnter;
    UIEvent<const PointerEventData&> onPointerExit;
    UIEvent<const PointerEventData&> onPointerDown;
    UIEvent<const PointerEventData&> onPointerUp;
    UIEvent<const PointerEventData&> onPointerClick;

    void OnPointerEnter(const PointerEventData& data) override { onPointerEnter.Invoke(data); }
    void OnPointerExit(const PointerEventData& data) override { onPointerExit.Invoke(data); }
    void OnPointerDown(const PointerEventData& data) override { onPointerDown.Invoke(data); }
    void OnPointerUp(const PointerEventData& data) override { onPointerUp.Invoke(data); }
    void OnPointerClick(const PointerEventData& data) override { onPointerClick.Invoke(data); }
};

}  // namespace fry
