/*
 * Turns a RemoteCall or an InstantiationMessage into bytes and back. Each WritePacket overload
 * checks its limits and feeds the fields to a Writer, whose Finish yields either the bytes or the
 * first error. ReadPacket checks the version, picks the body by kind and takes the fields from a
 * Reader in the order they were written. Refusals are remembered, not thrown, so the code runs
 * straight on and looks at the outcome at the end.
 */
#include "engine/net/net_packet.hpp"

#include <bit>
#include <cmath>
#include <string_view>

#include "engine/net/wire_bytes.hpp"

namespace engine {
namespace {

constexpr uint8_t kVersion = 1;
constexpr uint8_t kKindCall = 1;
constexpr uint8_t kKindInstantiation = 2;

// Writer and Reader share this test, so both sides refuse the same names. A byte above 0x7f fails
// whether char is signed (it is negative, so below 0x20) or unsigned.
bool IsName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    for (char c : name)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// Appends little-endian fields; the first refusal sticks and later writes are ignored.
class Writer : public WireWriter {
public:
    void F32(float v) {
        if (!std::isfinite(v)) return Fail("a float is not finite");
        U32(std::bit_cast<uint32_t>(v));
    }
    void Bytes(std::string_view s) { Append(s.data(), s.size()); }
    void Name(std::string_view name, const char* what) {
        if (!IsName(name)) return Fail(std::string(what) + " is empty, too long or not printable");
        U8(static_cast<uint8_t>(name.size()));
        Bytes(name);
    }
    void Values(const NetValueList& values, int depth) {
        for (const NetValue& v : values) Value(v, depth);
    }
    void Value(const NetValue& v, int depth) {
        // The tag goes first, since it tells Reader::Value which layout follows.
        U8(static_cast<uint8_t>(v.type()));
        if (auto* i = v.Get<int32_t>()) return U32(static_cast<uint32_t>(*i));
        if (auto* f = v.Get<float>()) return F32(*f);
        if (auto* b = v.Get<bool>()) return U8(*b ? 1 : 0);
        if (auto* s = v.Get<std::string>()) {
            if (s->size() > kMaxStringBytes) return Fail("a string is longer than 4096 bytes");
            U16(static_cast<uint16_t>(s->size()));
            return Bytes(*s);
        }
        if (auto* p = v.Get<Vec2>()) {
            F32(p->x);
            return F32(p->y);
        }
        if (auto* c = v.Get<Color>()) {
            for (float channel : {c->r, c->g, c->b, c->a}) F32(channel);
            return;
        }
        // The six other types have returned by now, so the value is a list and Get is not null.
        const NetValueList& list = *v.Get<NetValueList>();
        // Top-level values have depth 0, so four lists inside one another pass (depths 0 to 3) and
        // a fifth, at depth 4, is refused. Returning here also ends the recursion.
        if (depth >= kMaxListDepth) return Fail("lists nest too deep");
        if (list.size() > kMaxListLength) return Fail("a list holds more than 256 values");
        U16(static_cast<uint16_t>(list.size()));
        Values(list, depth + 1);
    }
    void Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }

    PacketWriteResult Finish() {
        if (error_.empty() && bytes_.size() > kMaxPacketBytes) Fail("the packet is too large");
        // Bytes written before or after a refusal are dropped, so a caller gets a packet or an
        // error, not both. The error is moved out, so Finish is called once, last.
        if (!error_.empty()) return {{}, std::move(error_)};
        return {std::move(bytes_), {}};
    }

private:
    std::string error_;
};

// Reads little-endian fields; any refusal sticks, and every later read yields zero.
class Reader : public WireReader {
public:
    using WireReader::WireReader;

    float F32() {
        const float v = std::bit_cast<float>(U32());
        if (!std::isfinite(v)) {
            Fail("a float is not finite");
            return 0.0f;
        }
        return v;
    }
    std::string Name(const char* what) {
        // The length byte can say up to 255; IsName holds it to 1 to 64. The test is skipped after
        // a failed read, so a name cut short is not also judged as a bad one.
        std::string name = Bytes(U8());
        if (!failed() && !IsName(name)) Fail(std::string(what) + " is empty or not printable");
        return name;
    }
    NetValueList Values(size_t count, int depth) {
        NetValueList values;
        // Stops at the first refusal, so a short packet that claims 256 values does not fill the
        // list with zeros.
        for (size_t i = 0; i < count && !failed(); ++i) values.push_back(Value(depth));
        return values;
    }
    NetValue Value(int depth) {
        const uint8_t tag = U8();
        // NetType has a fixed underlying type, so any byte may be cast to it. Tags 0 and 8 to 255
        // match no case and reach the refusal below the switch.
        switch (static_cast<NetType>(tag)) {
            case NetType::Int:
                return static_cast<int32_t>(U32());
            case NetType::Float:
                return F32();
            case NetType::Bool: {
                const uint8_t b = U8();
                if (b > 1) Fail("a bool is neither 0 nor 1");
                return b == 1;
            }
            case NetType::String: {
                const uint16_t n = U16();
                if (n > kMaxStringBytes) Fail("a string is longer than 4096 bytes");
                return Bytes(n);
            }
            case NetType::Vector: {
                const float x = F32();
                return Vec2{x, F32()};
            }
            case NetType::Color: {
                Color c;
                c.r = F32();
                c.g = F32();
                c.b = F32();
                c.a = F32();
                return c;
            }
            case NetType::List: {
                if (depth >= kMaxListDepth) Fail("lists nest too deep");
                const uint16_t n = U16();
                if (n > kMaxListLength) Fail("a list holds more than 256 values");
                // Going deeper only while nothing has failed is what bounds the recursion: a list
                // too deep or too long is not entered.
                return failed() ? NetValue{} : NetValue(Values(n, depth + 1));
            }
        }
        if (!failed()) Fail("unknown value type " + std::to_string(tag));
        return {};
    }
};

void Header(Writer& w, uint8_t kind) {
    w.U8(kVersion);
    w.U8(kind);
}

RemoteCall ReadCall(Reader& r) {
    RemoteCall call;
    call.viewId = r.U32();
    if (!r.failed() && call.viewId == 0) r.Fail("view id 0");
    call.method = r.Name("the method name");
    const uint8_t count = r.U8();
    // The count byte can reach 255, so 33 and up must be refused here; Values then reads nothing.
    if (count > kMaxArguments) r.Fail("more than 32 arguments");
    call.arguments = r.Values(count, 0);
    return call;
}

InstantiationMessage ReadInstantiation(Reader& r) {
    InstantiationMessage m;
    m.templateName = r.Name("the template name");
    m.position.x = r.F32();
    m.position.y = r.F32();
    m.rotation = r.F32();
    m.group = r.U8();
    // View and data counts are one byte each, so their limits of 255 hold without a test.
    const uint8_t views = r.U8();
    for (uint8_t i = 0; i < views && !r.failed(); ++i) {
        m.viewIds.push_back(r.U32());
        if (m.viewIds.back() == 0) r.Fail("view id 0");
    }
    const uint8_t count = r.U8();
    m.data = r.Values(count, 0);
    return m;
}

}  // namespace

PacketWriteResult WritePacket(const RemoteCall& call) {
    Writer w;
    if (call.viewId == 0) w.Fail("the call has no view id");
    // Tested on the full size, because the count is cut to one byte below: 256 arguments would be
    // written as 0. Writing goes on after a refusal, and Finish discards the result.
    if (call.arguments.size() > kMaxArguments) w.Fail("more than 32 arguments");
    Header(w, kKindCall);
    w.U32(call.viewId);
    w.Name(call.method, "the method name");
    w.U8(static_cast<uint8_t>(call.arguments.size()));
    w.Values(call.arguments, 0);
    return w.Finish();
}

PacketWriteResult WritePacket(const InstantiationMessage& m) {
    Writer w;
    // Both sizes are tested before they are narrowed to a byte, as for a call's arguments.
    if (m.viewIds.size() > kMaxViewsPerInstantiation) w.Fail("more than 255 views");
    if (m.data.size() > kMaxInstantiationData) w.Fail("more than 255 data values");
    for (ViewId id : m.viewIds)
        if (id == 0) w.Fail("view id 0");
    Header(w, kKindInstantiation);
    w.Name(m.templateName, "the template name");
    w.F32(m.position.x);
    w.F32(m.position.y);
    w.F32(m.rotation);
    w.U8(m.group);
    w.U8(static_cast<uint8_t>(m.viewIds.size()));
    for (ViewId id : m.viewIds) w.U32(id);
    w.U8(static_cast<uint8_t>(m.data.size()));
    w.Values(m.data, 0);
    return w.Finish();
}

PacketReadResult ReadPacket(std::span<const uint8_t> bytes) {
    PacketReadResult result;
    if (bytes.size() > kMaxPacketBytes) {
        result.error = "the packet is too large";
        return result;
    }
    Reader r(bytes);
    const uint8_t version = r.U8();
    const uint8_t kind = r.U8();
    if (!r.failed() && version != kVersion) r.Fail("unknown version " + std::to_string(version));
    if (!r.failed() && kind == kKindCall) {
        result.message = ReadCall(r);
    } else if (!r.failed() && kind == kKindInstantiation) {
        result.message = ReadInstantiation(r);
    } else if (!r.failed()) {
        r.Fail("unknown packet kind " + std::to_string(kind));
    }
    // Has to run after the body and before failed() is tested, so that bytes left over refuse the
    // packet too.
    r.End();
    if (r.failed()) {
        // The body may have been partly read before the refusal; clearing it keeps a half-filled
        // message from the caller.
        result.message = std::monostate{};
        result.error = r.error();
    }
    return result;
}

}  // namespace engine
