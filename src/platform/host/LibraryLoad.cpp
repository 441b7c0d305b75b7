// Opening shared libraries at run time through the dynamic loader.
#include "platform/host/LibraryLoad.h"

#include <dlfcn.h>

namespace fry {

// Wraps the dynamic loader: callers open a library, read symbols whose absent names gather in one
// shared list, and close the handle themselves.
void* OpenLibrary(const std::string& soname, std::string& failure) {
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message as it hands it over, so it is called once and kept.
        const char* why = dlerror();
        failure = why ? why : soname + " cannot be opened";
    }
    return handle;
}

void CloseLibrary(void* handle) {
    if (handle) dlclose(handle);
}

void* ReadSymbol(void* handle, const char* name, std::string& missing) {
    void* symbol = handle ? dlsym(handle, name) : nullptr;
    if (!symbol) missing += (missing.empty() ? "" : ", ") + std::string(name);
    return symbol;
}

}  // namespace fry
