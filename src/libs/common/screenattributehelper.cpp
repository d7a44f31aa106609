#include "screenattributehelper.h"

namespace {

bool sameParity(int a, int b) { return (a % 2 == 0) == (b % 2 == 0); }

}  // namespace

void ScreenAttributeHelper::insertIndex(Order& order, int key, int value) { order.push_back({{key, value}}); }

ScreenAttributeHelper::Order ScreenAttributeHelper::getScreenAttributeIndex(int xCount, int yCount,
                                                                            const std::vector<int>& orders) {
    const int pattern = orders.at(0);
    Order order;
    if (pattern < 0 || pattern > 7 || xCount <= 0 || yCount <= 0) return order;
    const int X = xCount, Y = yCount;

    // A run over all keys for column v (or all values for row k), upward or downward.
    auto keys = [&](int v, bool up) {
        for (int i = 0; i < Y; ++i) insertIndex(order, up ? i : Y - 1 - i, v);
    };
    auto values = [&](int k, bool up) {
        for (int i = 0; i < X; ++i) insertIndex(order, k, up ? i : X - 1 - i);
    };

    switch (pattern) {
    case 0:
        for (int v = 0; v < X; ++v) keys(v, v % 2 == 0);
        break;
    case 1:
        for (int k = 0; k < Y; ++k) values(k, k % 2 == 0);
        break;
    case 2:
        for (int v = 0; v < X; ++v) keys(v, v % 2 != 0);
        break;
    case 3:
        for (int k = Y - 1; k >= 0; --k) values(k, !sameParity(k, Y));
        break;
    case 4:
        // Columns from the right like pattern 6, but each run from the other
        // end, so the eight patterns are eight different wirings.
        for (int v = X - 1; v >= 0; --v) keys(v, !sameParity(v, Y));
        break;
    case 5:
        for (int k = 0; k < Y; ++k) values(k, k % 2 != 0);
        break;
    case 6:
        for (int v = X - 1; v >= 0; --v) keys(v, sameParity(v, Y));
        break;
    case 7:
        for (int k = Y - 1; k >= 0; --k) values(k, sameParity(k, Y));
        break;
    }
    return order;
}
