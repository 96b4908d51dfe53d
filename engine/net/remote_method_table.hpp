#pragma once
// The methods a view's components accept as remote calls, by name, each with its parameter
// types. A member function is registered with its own signature; its parameters may be int32_t,
// float, bool, std::string (or string_view), Vec2, Color or NetValueList, by value or by const
// reference. A call whose arguments do not match is refused before anything runs.
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/net/net_value.hpp"

namespace engine {

template <typename T>
struct NetTypeOf;
template <>
struct NetTypeOf<int32_t> {
    static constexpr NetType value = NetType::Int;
    using Stored = int32_t;
};
template <>
struct NetTypeOf<float> {
    static constexpr NetType value = NetType::Float;
    using Stored = float;
};
template <>
struct NetTypeOf<bool> {
    static constexpr NetType value = NetType::Bool;
    using Stored = bool;
};
template <>
struct NetTypeOf<std::string> {
    static constexpr NetType value = NetType::String;
    using Stored = std::string;
};
template <>
struct NetTypeOf<std::string_view> {
    static constexpr NetType value = NetType::String;
    using Stored = std::string;
};
template <>
struct NetTypeOf<Vec2> {
    static constexpr NetType value = NetType::Vector;
    using Stored = Vec2;
};
template <>
struct NetTypeOf<Color> {
    static constexpr NetType value = NetType::Color;
    using Stored = Color;
};
template <>
struct NetTypeOf<NetValueList> {
    static constexpr NetType value = NetType::List;
    using Stored = NetValueList;
};

class RemoteMethodTable {
public:
    struct Method {
        std::string name;
        Handle<Component> component;
        std::vector<NetType> parameters;
        std::function<void(const NetValueList&)> invoke;  // arguments already checked
    };

    template <typename C, typename... Params>
    void Add(std::string name, C& component, void (C::*method)(Params...)) {
        static_assert(std::is_base_of_v<Component, C>);
        C* self = &component;
        Method m{std::move(name),
                 Handle<Component>(self),
                 {NetTypeOf<std::remove_cvref_t<Params>>::value...},
                 {}};
        m.invoke = [self, method](const NetValueList& args) {
            Invoke(self, method, args, std::index_sequence_for<Params...>{});
        };
        methods_.push_back(std::move(m));
    }

    // Every live registration of that name, in registration order.
    std::vector<const Method*> Find(std::string_view name) const;
    bool empty() const { return methods_.empty(); }
    void Clear() { methods_.clear(); }

    // "(float, bool)" for log lines.
    static std::string Signature(const Method& method);
    static bool Matches(const Method& method, const NetValueList& arguments);

private:
    template <typename C, typename... Params, size_t... I>
    static void Invoke(C* self, void (C::*method)(Params...), const NetValueList& args,
                       std::index_sequence<I...>) {
        (self->*method)(
            *args[I].template Get<typename NetTypeOf<std::remove_cvref_t<Params>>::Stored>()...);
    }

    std::vector<Method> methods_;
};

}  // namespace engine
