// What the chicken breeder is doing.
#pragma once

namespace fry {

enum class BreederState { None = 0, MoveToGet = 1, Get = 2, MoveToPut = 3, Put = 4 };

}  // namespace fry
