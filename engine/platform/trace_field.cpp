/*
 * Converts the held alternative to JSON, copying viewed text into owned strings so the result can
 * outlive the caller's data.
 */
#include "engine/platform/trace_field.hpp"

namespace engine {

nlohmann::ordered_json TraceValue::ToJson() const {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string_view>) {
                return std::string(v);
            } else if constexpr (std::is_same_v<V, std::span<const std::string_view>>) {
                auto list = nlohmann::ordered_json::array();
                for (std::string_view name : v) list.push_back(std::string(name));
                return list;
            } else {
                // Null, bool, integers and double convert directly; NaN stays a double until the
                // JSON is dumped.
                return v;
            }
        },
        value_);
}

}  // namespace engine
