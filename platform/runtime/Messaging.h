#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/runtime/Class.h"
#include "platform/runtime/Object.h"

namespace runtime {

// Sends a message by selector text. A message to nothing answers nothing (so
// 0, NO or an empty result); a selector the receiver does not answer is a
// programming error and stops the process, as on the platform.
std::any send(const Id& receiver, std::string_view selector, Arguments arguments = {});
std::any sendToClass(Class* receiver, std::string_view selector, Arguments arguments = {});

// Reads an argument or a result as T, leniently: any arithmetic type for an
// arithmetic T, any object for a std::shared_ptr<SomeObject>; an empty or
// unrelated value reads as T{}.
template <typename T>
T anyAs(const std::any& value) {
    if (!value.has_value())
        return T{};
    if (const T* exact = std::any_cast<T>(&value))
        return *exact;
    if constexpr (std::is_arithmetic_v<T>) {
        if (auto v = std::any_cast<bool>(&value))
            return static_cast<T>(*v);
        if (auto v = std::any_cast<int>(&value))
            return static_cast<T>(*v);
        if (auto v = std::any_cast<unsigned>(&value))
            return static_cast<T>(*v);
        if (auto v = std::any_cast<long>(&value))
            return static_cast<T>(*v);
        if (auto v = std::any_cast<unsigned long>(&value))
            return static_cast<T>(*v);
        if (auto v = std::any_cast<long long>(&value))
            return static_cast<T>(*v);
        if (auto v = std::any_cast<unsigned long long>(&value))
            return static_cast<T>(*v);
        if (auto v = std::any_cast<float>(&value))
            return static_cast<T>(*v);
        if (auto v = std::any_cast<double>(&value))
            return static_cast<T>(*v);
    } else if constexpr (requires { typename T::element_type; }) {
        using Element = typename T::element_type;
        if constexpr (std::is_base_of_v<Object, Element>) {
            if (auto object = std::any_cast<Id>(&value))
                return std::dynamic_pointer_cast<Element>(*object);
        }
    }
    return T{};
}

namespace detail {

// Objects travel as Id so that any receiver can read them as its own type.
template <typename R>
std::any box(R&& value) {
    if constexpr (requires { typename std::decay_t<R>::element_type; }) {
        using Element = typename std::decay_t<R>::element_type;
        if constexpr (std::is_base_of_v<Object, Element>)
            return Id(std::forward<R>(value));
        else
            return std::any(std::forward<R>(value));
    } else {
        return std::any(std::forward<R>(value));
    }
}

}  // namespace detail

template <typename Result = void, typename... Args>
Result msgSend(const Id& receiver, std::string_view selector, Args&&... args) {
    std::any result = send(receiver, selector, Arguments{detail::box(std::forward<Args>(args))...});
    if constexpr (!std::is_void_v<Result>)
        return anyAs<Result>(result);
}

template <typename Result = void, typename... Args>
Result msgSendToClass(Class* receiver, std::string_view selector, Args&&... args) {
    std::any result =
        sendToClass(receiver, selector, Arguments{detail::box(std::forward<Args>(args))...});
    if constexpr (!std::is_void_v<Result>)
        return anyAs<Result>(result);
}

namespace detail {

template <typename T, typename Method, typename... A, std::size_t... I>
std::any invoke(T& object, Method method, Arguments& arguments, std::index_sequence<I...>) {
    using R = std::invoke_result_t<Method, T&, A...>;
    auto argument = [&](std::size_t index) -> const std::any& {
        static const std::any none;
        return index < arguments.size() ? arguments[index] : none;
    };
    if constexpr (std::is_void_v<R>) {
        (object.*method)(anyAs<std::decay_t<A>>(argument(I))...);
        return {};
    } else {
        return box((object.*method)(anyAs<std::decay_t<A>>(argument(I))...));
    }
}

}  // namespace detail

// An implementation that calls a member function of the receiver's C++ type,
// converting each argument with anyAs.
template <typename T, typename R, typename... A>
Implementation implementationOf(R (T::*method)(A...)) {
    return [method](const Id& self, Arguments& arguments) -> std::any {
        T& object = dynamic_cast<T&>(*self);
        return detail::invoke<T, decltype(method), A...>(object, method, arguments,
                                                         std::index_sequence_for<A...>{});
    };
}

template <typename T, typename R, typename... A>
Implementation implementationOf(R (T::*method)(A...) const) {
    return [method](const Id& self, Arguments& arguments) -> std::any {
        T& object = dynamic_cast<T&>(*self);
        return detail::invoke<T, decltype(method), A...>(object, method, arguments,
                                                         std::index_sequence_for<A...>{});
    };
}

}  // namespace runtime
