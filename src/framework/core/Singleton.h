// The base of plain single-instance managers: T::Instance() builds the one T on first use.
#pragma once

#include "framework/core/ISingleton.h"

namespace fry {

// T derives from Singleton<T> and has a public parameterless constructor. The game runs on one thread, so
// there is no lock: the first access creates the instance and every later one returns it.
template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        if (!m_instance) {
            T* created = new T();
            m_instance = created;
            Track(created, [] { m_instance = nullptr; });
        }
        return *m_instance;
    }
    // The instance when one exists, without making one (for destructors that run after it may be gone).
    static T* Existing() { return m_instance; }

protected:
    Singleton() = default;

private:
    static inline T* m_instance = nullptr;
};

}  // namespace fry
