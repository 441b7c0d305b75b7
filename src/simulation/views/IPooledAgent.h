// An agent of the world (a customer) that knows how to put itself back into the pool.
#pragma once

namespace fry {

class IPooledAgent {
public:
    virtual ~IPooledAgent() = default;
    // Stops what it does, drops what it holds and returns to the object pool.
    virtual void Recycle() = 0;

protected:
    IPooledAgent() = default;
    IPooledAgent(const IPooledAgent&) = default;
    IPooledAgent& operator=(const IPooledAgent&) = default;
};

}  // namespace fry
