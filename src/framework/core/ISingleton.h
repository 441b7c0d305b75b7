// The mark of plain single-instance classes, with the registry that tests use to start from scratch.
#pragma once

namespace fry {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    ISingleton(const ISingleton&) = delete;
    ISingleton& operator=(const ISingleton&) = delete;

    // For tests and tools only: deletes every instance made through Singleton<T>::Instance() so far, the
    // newest first, and empties their Instance fields, so the next access builds a fresh one. The game itself
    // keeps its managers until the process ends and never calls this.
    static void DestroyAllForTests();

protected:
    ISingleton() = default;
    // Remembers an instance in creation order; forget empties the owner's Instance field.
    static void Track(ISingleton* instance, void (*forget)());
};

}  // namespace fry
