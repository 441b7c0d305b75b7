// What the factory model asks of the first-run guide, which belongs to the interface layer.
#pragma once

namespace fry {

// The guide manager implements this and is handed to WorldMgr::SetGuide at start-up.
class IFirstRunGuide {
public:
    virtual ~IFirstRunGuide() = default;

    // The guide is running.
    virtual bool IsGuide() const = 0;
    // Its current step, from 0.
    virtual int GuideNum() const = 0;

protected:
    IFirstRunGuide() = default;
    IFirstRunGuide(const IFirstRunGuide&) = default;
    IFirstRunGuide& operator=(const IFirstRunGuide&) = default;
};

}  // namespace fry
