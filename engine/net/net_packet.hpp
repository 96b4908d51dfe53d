#pragma once
// The byte form of what peers send each other. Little-endian throughout:
//
//   packet      u8 version (1), u8 kind (1 remote call, 2 instantiation), body
//   call        u32 view id, name method, u8 count, count values
//   creation    name template, f32 x, f32 y, f32 rotation, u8 group,
//               u8 count, count u32 view ids, u8 count, count values
//   name        u8 length (1..64), printable ASCII
//   value       u8 type (NetType), then: int i32 | float f32 | bool u8 (0 or 1) | string u16
//               length + bytes | vector 2 f32 | colour 4 f32 | list u16 count + values
//
// Reading is bounds-checked and strict: non-finite floats, unknown tags, lists nested deeper
// than kMaxListDepth, out-of-range lengths or trailing bytes refuse the whole packet. Writing
// refuses what reading would, so every accepted packet comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/net/instantiation_message.hpp"
#include "engine/net/remote_call.hpp"

namespace engine {

constexpr size_t kMaxPacketBytes = 16 * 1024;
constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxStringBytes = 4096;
constexpr size_t kMaxArguments = 32;
constexpr size_t kMaxListLength = 256;
constexpr int kMaxListDepth = 4;
constexpr size_t kMaxViewsPerInstantiation = 255;
constexpr size_t kMaxInstantiationData = 255;

struct PacketWriteResult {
    std::vector<uint8_t> bytes;  // empty when refused
    std::string error;
    bool ok() const { return error.empty(); }
};

struct PacketReadResult {
    std::variant<std::monostate, RemoteCall, InstantiationMessage> message;
    std::string error;  // why the packet was refused; empty when read
    bool ok() const { return error.empty(); }
};

PacketWriteResult WritePacket(const RemoteCall& call);
PacketWriteResult WritePacket(const InstantiationMessage& creation);
PacketReadResult ReadPacket(std::span<const uint8_t> bytes);

}  // namespace engine
