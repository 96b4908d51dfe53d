#pragma once
// One argument of a remote call or one entry of instantiation data: a 32-bit int, a float, a
// bool, a string, a 2D vector, a colour, or a list of such values (lists may nest). These are
// the only types that cross the wire, so a value never holds anything a peer cannot rebuild.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class NetValue;
using NetValueList = std::vector<NetValue>;

// The tag of each type on the wire; never renumber.
enum class NetType : uint8_t {
    Int = 1,
    Float = 2,
    Bool = 3,
    String = 4,
    Vector = 5,
    Color = 6,
    List = 7
};

std::string_view NetTypeName(NetType type);

class NetValue {
public:
    NetValue() : value_(int32_t{0}) {}
    NetValue(int32_t v) : value_(v) {}
    NetValue(float v) : value_(v) {}
    NetValue(bool v) : value_(v) {}
    NetValue(std::string v) : value_(std::move(v)) {}
    NetValue(std::string_view v) : value_(std::string(v)) {}
    NetValue(const char* v) : value_(std::string(v)) {}  // not a bool
    NetValue(Vec2 v) : value_(v) {}
    NetValue(Color v) : value_(v) {}
    NetValue(NetValueList v) : value_(std::move(v)) {}

    NetType type() const { return static_cast<NetType>(value_.index() + 1); }

    template <typename T>
    bool Is() const {
        return std::holds_alternative<T>(value_);
    }
    // The value when it has that type, else nullptr.
    template <typename T>
    const T* Get() const {
        return std::get_if<T>(&value_);
    }
    // The value, or the fallback when it has another type.
    template <typename T>
    T Or(T fallback) const {
        const T* v = Get<T>();
        return v ? *v : fallback;
    }

    bool operator==(const NetValue& other) const { return value_ == other.value_; }

private:
    // Alternatives in the order of NetType.
    std::variant<int32_t, float, bool, std::string, Vec2, Color, NetValueList> value_;
};

// "[float, bool]" style text for log lines.
std::string DescribeTypes(const NetValueList& values);

}  // namespace engine
