#pragma once
// One key and value of a trace event, made without allocating: strings and lists are views of the
// caller's data, so an event built for a trace that is not open costs only a few stack stores.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

class TraceValue {
public:
    TraceValue(std::nullptr_t) : value_(nullptr) {}
    TraceValue(bool value) : value_(value) {}
    template <std::signed_integral T>
    requires(!std::same_as<T, bool>) TraceValue(T value) : value_(static_cast<int64_t>(value)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) TraceValue(T value) : value_(static_cast<uint64_t>(value)) {}
    template <std::floating_point T>
    TraceValue(T value) : value_(static_cast<double>(value)) {}
    TraceValue(std::string_view value) : value_(value) {}
    TraceValue(const char* value) : value_(std::string_view(value)) {}
    TraceValue(const std::string& value) : value_(std::string_view(value)) {}
    // A list of names.
    TraceValue(std::span<const std::string_view> names) : value_(names) {}
    template <std::size_t N>
    TraceValue(const std::array<std::string_view, N>& names)
        : value_(std::span<const std::string_view>(names)) {}

    // Non-finite numbers become null when written: JSON has no spelling for them.
    nlohmann::ordered_json ToJson() const;

private:
    std::variant<std::nullptr_t, bool, int64_t, uint64_t, double, std::string_view,
                 std::span<const std::string_view>>
        value_;
};

struct TraceField {
    std::string_view key;
    TraceValue value;
};

}  // namespace engine
