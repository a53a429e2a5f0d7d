// Walking the tab order over the elements that are shown.
#pragma once

#include <optional>

#include "quarnix/rules/record.hpp"
#include "quarnix/window/core/element_id.hpp"

namespace quarnix {

// The first shown element of the tab order: where the focus goes when the window is first
// shown (Cmdstart). Empty when nothing that can hold the focus is shown.
std::optional<ElementId> first_focus(const Record& record);

// The next shown element after `from` along the tab order (forward) or before it (backward),
// wrapping round; `from` itself when it is the only one shown. `from` may be hidden, so this is
// also where the focus moves when its element is hidden. From no element, forward gives the
// first shown and backward the last. Empty when none is shown.
std::optional<ElementId> next_focus(const Record& record, std::optional<ElementId> from,
                                    bool forward);

} // namespace quarnix
