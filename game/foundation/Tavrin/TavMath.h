#pragma once
#include <concepts>
#include <ranges>
#include <type_traits>

namespace Tavrin {

// The element types the library sums: 32- and 64-bit signed integers, float and double.
template <class T>
concept TavNumber = (std::signed_integral<T> && (sizeof(T) == 4 || sizeof(T) == 8)) ||
                    std::same_as<T, float> || std::same_as<T, double>;

// Sums and means over sequences of numbers.
class TavMath {
public:
    TavMath() = delete;

    // Starts at 0 and adds in order, in the element type. Integer sums wrap around on overflow.
    template <std::ranges::input_range R>
    requires TavNumber<std::ranges::range_value_t<R>>
    static std::ranges::range_value_t<R> Sum(R&& values) {
        using T = std::ranges::range_value_t<R>;
        if constexpr (std::integral<T>) {
            // Unsigned arithmetic wraps by definition; the conversion back is modular in C++20.
            std::make_unsigned_t<T> sum = 0;
            for (T v : values) sum += static_cast<std::make_unsigned_t<T>>(v);
            return static_cast<T>(sum);
        } else {
            T sum = 0;
            for (T v : values) sum += v;
            return sum;
        }
    }

    // Float for every element type but double. An empty collection gives NaN (0 / 0), not a failure.
    template <std::ranges::input_range R>
    requires std::ranges::sized_range<R> && TavNumber<std::ranges::range_value_t<R>>
    static auto Mean(R&& values) {
        using Result = std::conditional_t<std::same_as<std::ranges::range_value_t<R>, double>, double, float>;
        return static_cast<Result>(Sum(values)) / static_cast<Result>(std::ranges::size(values));
    }
};

}  // namespace Tavrin
