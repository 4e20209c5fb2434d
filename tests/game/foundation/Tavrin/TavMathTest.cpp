/*
 * Checks Sum and Mean over standard containers. Sum accumulates in the element type, and Mean
 * divides that sum by the count, so wraparound and rounding in Sum carry into Mean. Mean gives
 * double for doubles and float for the other element types tested.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <list>
#include <type_traits>
#include <vector>

#include "game/foundation/Tavrin/TavMath.h"

using Tavrin::TavMath;

TEST(TavMath, SumsKeepTheElementType) {
    // The calls sit inside decltype, so they are not run; just their result types are compared.
    EXPECT_TRUE((std::is_same_v<decltype(TavMath::Sum(std::vector<int>{})), int>));
    EXPECT_TRUE((std::is_same_v<decltype(TavMath::Sum(std::vector<int64_t>{})), int64_t>));
    EXPECT_TRUE((std::is_same_v<decltype(TavMath::Sum(std::vector<float>{})), float>));
    EXPECT_TRUE((std::is_same_v<decltype(TavMath::Sum(std::vector<double>{})), double>));
}

TEST(TavMath, SumAddsEveryItemOfAnySequence) {
    EXPECT_EQ(TavMath::Sum(std::vector<int>{}), 0);
    EXPECT_EQ(TavMath::Sum(std::vector<int>{3, -1, 10}), 12);
    // The total needs more than 32 bits, so it would be wrong if the sum passed through an int;
    // the list shows that random access is not required.
    EXPECT_EQ(TavMath::Sum(std::list<int64_t>{5'000'000'000, 1}), 5'000'000'001);
    EXPECT_DOUBLE_EQ(TavMath::Sum(std::vector<double>{0.5, 0.25}), 0.75);
}

TEST(TavMath, IntegerSumsWrapAround) {
    EXPECT_EQ(TavMath::Sum(std::vector<int>{INT_MAX, 1}), INT_MIN);
    EXPECT_EQ(TavMath::Sum(std::vector<int>{INT_MIN, -1}), INT_MAX);
    EXPECT_EQ(TavMath::Sum(std::vector<int64_t>{INT64_MAX, 1}), INT64_MIN);
}

TEST(TavMath, FloatSumsAccumulateInFloatInOrder) {
    // In float 1e8 + 1 is still 1e8; a wider accumulator would keep the 1.
    EXPECT_EQ(TavMath::Sum(std::vector<float>{1e8f, 1.f, -1e8f}), 0.f);
    // The large terms cancel first here, so the 1 survives; reordering the additions would change
    // results.
    EXPECT_EQ(TavMath::Sum(std::vector<float>{1e8f, -1e8f, 1.f}), 1.f);
}

TEST(TavMath, MeanIsFloatExceptForDoubles) {
    EXPECT_TRUE((std::is_same_v<decltype(TavMath::Mean(std::vector<int>{})), float>));
    EXPECT_TRUE((std::is_same_v<decltype(TavMath::Mean(std::vector<int64_t>{})), float>));
    EXPECT_TRUE((std::is_same_v<decltype(TavMath::Mean(std::vector<float>{})), float>));
    EXPECT_TRUE((std::is_same_v<decltype(TavMath::Mean(std::vector<double>{})), double>));
}

TEST(TavMath, MeanDividesTheSumByTheCount) {
    // A sum of 3 over 2 items must give 1.5, so the division may not be done in integers.
    EXPECT_FLOAT_EQ(TavMath::Mean(std::vector<int>{1, 2}), 1.5f);
    EXPECT_FLOAT_EQ(TavMath::Mean(std::vector<int64_t>{4, 5, 6}), 5.f);
    EXPECT_FLOAT_EQ(TavMath::Mean(std::vector<float>{0.5f, 1.5f, -2.f, 4.f}), 1.f);
    EXPECT_DOUBLE_EQ(TavMath::Mean(std::vector<double>{1.0, 2.0, 4.0}), 7.0 / 3.0);
}

TEST(TavMath, MeanOfAWrappedIntSumUsesTheWrappedSum) {
    // The sum wraps to INT_MIN, so the mean is -1073741824; a wider sum would give the positive
    // value.
    EXPECT_FLOAT_EQ(TavMath::Mean(std::vector<int>{INT_MAX, 1}), static_cast<float>(INT_MIN) / 2.f);
}

TEST(TavMath, MeanOfAnEmptyCollectionIsNaN) {
    // A floating-point 0 / 0 gives NaN, whereas an integer division by a zero count would be
    // undefined. NaN is unequal to itself, hence isnan.
    EXPECT_TRUE(std::isnan(TavMath::Mean(std::vector<int>{})));
    EXPECT_TRUE(std::isnan(TavMath::Mean(std::vector<int64_t>{})));
    EXPECT_TRUE(std::isnan(TavMath::Mean(std::vector<float>{})));
    EXPECT_TRUE(std::isnan(TavMath::Mean(std::vector<double>{})));
}
