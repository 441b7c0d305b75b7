// What a piece flown to a table tells the customer sitting there.
#pragma once

namespace fry {

class ProductionProxy;

class IEatTarget {
public:
    virtual ~IEatTarget() = default;
    // The piece has landed on the customer's place.
    virtual void SetEatTarget(ProductionProxy* piece) = 0;

protected:
    IEatTarget() = default;
    IEatTarget(const IEatTarget&) = default;
    IEatTarget& operator=(const IEatTarget&) = default;
};

}  // namespace fry
