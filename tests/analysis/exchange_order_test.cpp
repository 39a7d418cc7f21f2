#include "analysis/exchange_order.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace staircase {
namespace {

// The exchange sort itself, on the totals and the row numbers.
std::vector<uint16_t> ExchangeSorted(std::vector<uint8_t> totals) {
    std::vector<uint16_t> order(totals.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<uint16_t>(k);
    for (size_t r1 = 0; r1 + 1 < totals.size(); ++r1)
        for (size_t r2 = r1 + 1; r2 < totals.size(); ++r2)
            if (totals[r1] > totals[r2]) {
                std::swap(totals[r1], totals[r2]);
                std::swap(order[r1], order[r2]);
            }
    return order;
}

std::vector<uint16_t> Ordered(const std::vector<uint8_t>& totals) {
    std::vector<uint16_t> order(totals.size());
    ExchangeOrder(totals.data(), static_cast<int32_t>(totals.size()), order.data());
    return order;
}

TEST(ExchangeOrder, SmallCasesAsTheExchangeSortLeavesThem) {
    const std::vector<std::vector<uint8_t>> cases{
        {}, {5}, {3, 3, 3}, {2, 1}, {3, 2, 1}, {2, 3, 1, 1, 2, 3}, {0, 0, 0, 0},
        {17, 15, 16, 15, 17, 16, 15}, {63, 0, 31, 1, 62, 0},
    };
    for (const auto& totals : cases) EXPECT_EQ(Ordered(totals), ExchangeSorted(totals));
}

TEST(ExchangeOrder, RandomListsOfEverySizeAsTheExchangeSortLeavesThem) {
    // Up to the 266 moves a position can have, past the word boundaries of
    // the row bits; three totals as a sound table gives, and many.
    std::mt19937 generator(21);
    for (int32_t count : {2, 63, 64, 65, 127, 128, 129, 200, 266, 320}) {
        for (int32_t spread : {3, 40}) {
            std::vector<uint8_t> totals(static_cast<size_t>(count));
            for (uint8_t& total : totals) total = static_cast<uint8_t>(10 + generator() % spread);
            EXPECT_EQ(Ordered(totals), ExchangeSorted(totals)) << count << " rows, " << spread << " totals";
        }
    }
}

}  // namespace
}  // namespace staircase
