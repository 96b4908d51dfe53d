/*
 * Turns a byte stream into one DecodedClass or an error message. Reader::Read runs a Parser, whose
 * Run checks the header and then takes records one by one until MessageEnd. Libraries and strings
 * are kept by id, and the class record is followed at once by its members' values in member order.
 * References are set aside and filled in at the end, since the string they name may come later. A
 * broken rule throws Failure, whose text Read hands back. Member names stay views into the input,
 * so the caller must keep those bytes as long as the result.
 */
#include "game/state/nrbf_reader.hpp"

#include <new>
#include <ostream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.hpp"
#include "game/state/byte_cursor.hpp"
#include "game/state/utf8.hpp"

namespace Brawlmere::nrbf {
namespace {

using engine::log::Concat;

// A type of its own, so that Reader::Read can tell format errors from std::bad_alloc, which has a
// separate handler there.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What is being read, for error messages only. A member's value names its member, and that text
// is put together only when something fails: formatting it for every member was most of the cost
// of a read.
struct What {
    // The constructors are implicit so that call sites can pass a plain literal. Only views are
    // kept, so the text and the member name must outlive the What; literals and names inside the
    // input bytes do.
    What(const char* text) : text(text) {}
    What(std::string_view text) : text(text) {}
    What(std::string_view text, std::string_view member) : text(text), member(member) {}
    std::string_view text;
    std::string_view member;
};

std::ostream& operator<<(std::ostream& out, const What& what) {
    return out << what.text << what.member;
}

// Both places that take a primitive type code from the stream ask this before casting it, so
// ReadPrimitive meets only codes it knows how to step over.
bool IsValueType(uint8_t code) {
    // Primitive types a member or typed primitive may carry: not 0, the unused 4, Null, String.
    return code >= 1 && code <= 16 && code != 4;
}

// Good for one Run: the cursor is not rewound, and the result is moved out of root_ at the end.
class Parser {
public:
    explicit Parser(std::span<const uint8_t> bytes) : in_(bytes), size_(bytes.size()) {}

    DecodedClass Run() {
        const uint8_t first = U8("the header record");
        if (first != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail(Concat("the stream starts with ", RecordTypeName(first),
                        " instead of a SerializedStreamHeader"));
        // Compared only after MessageEnd, when the class record's own id is known.
        const int32_t rootId = I32("the header's root id");
        (void)I32("the header's header id");  // names header records, which only calls carry
        const int32_t major = I32("the header's major version");
        const int32_t minor = I32("the header's minor version");
        if (major != kMajorVersion || minor != kMinorVersion)
            Fail(Concat("format version ", major, ".", minor, " is not 1.0"));

        // Strings may stand before or after the class record, but a library must come before the
        // record that names it, because ReadClass looks it up at once.
        for (bool ended = false; !ended;) {
            const uint8_t type = U8("the next record type");
            switch (static_cast<RecordType>(type)) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    break;
                case RecordType::ClassWithMembersAndTypes:
                    // ReadClass sets root_, which therefore doubles as the mark that a class
                    // record has been seen.
                    if (root_) Fail("a second class record: nested objects are not supported");
                    ReadClass();
                    break;
                case RecordType::BinaryObjectString:
                    // The returned text is dropped here but stays in strings_, where a member's
                    // reference can find it.
                    ReadStringObject("a string record");
                    break;
                case RecordType::MessageEnd:
                    ended = true;
                    break;
                default:
                    Fail(Concat(RecordTypeName(type), " (", int{type}, ") is not supported here"));
            }
        }
        if (!in_.atEnd()) Fail(Concat(in_.remaining(), " bytes follow the MessageEnd record"));
        if (!root_) throw Failure("the stream holds no class record");
        if (root_->objectId != rootId)
            throw Failure(Concat("the header's root id ", rootId, " is not the class record's id ",
                                 root_->objectId));
        // Runs last because a string may stand after the class record that refers to it.
        ResolveReferences();
        return std::move(*root_);
    }

private:
    // The cursor has already passed the bytes found wrong, so the offset given lies just behind
    // them. Being noreturn, this also closes the switch cases that end in it without a break.
    [[noreturn]] void Fail(const std::string& message) const {
        throw Failure(Concat(message, " (at byte ", in_.offset(), ")"));
    }
    // Reports the size of the whole input, since that is where the data ran out, however far the
    // cursor got in the failed read.
    [[noreturn]] void Truncated(const What& what) const {
        throw Failure(Concat("the stream ends at byte ", size_, " inside ", what));
    }

    // This and the next three helpers turn the cursor's false into a Failure, so callers do not go
    // on with a value that was not read.
    uint8_t U8(const What& what) {
        uint8_t v = 0;
        if (!in_.ReadU8(v)) Truncated(what);
        return v;
    }
    int32_t I32(const What& what) {
        int32_t v = 0;
        if (!in_.ReadI32(v)) Truncated(what);
        return v;
    }
    float F32(const What& what) {
        float v = 0;
        if (!in_.ReadF32(v)) Truncated(what);
        return v;
    }
    void Skip(size_t count, const What& what) {
        if (!in_.Skip(count)) Truncated(what);
    }

    std::string String(const What& what) { return std::string(StringView(what)); }

    // LengthPrefixedString: the UTF-8 byte count in 7-bit groups, low group first. The text is
    // left where it is in the bytes.
    std::string_view StringView(const What& what) {
        uint32_t length = 0;
        // Each group adds seven bits: the bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
        for (int i = 0;; ++i) {
            const uint8_t group = U8(what);
            // The fifth group lands at bit 28, so only its low three bits fit below 2^31. The mask
            // also refuses a continuation bit there, which ends the loop after five bytes at the
            // latest.
            if (i == kMaxLengthBytes - 1 && (group & 0xF8) != 0)
                Fail(Concat("the length of ", what, " is not a valid 7-bit encoded length"));
            length |= uint32_t{group & 0x7Fu} << (7 * i);
            if ((group & 0x80) == 0) break;
        }
        // Checked ahead of the read so that the message can give both numbers. A length of 0
        // passes and yields an empty text.
        if (length > in_.remaining())
            Fail(
                Concat(what, " claims ", length, " bytes but only ", in_.remaining(), " are left"));
        std::span<const uint8_t> bytes;
        if (!in_.ReadBytes(length, bytes)) Truncated(what);
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!IsAscii(text) && !IsValidUtf8(text)) Fail(Concat(what, " is not well-formed UTF-8"));
        return text;
    }

    // The class record and the strings share one set of ids, so a reference can mean only one
    // object.
    void RegisterObject(int32_t id) {
        if (!objectIds_.insert(id).second) Fail(Concat("object id ", id, " is used twice"));
    }

    // Library ids have their own map, so a library may carry the same number as an object.
    void ReadLibrary() {
        const int32_t id = I32("a library id");
        if (id <= 0) Fail(Concat("library id ", id, " is not positive"));
        std::string name = String("a library name");
        if (!libraries_.emplace(id, std::move(name)).second)
            Fail(Concat("library id ", id, " is used twice"));
    }

    // Finds only libraries already read. ReadAdditionalInfo calls it for that check alone and
    // drops the name.
    const std::string& Library(int32_t id, const What& user) const {
        const auto it = libraries_.find(id);
        if (it == libraries_.end())
            Fail(Concat(user, " names library ", id, ", which no earlier record defines"));
        return it->second;
    }

    // Starts after the record type byte, which the caller has consumed. The copy in strings_
    // serves references; the emplace cannot collide, because RegisterObject has refused a repeated
    // id.
    std::string ReadStringObject(const What& what) {
        const int32_t id = I32(what);
        RegisterObject(id);
        std::string text = String(what);
        strings_.emplace(id, text);
        return text;
    }

    // Follows the record's layout column by column: all names, all binary types, the additional
    // type data, the library id, and then the values.
    void ReadClass() {
        DecodedClass c;
        c.objectId = I32("the class's object id");
        RegisterObject(c.objectId);
        c.name = String("the class name");
        const int32_t count = I32("the member count");
        // Each member takes at least a name length and a binary type byte.
        if (count < 0 || static_cast<size_t>(count) > in_.remaining() / 2)
            Fail(Concat("member count ", count, " does not fit the ", in_.remaining(),
                        " bytes left"));
        // The check above ties this allocation to the input: with 100 bytes left, a count over 50
        // is refused.
        c.members.resize(static_cast<size_t>(count));
        for (DecodedMember& m : c.members) m.name = StringView("a member name");
        for (DecodedMember& m : c.members) {
            const uint8_t type = U8("a member's binary type");
            // The codes run from 0 to 7 without a gap, so this one bound makes the cast below land
            // on a named BinaryType.
            if (type > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                Fail(Concat("member ", m.name, " has unknown binary type ", int{type}));
            m.type = static_cast<BinaryType>(type);
        }
        for (DecodedMember& m : c.members) ReadAdditionalInfo(m);
        c.libraryName = Library(I32("the class's library id"), "the class record");

        // Set before the values are read, because ReadMemberValue works on root_. Moving the class
        // leaves the member names intact, as they point into the input and not into the class.
        root_ = std::move(c);
        for (size_t i = 0; i < root_->members.size(); ++i) ReadMemberValue(i);
    }

    // Must consume exactly the bytes the member's type has here, or each later read would start in
    // the wrong place.
    void ReadAdditionalInfo(DecodedMember& m) {
        switch (m.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                const uint8_t code = U8("a member's primitive type");
                if (!IsValueType(code))
                    Fail(Concat("member ", m.name, " has primitive type code ", int{code},
                                ", which a member cannot have"));
                m.primitive = static_cast<PrimitiveType>(code);
                break;
            }
            // Class names are read to get past them; nothing keeps them.
            case BinaryType::SystemClass:
                (void)String("a member's class name");
                break;
            case BinaryType::Class:
                (void)String("a member's class name");
                (void)Library(I32("a member's library id"), What("member ", m.name));
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
        }
    }

    // Keeps the values of Boolean, Int32 and Single. The others are stepped over by their width,
    // so that the next member starts in the right place, and come back as Skipped with the type's
    // name.
    Value ReadPrimitive(PrimitiveType type, const What& what) {
        switch (type) {
            case PrimitiveType::Boolean: {
                const uint8_t b = U8(what);
                if (b > 1) Fail(Concat(what, ": Boolean byte ", int{b}, " is neither 0 nor 1"));
                return b == 1;
            }
            case PrimitiveType::Int32:
                return I32(what);
            case PrimitiveType::Single:
                return F32(what);
            case PrimitiveType::Byte:
            case PrimitiveType::SByte:
                Skip(1, what);
                break;
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                Skip(2, what);
                break;
            case PrimitiveType::UInt32:
                Skip(4, what);
                break;
            case PrimitiveType::Double:
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                Skip(8, what);
                break;
            // A Decimal is stored as text with a length prefix, so it has no fixed width to skip.
            case PrimitiveType::Decimal:
                (void)String(what);
                break;
            case PrimitiveType::Char:
                ReadChar(what);
                break;
            // IsValueType keeps these three out; the cases complete the switch and stop a caller
            // that did not ask it.
            case PrimitiveType::None:
            case PrimitiveType::Null:
            case PrimitiveType::String:
                Fail(Concat(what, " has primitive type ", PrimitiveTypeName(type)));
        }
        return Skipped{std::string(PrimitiveTypeName(type))};
    }

    // A Char is one UTF-16 unit written as UTF-8: one to three bytes.
    void ReadChar(const What& what) {
        const uint8_t lead = U8(what);
        // The lead byte gives the length: in E2 82 AC, E2 is below F0, so two more bytes follow.
        // F0 would begin a four-byte sequence, which needs two UTF-16 units. A stray byte from 80
        // to BF counts as 2 here and is left to the Utf8SequenceLength test.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 0;
        std::span<const uint8_t> rest;
        if (length == 0) Fail(Concat(what, " is not a UTF-8 encoded Char"));
        if (!in_.ReadBytes(length - 1, rest)) Truncated(what);
        std::string text(1, static_cast<char>(lead));
        text.append(reinterpret_cast<const char*>(rest.data()), rest.size());
        if (Utf8SequenceLength(text) != length) Fail(Concat(what, " is not a UTF-8 encoded Char"));
    }

    // A primitive member's value stands bare, since the class record has already given its type.
    // The value of any other member is a record with its own type byte.
    void ReadMemberValue(size_t index) {
        DecodedMember& m = root_->members[index];
        const What what("the value of member ", m.name);
        if (m.type == BinaryType::Primitive) {
            m.value = ReadPrimitive(m.primitive, what);
            return;
        }
        uint8_t type = U8(what);
        // One library record may stand before the value. A second one falls to the default case
        // and is refused.
        if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
            ReadLibrary();
            type = U8(what);
        }
        // An Object member can hold a string or, further down, a typed primitive. Array and class
        // members are left with a null or a reference.
        const bool stringLike = m.type == BinaryType::String || m.type == BinaryType::Object;
        switch (static_cast<RecordType>(type)) {
            case RecordType::BinaryObjectString:
                if (!stringLike)
                    Fail(Concat(what, " is a string, but its type is ", BinaryTypeName(m.type)));
                m.value = ReadStringObject(what);
                return;
            case RecordType::ObjectNull:
                m.value = Null{};
                return;
            case RecordType::MemberReference: {
                const int32_t id = I32(what);
                if (id <= 0) Fail(Concat(what, " refers to id ", id, ", which is not positive"));
                // The value stays at its default, Null, until ResolveReferences fills it in.
                references_.push_back({index, id});
                return;
            }
            case RecordType::MemberPrimitiveTyped: {
                if (m.type != BinaryType::Object)
                    Fail(Concat(what, " is a typed primitive, but its type is ",
                                BinaryTypeName(m.type)));
                const uint8_t code = U8(what);
                if (!IsValueType(code)) Fail(Concat(what, " has primitive type code ", int{code}));
                m.value = ReadPrimitive(static_cast<PrimitiveType>(code), what);
                return;
            }
            case RecordType::ObjectNullMultiple:
            case RecordType::ObjectNullMultiple256:
                Fail(Concat(what, " is a run of nulls, which only arrays hold"));
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                Fail(Concat(what, " is a nested ", RecordTypeName(type),
                            "; nested objects are not supported"));
            // Takes known codes that have no place as a member's value, such as MessageEnd, as
            // well as numbers outside the enum.
            default:
                Fail(Concat(what, " is ", RecordTypeName(type), " (", int{type}, ")"));
        }
    }

    // Throws Failure directly instead of calling Fail: the cursor stands at the end by now, so its
    // offset would say nothing about the member.
    void ResolveReferences() {
        for (const auto& [index, id] : references_) {
            DecodedMember& m = root_->members[index];
            // No id belongs to both a string and the root, as RegisterObject keeps them distinct,
            // so the order of these tests does not matter. Two members referring to one string
            // each get a copy.
            if (const auto it = strings_.find(id); it != strings_.end()) {
                if (m.type != BinaryType::String && m.type != BinaryType::Object)
                    throw Failure(Concat("member ", m.name, " of type ", BinaryTypeName(m.type),
                                         " refers to a string"));
                m.value = it->second;
            } else if (id == root_->objectId && m.type != BinaryType::String) {
                // The root has no value to give a member, so the reference is only noted. A String
                // member may not refer to it and ends in the error below.
                m.value = Skipped{"a reference to the root object"};
            } else {
                throw Failure(Concat("member ", m.name, " refers to object ", id,
                                     ", which the stream does not hold as a string"));
            }
        }
    }

    struct Reference {
        // An index into root_->members.
        size_t member;
        int32_t id;
    };

    ByteCursor in_;
    size_t size_;
    std::optional<DecodedClass> root_;
    std::unordered_map<int32_t, std::string> libraries_;
    // Holds string objects by id, whether they came as a member's value or as a record of their
    // own.
    std::unordered_map<int32_t, std::string> strings_;
    std::unordered_set<int32_t> objectIds_;
    std::vector<Reference> references_;
};

}  // namespace

ReadResult Reader::Read(std::span<const uint8_t> bytes) {
    ReadResult result;
    try {
        // The assignment happens only once Run has returned, so after a failure root is still
        // empty and error says why.
        result.root = Parser(bytes).Run();
    } catch (const Failure& failure) {
        result.error = failure.what();
    } catch (const std::bad_alloc&) {
        result.error = "the stream needs more memory than there is";
    }
    return result;
}

// For a Skipped the view points into the value itself and must not outlive it; the other names are
// literals.
std::string_view ValueKindName(const Value& value) {
    struct Namer {
        std::string_view operator()(const Null&) const { return "null"; }
        std::string_view operator()(bool) const { return "Boolean"; }
        std::string_view operator()(int32_t) const { return "Int32"; }
        std::string_view operator()(float) const { return "Single"; }
        std::string_view operator()(const std::string&) const { return "a string"; }
        std::string_view operator()(const Skipped& s) const { return s.what; }
    };
    return std::visit(Namer{}, value);
}

}  // namespace Brawlmere::nrbf
