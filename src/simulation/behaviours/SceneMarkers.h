// Marker components the templates place on children so that code can find them by type.
#pragma once

#include "platform/scene/Component.h"

namespace fry {

// The parts of a customer shown while it eats.
class EatItem : public Component {};
// The parts of a customer shown only for the reviewer.
class ReviewerItem : public Component {};
// The child of a machine that shows the piece being processed.
class FoodRank : public Component {};
// The child of the breeder where a carried chicken is held.
class ChickenRoot : public Component {};
// A carrier's hand; it only documents the templates.
class Hand : public Component {};

}  // namespace fry
