// The shared handle of a loaded scene-object template, for headers that pass templates around unopened.
#pragma once

#include <memory>

namespace fry {

struct Template;

using TemplatePtr = std::shared_ptr<const Template>;

}  // namespace fry
