// Opening a shared library by its soname at run time and reading its functions by name.
#pragma once

#include <string>

namespace fry {

// Opens the library with every symbol bound now, so a library that cannot stand on its own fails here, once;
// null, with the loader's reason in `failure`, when it cannot be opened.
void* OpenLibrary(const std::string& soname, std::string& failure);
void CloseLibrary(void* handle);
// The named symbol, or null with its name added to `missing` ("FcPatternCreate, FcFontMatch").
void* ReadSymbol(void* handle, const char* name, std::string& missing);

template <class Function>
void ReadFunction(void* handle, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(ReadSymbol(handle, name, missing));
}

}  // namespace fry
