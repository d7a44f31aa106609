// Chain order of the receiving cards of a screen built from X x Y cabinets.
#pragma once

#include <map>
#include <vector>

class ScreenAttributeHelper {
public:
    using Order = std::vector<std::map<int, int>>;

    ScreenAttributeHelper() = default;

    // One single-entry map (key: row 0..Y-1, value: column 0..X-1) per card,
    // in chain order, for wiring pattern orders[0] (0..7). Another pattern or
    // an empty grid gives an empty order; an empty orders list throws
    // std::out_of_range.
    Order getScreenAttributeIndex(int xCount, int yCount, const std::vector<int>& orders);

    // For the screen layout record (anything with xCount, yCount and orders).
    template <typename Infos>
    Order getScreenAttributeIndex(const Infos& infos) {
        return getScreenAttributeIndex(infos.xCount, infos.yCount, infos.orders);
    }

    static void insertIndex(Order& order, int key, int value);
};
