// An outline around the image or text on the same object: four offset copies of its geometry.
#pragma once

#include "platform/ui/Shadow.h"

namespace fry {

class Outline : public Shadow {
public:
    // The copies go to (±x, ±y) of effectDistance.
    void ModifyMesh(std::vector<UIVertex>& vertices) const override;
};

}  // namespace fry
