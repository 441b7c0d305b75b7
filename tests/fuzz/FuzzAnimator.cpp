// Fuzz target: an animation controller's text through the controller loader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzQuiet.h"
#include "platform/animation/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fry::fuzz::Quiet();
    fry::AnimatorController::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "Anim/Fuzz");
    return 0;
}
