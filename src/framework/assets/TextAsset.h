// A text asset as the loaders hand it over: its name (the file name without folder and extension) and text.
#pragma once

#include <string>

namespace fry {

struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace fry
