/*
 * Keeps an item's change flags in step with setting and deleting its rule.
 */
#include "testfill/items.h"

namespace testfill {

bool ClLWCol::MarkSet(bool replaced) {
    change_flags &= ~kChangeDeleted;
    if (replaced) {
        change_flags |= kChangeReplaced;
        return false;
    }
    // Replaced wins over added, so setting the item again still returns false.
    if (change_flags & kChangeReplaced) return false;
    change_flags |= kChangeAdded;
    return true;
}

void ClLWCol::MarkDeleted() {
    change_flags = kChangeDeleted;
    format.clear();
    start.clear();
    end.clear();
    increment.clear();
    gen_type = 0;
}

}  // namespace testfill
