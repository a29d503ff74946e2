#pragma once

#include "platform/base/Loop.h"
#include "platform/base/Value.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace lunaveil {

/// Shuffles, draws from, compares and searches lists, whether typed or made of `Value`s.
///
/// Strict equality is `==`, except that lists and objects in a `Value` equal only themselves. Loose equality
/// also converts between a `Value`'s numbers, texts and booleans.
class ArrayUtil {
public:
    /// Swaps every element with one drawn from the whole list, so the orders are not all equally likely.
    /// Deals depend on this very draw.
    template <class T>
    static std::vector<T> shuffle(std::vector<T> list, Random& random = Loop::current().random())
    {
        for (size_t i = 0; i < list.size(); ++i)
            std::iter_swap(list.begin() + i, list.begin() + random.index(list.size()));
        return list;
    }

    template <class T>
    static std::optional<T> getRandomElement(const std::vector<T>& list, Random& random = Loop::current().random())
    {
        if (list.empty())
            return std::nullopt;
        return list[random.index(list.size())];
    }

    template <class T>
    static std::optional<T> getRandomElement(std::vector<T>& list, bool removeElement,
                                             Random& random = Loop::current().random())
    {
        if (list.empty())
            return std::nullopt;
        const auto drawn = list.begin() + random.index(list.size());
        std::optional<T> element = *drawn;
        if (removeElement)
            list.erase(drawn);
        return element;
    }

    /// Keeps the order and the repeats of `list1`.
    template <class T>
    static std::vector<T> intersect(std::vector<T> list1, const std::vector<T>& list2)
    {
        std::erase_if(list1, [&](const T& element) { return !arrayContainsValue(list2, element); });
        return list1;
    }

    /// Keeps the first of loosely equal values.
    template <class T>
    static std::vector<T> union_(std::vector<T> list1, const std::vector<T>& list2)
    {
        list1.insert(list1.end(), list2.begin(), list2.end());
        return firstOfEach(list1, [](const T& a, const T& b) { return looselyEqual(a, b); });
    }

    /// The items of a list, or the values of an object's members.
    static Value::List toArray(const Value& iterable);

    template <class Range>
    static auto toArray(const Range& iterable)
    {
        return std::vector(std::begin(iterable), std::end(iterable));
    }

    /// A shallow copy; null for what is not a list.
    static Value copyArray(const Value& list);

    template <class T>
    static std::vector<T> createUniqueCopy(const std::vector<T>& list)
    {
        return firstOfEach(list, [](const T& a, const T& b) { return strictlyEqual(a, b); });
    }

    template <class T>
    static bool arraysAreEqual(const std::vector<T>& list1, const std::vector<T>& list2)
    {
        return std::ranges::equal(list1, list2, [](const T& a, const T& b) { return strictlyEqual(a, b); });
    }

    template <class T>
    static bool arrayContainsValue(const std::vector<T>& list, const std::type_identity_t<T>& value)
    {
        return std::ranges::any_of(list, [&](const T& element) { return strictlyEqual(element, value); });
    }

    /// Removes every loosely equal element. `value` is a copy because it may be one of them.
    template <class T>
    static void removeValueFromArray(std::vector<T>& list, std::type_identity_t<T> value)
    {
        std::erase_if(list, [&](const T& element) { return looselyEqual(element, value); });
    }

    /// `filter` gives an element's value: a function, a member pointer or, for `Value`s, a member's name.
    /// Elements without a numeric value are skipped, and the first of equal values wins.
    template <class T, class Filter = std::identity>
    static std::optional<T> getMinElement(const std::vector<T>& list, const Filter& filter = {})
    {
        return lowest(list, [&](const T& element) { return valueOf(element, filter); });
    }

    template <class T, class Filter = std::identity>
    static std::optional<T> getMaxElement(const std::vector<T>& list, const Filter& filter = {})
    {
        return lowest(list, [&](const T& element) { return -valueOf(element, filter); });
    }

    /// Skipped elements still count in the divisor. NaN for an empty list.
    template <class T, class Filter = std::identity>
    static double getAvgValue(const std::vector<T>& list, const Filter& filter = {}, bool round = false)
    {
        double sum = 0;
        for (const T& element : list)
            if (const double value = valueOf(element, filter); !std::isnan(value))
                sum += value;
        const double mean = list.empty() ? NAN : sum / static_cast<double>(list.size());
        return round ? std::floor(mean + 0.5) : mean;
    }

private:
    static bool strictlyEqual(const Value& a, const Value& b);
    static bool strictlyEqual(const auto& a, const auto& b) { return a == b; }
    static bool looselyEqual(const Value& a, const Value& b);
    static bool looselyEqual(const auto& a, const auto& b) { return a == b; }

    template <class T, class Filter>
    static double valueOf(const T& element, const Filter& filter)
    {
        if constexpr (std::convertible_to<Filter, std::string_view>)
            return element.has(filter) ? element[std::string_view(filter)].toReal() : NAN;
        else
            return Value(std::invoke(filter, element)).toReal();
    }

    template <class T>
    static std::optional<T> lowest(const std::vector<T>& list, const auto& rank)
    {
        const T* best = nullptr;
        double bestRank = std::numeric_limits<double>::max();
        for (const T& element : list) {
            if (const double candidate = rank(element); candidate < bestRank) {
                best = &element;
                bestRank = candidate;
            }
        }
        return best ? std::optional<T>(*best) : std::nullopt;
    }

    template <class T>
    static std::vector<T> firstOfEach(const std::vector<T>& list, const auto& equal)
    {
        std::vector<T> kept;
        for (const T& element : list)
            if (std::ranges::none_of(kept, [&](const T& earlier) { return equal(earlier, element); }))
                kept.push_back(element);
        return kept;
    }
};

} // namespace lunaveil
