/*
 * Encodes room messages to bytes and decodes them again under strict checks. Each Write function
 * starts a Writer with the type byte, appends the body and calls Finish, which gives an empty
 * vector if any step failed. ReadMessage takes the type byte first, reads the fields that type
 * carries, and refuses the whole message on any error. The two sides share no layout table, so the
 * order and width of fields in a Write function must change together with the matching case in
 * ReadMessage. The remaining functions check text, pack game versions and name the reason codes.
 */
#include "engine/net/protocol.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "engine/net/wire_bytes.hpp"

namespace engine::protocol {
namespace {

// Allows visible ASCII without the space. Bytes of 0x80 and above fail whether char is signed or
// not: as negative numbers they are below 0x21, as positive ones above 0x7e.
bool IsKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxPropertyKeyBytes) return false;
    for (char c : key)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
}  // namespace

// Decodes one code point per round and stops at the first bad one. Empty text passes, so callers
// that need content must test for that themselves, as IsRoomName does.
bool IsUtf8WithoutControls(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) return false;
            ++p;
            continue;
        }
        int extra = 0;
        uint32_t cp = 0;
        // The high bits of the lead byte tell how many continuation bytes follow, and the mask
        // keeps its payload bits. A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and
        // above matches no pattern and is refused.
        if ((c & 0xE0) == 0xC0)
            extra = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, cp = c & 0x07;
        else
            return false;
        // The sequence needs extra + 1 bytes. With E2 82 at the end of the text, two bytes remain
        // and extra is 2, so it is refused before the loop could read past the end.
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. For E2 82 AC, cp goes from 2 to 0x82 to
            // 0x20AC.
            cp = cp << 6 | (p[i] & 0x3F);
        }
        // The smallest code point that needs each length, indexed by extra. C0 AF decodes to 0x2F,
        // which is below 0x80 and so an overlong form.
        static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        // These take two bytes in UTF-8, so the ASCII branch above does not catch them: C2 85
        // decodes to 0x85.
        if (cp >= 0x80 && cp < 0xA0) return false;  // C1 controls
        p += extra + 1;
    }
    return true;
}

namespace {

// A failure is sticky: later appends may still add bytes, but Finish throws them all away. This
// lets the Write functions run straight through without testing each step.
class Writer : public WireWriter {
public:
    explicit Writer(MessageType type) { U8(static_cast<uint8_t>(type)); }
    void Bytes(std::span<const uint8_t> b) { Append(b.data(), b.size()); }
    void String8(std::string_view s, size_t limit) {
        // The length must fit the single byte written next, so a limit passed here may not exceed
        // 255.
        if (s.size() > limit) return Fail();
        U8(static_cast<uint8_t>(s.size()));
        Append(s.data(), s.size());
    }
    void Actor(int actor) {
        // Checked before narrowing, since 65536 would otherwise be written as actor 0.
        if (actor < 0 || actor > 0xFFFF) return Fail();
        U16(static_cast<uint16_t>(actor));
    }
    // The entries go out in the container's own order, which has to be ascending by key because
    // Reader::Properties refuses any other. The tag numbers below must match the cases there.
    void Properties(const RoomProperties& properties) {
        if (properties.size() > kMaxProperties) return Fail();
        U8(static_cast<uint8_t>(properties.size()));
        for (const auto& [key, value] : properties) {
            if (!IsKey(key)) return Fail();
            String8(key, kMaxPropertyKeyBytes);
            if (auto* i = value.Get<int32_t>()) {
                U8(1);
                // The cast keeps the bit pattern, so -1 travels as FFFFFFFF and the reader's cast
                // back restores it.
                U32(static_cast<uint32_t>(*i));
            } else if (auto* f = value.Get<float>()) {
                // The reader refuses infinities and NaN, so they are stopped here before they can
                // spoil a whole message.
                if (!std::isfinite(*f)) return Fail();
                U8(2);
                U32(std::bit_cast<uint32_t>(*f));
            } else if (auto* b = value.Get<bool>()) {
                U8(3);
                U8(*b ? 1 : 0);
            } else if (auto* s = value.Get<std::string>()) {
                // The longest text allowed is 256 bytes, one more than a u8 can count, hence the
                // u16 length instead of String8.
                if (s->size() > kMaxPropertyStringBytes) return Fail();
                U8(4);
                U16(static_cast<uint16_t>(s->size()));
                Append(s->data(), s->size());
            } else {
                return Fail();  // vectors, colours and lists are not room properties
            }
        }
    }
    void Fail() { failed_ = true; }
    // Moves the buffer out, so call it once, as the last step.
    std::vector<uint8_t> Finish() { return failed_ ? std::vector<uint8_t>{} : std::move(bytes_); }

private:
    bool failed_ = false;
};

class Reader : public WireReader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : WireReader(bytes) { Names("the message"); }
    std::string String8(size_t limit) {
        const size_t n = U8();
        if (n > limit) {
            Fail("a text is too long");
            return {};
        }
        return Bytes(n);
    }
    // The token has a fixed size and no length prefix. It starts zeroed, so positions that receive
    // no byte stay zero.
    RejoinToken Token() {
        RejoinToken token{};
        const std::string bytes = Bytes(token.size());
        std::copy(bytes.begin(), bytes.end(), token.begin());
        return token;
    }
    RoomProperties Properties() {
        RoomProperties properties;
        const size_t count = U8();
        if (count > kMaxProperties) Fail("too many properties");
        // Testing failed() in the condition ends the loop at the first error, including a count
        // that was too large.
        for (size_t i = 0; i < count && !failed(); ++i) {
            std::string key = String8(kMaxPropertyKeyBytes);
            if (!failed() && !IsKey(key)) Fail("a property key is empty or not printable");
            // In ascending order, once each: one spelling per set of properties.
            if (!failed() && !properties.empty() && !(properties.rbegin()->first < key))
                Fail("property keys repeat or are out of order");
            NetValue value;
            // The value is read even when the key was just refused; the guard after the switch
            // keeps it out of the result.
            switch (U8()) {
                case 1:
                    value = NetValue(static_cast<int32_t>(U32()));
                    break;
                case 2: {
                    const float f = std::bit_cast<float>(U32());
                    if (!std::isfinite(f)) Fail("a float is not finite");
                    value = NetValue(f);
                    break;
                }
                case 3: {
                    const uint8_t b = U8();
                    // Accepting just 0 and 1 leaves a single encoding for each bool, in line with
                    // the single key order.
                    if (b > 1) Fail("a bool is neither 0 nor 1");
                    value = NetValue(b == 1);
                    break;
                }
                case 4: {
                    const size_t n = U16();
                    if (n > kMaxPropertyStringBytes) Fail("a property text is too long");
                    value = NetValue(Bytes(n));
                    break;
                }
                // An unknown tag gives no clue to the length of its value, so the entry cannot be
                // skipped and the message has to fail.
                default:
                    Fail("unknown property type");
            }
            if (!failed()) properties.emplace(std::move(key), std::move(value));
        }
        return properties;
    }
};

}  // namespace

// The reason can come from a number sent by the peer, so a value outside the enum is possible and
// falls through to "unknown". With no default case, compilers can warn when a new reason lacks a
// name.
std::string_view DisconnectReasonName(DisconnectReason reason) {
    switch (reason) {
        case DisconnectReason::Requested:
            return "requested";
        case DisconnectReason::ServerShutdown:
            return "server_shutdown";
        case DisconnectReason::ProtocolMismatch:
            return "protocol_mismatch";
        case DisconnectReason::VersionMismatch:
            return "version_mismatch";
        case DisconnectReason::TooManyFromAddress:
            return "too_many_from_address";
        case DisconnectReason::Flood:
            return "flood";
        case DisconnectReason::Malformed:
            return "malformed";
        case DisconnectReason::TooLarge:
            return "too_large";
        case DisconnectReason::ServerFull:
            return "server_full";
        case DisconnectReason::Leaving:
            return "leaving";
    }
    return "unknown";
}

// ReadMessage casts the failure byte without a range check, so a code this build does not know
// ends up as "unknown" here.
std::string_view JoinFailureName(JoinFailure failure) {
    switch (failure) {
        case JoinFailure::NoOpenRoom:
            return "no_open_room";
        case JoinFailure::RoomFull:
            return "room_full";
        case JoinFailure::RoomClosed:
            return "room_closed";
        case JoinFailure::BadRoomName:
            return "bad_room_name";
        case JoinFailure::BadProperties:
            return "bad_properties";
        case JoinFailure::AlreadyInRoom:
            return "already_in_room";
        case JoinFailure::SeatGone:
            return "seat_gone";
        case JoinFailure::DirectoryUnavailable:
            return "directory_unavailable";
        case JoinFailure::RedirectFailed:
            return "redirect_failed";
    }
    return "unknown";
}

uint32_t PackGameVersion(int major, int minor, int patch) {
    auto byte = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return byte(major) << 16 | byte(minor) << 8 | byte(patch);
}

// Reads up to three numbers separated by dots. "1.2" leaves the last part at 0 and equals "1.2.0";
// an empty text fails in from_chars.
std::optional<uint32_t> ParseGameVersion(std::string_view text) {
    int parts[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (size_t part = 0;; ++part) {
        if (part == 3) return std::nullopt;
        auto [next, ec] = std::from_chars(p, end, parts[part]);
        // from_chars accepts a minus sign, hence the test below zero. Parts above 255 are refused
        // here rather than clamped by PackGameVersion.
        if (ec != std::errc() || parts[part] < 0 || parts[part] > 255) return std::nullopt;
        p = next;
        if (p == end) break;
        // Something other than a dot after a number is an error, and so is a dot with nothing
        // behind it: "1." fails because ++p reaches the end.
        if (*p != '.' || ++p == end) return std::nullopt;
    }
    return PackGameVersion(parts[0], parts[1], parts[2]);
}

// Protocol 1 with game version 1.2.3 gives 0x01010203. The mask stops stray high bits of the
// version from altering the protocol byte.
uint32_t ConnectData(uint32_t gameVersion) {
    return static_cast<uint32_t>(kProtocolVersion) << 24 | (gameVersion & 0xFFFFFFu);
}

// The limit counts bytes, not characters: 22 characters of three bytes each make 66 bytes and are
// refused.
bool IsRoomName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxRoomNameBytes && IsUtf8WithoutControls(name);
}

ReadResult ReadMessage(std::span<const uint8_t> bytes) {
    Reader in(bytes);
    Message m;
    // The cast accepts any byte; values without a case are refused by the default branch.
    m.type = static_cast<MessageType>(in.U8());
    switch (m.type) {
        case MessageType::JoinRandom:
        case MessageType::Leave:
        case MessageType::Left:
            break;
        case MessageType::JoinOrCreate:
            // The server judges the name itself, so a bad one is refused, not taken for garbage.
            m.room = in.String8(255);
            m.maxPlayers = in.U8();
            m.flags = in.U8();
            m.properties = in.Properties();
            break;
        case MessageType::SetProperties:
        case MessageType::Properties:
            m.properties = in.Properties();
            break;
        case MessageType::SetFlags:
            m.flags = in.U8();
            break;
        case MessageType::Ping:
        case MessageType::Pong:
            m.token = in.U32();
            break;
        case MessageType::Relay:
            // No length is sent: the payload is whatever remains, so it has to be the last field
            // read. It is a view, so the caller must keep the input bytes alive while using the
            // message.
            m.payload = in.Rest();
            break;
        case MessageType::Welcome:
            m.protocol = in.U8();
            m.region = in.String8(kMaxRegionBytes);
            break;
        case MessageType::Joined: {
            m.room = in.String8(kMaxRoomNameBytes);
            m.actor = in.U16();
            m.master = in.U16();
            m.flags = in.U8();
            m.maxPlayers = in.U8();
            const size_t count = in.U8();
            // The count may promise up to 255 actors; stopping on failure avoids filling the list
            // from a message that is too short.
            for (size_t i = 0; i < count && !in.failed(); ++i) m.actors.push_back(in.U16());
            m.properties = in.Properties();
            m.rejoin = in.Token();
            break;
        }
        case MessageType::Rejoin:
            m.rejoin = in.Token();
            break;
        case MessageType::JoinFailed:
            m.failure = static_cast<JoinFailure>(in.U8());
            break;
        case MessageType::PlayerJoined:
        case MessageType::PlayerLeft:
        case MessageType::MasterChanged:
        case MessageType::PlayerAway:
        case MessageType::PlayerBack:
            m.actor = in.U16();
            break;
        case MessageType::Counts:
            m.counts.playersOnline = in.U32();
            m.counts.lookingForMatch = in.U32();
            m.counts.rooms = in.U32();
            m.counts.playersInRooms = in.U32();
            break;
        case MessageType::Relayed:
            m.actor = in.U16();
            m.payload = in.Rest();
            break;
        case MessageType::Redirect:
            m.address = in.String8(kMaxServerAddressBytes);
            m.room = in.String8(kMaxRoomNameBytes);
            break;
        default:
            in.Fail("unknown message type");
    }
    // The two known bits add up to 3, so 4 or more means a bit this version does not know. Types
    // without flags keep the default of 3 and pass.
    if (m.flags > (kFlagVisible | kFlagOpen)) in.Fail("unknown room flags");
    // Checks for leftover bytes, so it has to follow the last field read and come before failed()
    // is tested.
    in.End();
    if (in.failed()) return {std::nullopt, in.error()};
    return {std::move(m), {}};
}

std::vector<uint8_t> WriteJoinRandom() {
    return Writer(MessageType::JoinRandom).Finish();
}

std::vector<uint8_t> WriteJoinOrCreate(std::string_view room, uint8_t maxPlayers, uint8_t flags,
                                       const RoomProperties& properties) {
    Writer out(MessageType::JoinOrCreate);
    // String8 checks the length alone; this also refuses empty names, broken UTF-8 and control
    // characters before they are sent.
    if (!IsRoomName(room)) out.Fail();
    out.String8(room, kMaxRoomNameBytes);
    out.U8(maxPlayers);
    out.U8(flags);
    out.Properties(properties);
    return out.Finish();
}

std::vector<uint8_t> WriteLeave() {
    return Writer(MessageType::Leave).Finish();
}

std::vector<uint8_t> WriteSetProperties(const RoomProperties& properties) {
    Writer out(MessageType::SetProperties);
    out.Properties(properties);
    return out.Finish();
}

// The caller should pass the two defined bits only, because ReadMessage refuses a value above 3.
std::vector<uint8_t> WriteSetFlags(uint8_t flags) {
    Writer out(MessageType::SetFlags);
    out.U8(flags);
    return out.Finish();
}

std::vector<uint8_t> WritePing(uint32_t token) {
    Writer out(MessageType::Ping);
    out.U32(token);
    return out.Finish();
}

// The packet is appended as it is, one byte after the start of the message, and ends where the
// message ends.
std::vector<uint8_t> WriteRelay(std::span<const uint8_t> packet) {
    Writer out(MessageType::Relay);
    out.Bytes(packet);
    return out.Finish();
}

std::vector<uint8_t> WriteWelcome(std::string_view region) {
    Writer out(MessageType::Welcome);
    out.U8(kProtocolVersion);
    out.String8(region, kMaxRegionBytes);
    return out.Finish();
}

std::vector<uint8_t> WriteJoined(std::string_view room, int actor, int master, uint8_t flags,
                                 uint8_t maxPlayers, const std::vector<int>& actors,
                                 const RoomProperties& properties, const RejoinToken& rejoin) {
    Writer out(MessageType::Joined);
    out.String8(room, kMaxRoomNameBytes);
    out.Actor(actor);
    out.Actor(master);
    out.U8(flags);
    out.U8(maxPlayers);
    // The count is a single byte: 256 actors would be written as 0. The calls below still run, but
    // Finish then returns nothing.
    if (actors.size() > 255) out.Fail();
    out.U8(static_cast<uint8_t>(actors.size()));
    for (int a : actors) out.Actor(a);
    out.Properties(properties);
    out.Bytes(rejoin);
    return out.Finish();
}

std::vector<uint8_t> WriteRejoin(const RejoinToken& rejoin) {
    Writer out(MessageType::Rejoin);
    out.Bytes(rejoin);
    return out.Finish();
}

std::vector<uint8_t> WriteJoinFailed(JoinFailure failure) {
    Writer out(MessageType::JoinFailed);
    out.U8(static_cast<uint8_t>(failure));
    return out.Finish();
}

// Meant for the types whose body is a single actor: PlayerJoined, PlayerLeft, MasterChanged,
// PlayerAway and PlayerBack. With another type, ReadMessage would read the body by that type's
// layout.
std::vector<uint8_t> WriteActorNotice(MessageType type, int actor) {
    Writer out(type);
    out.Actor(actor);
    return out.Finish();
}

// The body is the same as in WriteSetProperties; the type byte alone tells the two apart.
std::vector<uint8_t> WriteProperties(const RoomProperties& properties) {
    Writer out(MessageType::Properties);
    out.Properties(properties);
    return out.Finish();
}

// Four bare u32 values with nothing to label them, so their order is the whole contract with the
// Counts case.
std::vector<uint8_t> WriteCounts(const LobbyCounts& counts) {
    Writer out(MessageType::Counts);
    out.U32(counts.playersOnline);
    out.U32(counts.lookingForMatch);
    out.U32(counts.rooms);
    out.U32(counts.playersInRooms);
    return out.Finish();
}

std::vector<uint8_t> WritePong(uint32_t token) {
    Writer out(MessageType::Pong);
    out.U32(token);
    return out.Finish();
}

// The sender's actor goes before the packet because the packet takes up the rest of the message. A
// packet of 100 bytes becomes 103: type, two bytes of actor, then the packet.
std::vector<uint8_t> WriteRelayed(int fromActor, std::span<const uint8_t> packet) {
    Writer out(MessageType::Relayed);
    out.Actor(fromActor);
    out.Bytes(packet);
    return out.Finish();
}

std::vector<uint8_t> WriteLeft() {
    return Writer(MessageType::Left).Finish();
}

// The address may be 255 bytes long, the most a String8 length can hold. If either text is too
// long the result is empty.
std::vector<uint8_t> WriteRedirect(std::string_view address, std::string_view room) {
    Writer out(MessageType::Redirect);
    out.String8(address, kMaxServerAddressBytes);
    out.String8(room, kMaxRoomNameBytes);
    return out.Finish();
}

}  // namespace engine::protocol
