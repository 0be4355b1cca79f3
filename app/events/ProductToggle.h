// An on/off control of the match windows that carries one whole number: a category index, a
// price, an amount or a level, set by the template or by the window that fills a list of them.
#pragma once

#include <cstdint>

#include "platform/ui/Selectable.h"

namespace coinpath {

class ProductToggle : public ui::Toggle {
 public:
  int32_t price = 0;
};

}  // namespace coinpath
