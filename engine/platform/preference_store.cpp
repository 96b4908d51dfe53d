/*
 * Keeps typed preferences in memory and saves them as one JSON object with a section per type.
 * Opening runs ReadDocument, then Parse, which feeds the text through DocumentReader and takes
 * over its values; a file the constructor cannot use is moved aside, or writing is blocked so that
 * it stays untouched. Setters go through SetValue, which marks the store dirty only on a real
 * change, and Flush writes the ToJson text when it is dirty. Keys are repaired to valid UTF-8 on
 * both storing and lookup, so the same bytes find the same entry.
 */
#include "engine/platform/preference_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/durable_replace.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Floats as 32-bit numbers, so dump writes the shortest text that reads back to the same float
// and the parser reads floats with strtof (one rounding, bit-exact).
// Writing only: see ReadJson for reading.
using StoreJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

// The order matters in three places: Section's values index this array, key() casts the index back
// to a Section, and ToJson picks the section by the variant's index(). Int, float and string must
// keep the same positions in all of them.
constexpr const char* kSectionNames[] = {"int", "float", "string"};

// ---- UTF-8 ----

// Length of the well-formed UTF-8 sequence at s[i], or 0; *bad is then how many bytes form the
// maximal ill-formed subpart (what one U+FFFD replaces).
std::size_t SequenceLength(std::string_view s, std::size_t i, std::size_t* bad) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    // Reads s[i] unchecked, so callers need i < s.size(); both loops in RepairUtf8 test that
    // first.
    const unsigned char lead = byte(i);
    *bad = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII. With stray
    // continuation bytes and F5 to FF they end in the last branch, as a single bad byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    // *bad grows with each byte accepted: E2 82 followed by 41 fails at k = 2 with *bad = 2, so
    // those two bytes become one U+FFFD and 41 is then read as a lead byte of its own. A sequence
    // cut off by the end of s fails the same way.
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= s.size()) return 0;
        const unsigned char c = byte(i + k);
        const unsigned char lo = k == 1 ? low : 0x80;
        const unsigned char hi = k == 1 ? high : 0xBF;
        if (c < lo || c > hi) return 0;
        *bad = k + 1;
    }
    return length;
}

// nullopt when s is already valid UTF-8, else s with each ill-formed part replaced by U+FFFD.
std::optional<std::string> RepairUtf8(std::string_view s) {
    std::size_t i = 0, bad = 0;
    while (i < s.size()) {
        const std::size_t n = SequenceLength(s, i, &bad);
        if (n == 0) break;
        i += n;
    }
    if (i == s.size()) return std::nullopt;
    // Nothing is copied until a bad byte is found. The second loop resumes at that byte, and since
    // *bad is at least 1, i advances on every pass.
    std::string out(s.substr(0, i));
    while (i < s.size()) {
        const std::size_t n = SequenceLength(s, i, &bad);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            i += bad;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

// A key or value fit for the log: quoted, escaped, ASCII, not too long.
std::string Quote(std::string_view s) {
    constexpr std::size_t kMax = 80;
    // The cut at 80 bytes can fall inside a multi-byte character, and the input may be invalid to
    // begin with; the replace handler copes with both where the default one would throw. Escapes
    // can make the result longer than 80 characters.
    std::string text = StoreJson(std::string(s.substr(0, kMax)))
                           .dump(-1, ' ', true, StoreJson::error_handler_t::replace);
    if (s.size() > kMax) text += "...";
    return text;
}

// ---- reading the document ----

// What the reader parses with: doubles, so a float entry out of the float range is one entry to
// skip rather than a parse error that would lose the whole file. Float entries are then read from
// their own text with strtof (one rounding, bit-exact), as the parser itself would.
using ReadJson = nlohmann::json;

// Reads the store document as a stream of events, so every rule (shape, types, ranges, duplicate
// keys, nesting) is checked without building a tree. Only a text that is not one JSON object is
// refused; an entry that cannot be used is skipped, noted in `skipped`, and the rest is kept.
class DocumentReader {
public:
    using number_integer_t = ReadJson::number_integer_t;
    using number_unsigned_t = ReadJson::number_unsigned_t;
    using number_float_t = ReadJson::number_float_t;
    using string_t = ReadJson::string_t;
    using binary_t = ReadJson::binary_t;

    // Parse takes these over once the whole text has been accepted. A key appears once across all
    // sections, because the map knows the section only through the type of the value.
    PreferenceStore::Values values;
    // The first reason for refusing the whole document; trouble with single entries goes to
    // skipped instead.
    std::string error;
    std::vector<std::string> skipped;

    bool complete() const { return done_; }

    bool null() { return Unusable("null"); }
    bool boolean(bool) { return Unusable("a boolean"); }
    bool binary(binary_t&) { return Unusable("binary data"); }

    // The library sends integers with a minus sign here and the others to number_unsigned, so each
    // checks its own end of the range: -2147483649 is skipped here, 2147483648 there. A whole
    // number in the float section is accepted and rounded, so 16777217 would become 16777216.
    bool number_integer(number_integer_t v) {
        if (!AtEntry()) return Unusable("a number");
        switch (section_) {
            case Section::Int:
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    return Skip(Describe() + " is outside the 32-bit integer range");
                return Store(static_cast<int>(v));
            case Section::Float:
                return Store(static_cast<float>(v));
            default:
                return Unusable("a number");
        }
    }
    bool number_unsigned(number_unsigned_t v) {
        if (!AtEntry()) return Unusable("a number");
        switch (section_) {
            case Section::Int:
                if (v > static_cast<number_unsigned_t>(std::numeric_limits<int>::max()))
                    return Skip(Describe() + " is outside the 32-bit integer range");
                return Store(static_cast<int>(v));
            case Section::Float:
                return Store(static_cast<float>(v));
            default:
                return Unusable("a number");
        }
    }
    bool number_float(number_float_t, const string_t& token) {
        if (!AtEntry()) return Unusable("a number");
        // Numbers written with a fraction or an exponent arrive here, so 3.0 or 1e2 in the int
        // section is skipped rather than converted.
        if (section_ == Section::Int) return Skip(Describe() + " is not an integer");
        if (section_ != Section::Float) return Unusable("a number");
        // The token carries the locale's decimal point, as strtof expects.
        const float f = std::strtof(token.c_str(), nullptr);
        // 1e39 fits a double, but strtof returns infinity for it, so the entry is skipped. A
        // number too small for a float comes back as a finite zero or subnormal and is stored.
        if (!std::isfinite(f)) return Skip(Describe() + " is outside the float range");
        return Store(f);
    }
    bool string(string_t& v) {
        if (AtEntry() && section_ == Section::String) return Store(std::move(v));
        return Unusable("a string");
    }

    bool start_object(std::size_t) { return StartContainer("an object", true); }
    bool start_array(std::size_t) { return StartContainer("an array", false); }
    bool end_object() {
        // Skipped containers come first, since their end must not close a section. After that,
        // depth 2 means a section has ended and otherwise it is the document itself.
        if (EndSkipped()) return true;
        if (depth_ == 2) {
            depth_ = 1;
            section_ = Section::None;
            return true;
        }
        depth_ = 0;
        done_ = true;
        return true;
    }
    // An array is accepted nowhere, so one that ends here lies in a skipped part and EndSkipped
    // returns true.
    bool end_array() { return EndSkipped(); }

    bool key(string_t& k) {
        // Keys inside a skipped container must not touch section_, skipNext_ or key_, which
        // describe the level outside it.
        if (skipDepth_ != 0) return true;
        if (depth_ == 1) {
            for (int s = 0; s < 3; ++s) {
                if (k != kSectionNames[s]) continue;
                // A repeated section is skipped whole, not merged, even if the first one was empty
                // or not an object.
                if (seen_[s]) {
                    skipNext_ = true;
                    return Note(Quote(k) + " appears twice; the second one is skipped");
                }
                seen_[s] = true;
                section_ = static_cast<Section>(s);
                return true;
            }
            skipNext_ = true;
            return Note("unexpected member " + Quote(k) +
                        " skipped (only \"int\", \"float\" and \"string\" belong here)");
        }
        // Looks across all sections: with "a" stored from the int section, another "a" under
        // string is skipped, so the order in the text decides.
        if (values.count(k) != 0) {
            skipNext_ = true;
            return Note("key " + Quote(k) + " appears more than once; the first value is kept");
        }
        key_ = std::move(k);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 1, ...".
        const std::string_view what = e.what();
        // Drops the bracketed tag to leave the readable part for the log; a text without one is
        // kept whole.
        const std::size_t close = what.find("] ");
        return Fail(std::string(close == std::string_view::npos ? what : what.substr(close + 2)));
    }

private:
    enum class Section { Int, Float, String, None };

    // A scalar that is a section's entry (not inside something skipped, not a repeated key).
    bool AtEntry() {
        // Depth 1 is inside the document, depth 2 inside a section. A pending skipNext_ also gives
        // false, which sends the value to Unusable, where the flag is cleared.
        if (skipDepth_ != 0 || depth_ != 2) return false;
        if (skipNext_) return false;
        return section_ != Section::None;
    }

    std::string SectionName() const {
        return std::string("\"") + kSectionNames[static_cast<int>(section_)] + "\"";
    }
    std::string Describe() const { return SectionName() + " value " + Quote(key_); }

    // A scalar where it cannot be used: the whole document when it is not an object, else one
    // entry or one section to skip.
    bool Unusable(const char* what) {
        if (skipDepth_ != 0) return true;
        // The flag covers exactly one value, so it is cleared as it is read; left set, it would
        // drop the next entry too. key() has already noted the reason.
        if (std::exchange(skipNext_, false)) return true;
        if (depth_ == 0) return Fail(std::string("the document is ") + what + ", not an object");
        if (depth_ == 1) {
            // The name has to be taken before the reset: SectionName indexes kSectionNames with
            // section_, and None lies past its end.
            const std::string name = SectionName();
            section_ = Section::None;
            return Note(name + " is " + what + ", not an object; skipped");
        }
        return Skip(Describe() + " is " + what);
    }

    bool StartContainer(const char* what, bool isObject) {
        // Within a skipped part only the depth is tracked, so that EndSkipped can recognise the
        // matching end.
        if (skipDepth_ != 0) {
            ++depth_;
            return true;
        }
        if (depth_ == 0) {
            if (!isObject || done_)
                return Fail(std::string("the document is ") + what + ", not an object");
            depth_ = 1;
            return true;
        }
        if (std::exchange(skipNext_, false)) return BeginSkip();
        if (depth_ == 1) {
            if (isObject) {
                depth_ = 2;
                return true;
            }
            const std::string name = SectionName();
            section_ = Section::None;
            Note(name + " is " + what + ", not an object; skipped");
            return BeginSkip();
        }
        Skip(Describe() + " is " + what);
        return BeginSkip();
    }
    // An array in place of an entry opens at depth 2 and sets depth_ and skipDepth_ to 3. An
    // object inside it raises depth_ to 4 and its end brings it back to 3; the array's own end
    // then clears skipDepth_ and leaves depth_ at 2, in the section again.
    bool BeginSkip() {
        skipDepth_ = ++depth_;
        return true;
    }
    // Closes a container inside a skipped part; false when none is open.
    bool EndSkipped() {
        if (skipDepth_ == 0) return false;
        if (depth_ == skipDepth_) skipDepth_ = 0;
        --depth_;
        return true;
    }

    // The false result makes the library stop parsing, so handlers return this call directly. Note
    // and Skip return true for the opposite reason: the rest of the document is still wanted.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    bool Note(std::string message) {
        skipped.push_back(std::move(message));
        return true;
    }
    bool Skip(std::string message) {
        // The caller has already copied the key into the message through Describe(), so it can be
        // cleared here.
        key_.clear();
        return Note(std::move(message) + "; the key reads as its default");
    }
    template <typename T>
    bool Store(T&& v) {
        // key() has turned away keys that are already present, so emplace does insert.
        values.emplace(std::move(key_), PreferenceStore::Value(std::forward<T>(v)));
        key_.clear();
        return true;
    }

    int depth_ = 0;
    int skipDepth_ = 0;      // nonzero: inside a skipped container opened at this depth
    bool skipNext_ = false;  // the next value (of any kind) belongs to a skipped member
    Section section_ = Section::None;
    bool seen_[3] = {false, false, false};
    bool done_ = false;
    std::string key_;
};

// ---- files ----

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// Missing is separate from Failed because having no file is a normal start with no values, while
// Failed makes Load move the file aside and OpenExisting give up.
enum class ReadOutcome { Read, Missing, Failed };

// text is meaningful only with Read, and error is set only with Failed. The caller passes both in
// empty.
ReadOutcome ReadDocument(const fs::path& path, std::string& text, std::string& error) {
    // Non-blocking so a FIFO in the file's place cannot hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means that a part of the path before the file name is not a directory, so no
        // file can exist there either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::Missing;
        error = ErrnoText(errno);
        return ReadOutcome::Failed;
    }
    struct stat info {};
    ReadOutcome outcome = ReadOutcome::Read;
    // The checks ask the open descriptor, not the path, so they describe the same file that is
    // read below even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        error = ErrnoText(errno);
        outcome = ReadOutcome::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        outcome = ReadOutcome::Failed;
    } else if (static_cast<std::uintmax_t>(info.st_size) > PreferenceStore::kMaxDocumentBytes) {
        error = "larger than 16 MiB";
        outcome = ReadOutcome::Failed;
    } else {
        // Read one byte past the limit: the file may grow while we read it.
        text.resize(static_cast<std::size_t>(info.st_size) + 1);
        // For a file of 100 bytes the buffer has 101: one read can return 100, and the next
        // returns 0 and ends the loop. If the file has grown and the buffer fills up, it doubles,
        // up to one byte over the limit; filling that as well shows the file is too large without
        // reading the rest.
        std::size_t got = 0;
        for (;;) {
            if (got == text.size()) {
                if (text.size() > PreferenceStore::kMaxDocumentBytes) break;
                text.resize(std::min(text.size() * 2, PreferenceStore::kMaxDocumentBytes + 1));
            }
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = ErrnoText(errno);
                outcome = ReadOutcome::Failed;
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        // Cuts off the unread tail, so text holds exactly the bytes that arrived.
        text.resize(got);
        if (outcome == ReadOutcome::Read && got > PreferenceStore::kMaxDocumentBytes) {
            error = "larger than 16 MiB";
            outcome = ReadOutcome::Failed;
        }
    }
    ::close(fd);
    return outcome;
}

// rename that refuses to replace an existing file; 0 or an errno value.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two are taken to mean that the flag or the call is not supported. Other errors, EEXIST
    // among them, are the final answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot do it atomically; nothing else writes aside files, so check first.
    struct stat info {};
    // lstat does not follow links, so a symbolic link whose target is gone still counts as
    // occupying the name.
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// One-second resolution, which is why MoveAside may need a counter as well. A four-digit year
// gives 16 characters and a terminator, well within the buffer.
std::string UtcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// Moves the unreadable file to <file>.corrupt-<timestamp>[-N]; the name used, or nullopt.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
    const std::string base = path.string() + ".corrupt-" + UtcTimestamp();
    // The first attempt has no number and the second ends in -2. Only a name already taken leads
    // to another attempt; a different error ends the search at once.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        fs::path target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        const int result = RenameNoReplace(path, target);
        if (result == 0) return target;
        if (result != EEXIST) {
            error = ErrnoText(result);
            return std::nullopt;
        }
    }
    error = "too many aside files with this timestamp";
    return std::nullopt;
}

bool CreateParent(const fs::path& path, std::string& error) {
    // A bare file name has no parent part and belongs to the working directory. create_directories
    // reports no error for a directory that already exists.
    const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (!ec) return true;
    error = "cannot create the directory " + directory.string() + ": " + ec.message();
    return false;
}

bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    // Storing the float 1.0 over the int 1 is therefore a change, and moves the key to another
    // section of the file.
    if (a.index() != b.index()) return false;
    // With == the two zeros would compare equal, and SetValue would drop a change of sign.
    if (const float* f = std::get_if<float>(&a)) {
        // Bitwise, so 0.0 and -0.0 are different values.
        return std::memcmp(f, std::get_if<float>(&b), sizeof(float)) == 0;
    }
    return a == b;
}

}  // namespace

// Loading reports no failure to the caller: the store then starts empty, and setAsideFile_ or
// writeBlocked_ records what became of the file.
PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    RemoveStaleTemporaries(*file_);
    Load();
}

// Unlike the constructor, this neither moves an unreadable file aside nor removes temporaries: it
// returns null and puts the reason in *error, if given. A missing file is no error and gives an
// empty store bound to that path.
std::unique_ptr<PreferenceStore> PreferenceStore::OpenExisting(std::filesystem::path file,
                                                               std::string* error) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->file_ = std::move(file);
    std::string text, why;
    switch (ReadDocument(*store->file_, text, why)) {
        case ReadOutcome::Missing:
            return store;
        case ReadOutcome::Read:
            if (store->Parse(text, &why)) {
                // Parse marks the store dirty wherever the text came from; this text came from the
                // file itself, so there is nothing to save.
                store->dirty_ = false;
                return store;
            }
            break;
        case ReadOutcome::Failed:
            break;
    }
    if (error) *error = store->file_->string() + " cannot be read (" + why + ")";
    return nullptr;
}

void PreferenceStore::Load() {
    const fs::path& path = *file_;
    std::string text, why;
    const ReadOutcome outcome = ReadDocument(path, text, why);
    // The store stays empty and bound to the path, so a Flush after the first change creates the
    // file.
    if (outcome == ReadOutcome::Missing) return;
    if (outcome == ReadOutcome::Read && Parse(text, &why)) {
        // Entries the reader skipped remain in the file until a later change makes Flush rewrite
        // it from values_, which does not hold them.
        dirty_ = false;
        return;
    }
    std::string moveError;
    if (auto aside = MoveAside(path, moveError)) {
        log::Error("preferences: ", path.string(), " cannot be read (", why, "); moved aside as ",
                   aside->filename().string(), ", starting with empty preferences");
        setAsideFile_ = std::move(aside);
        return;
    }
    // Reached only when the unreadable file is still in its place. Without this flag the next
    // Flush would replace it and lose its contents.
    writeBlocked_ = true;
    log::Error("preferences: ", path.string(), " cannot be read (", why, ") nor moved aside (",
               moveError, "); starting with empty preferences and leaving the file as it is");
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    // SetValue stores keys in repaired form, so a lookup must repair in the same way or an entry
    // set under an invalid key would not be found again. The returned pointer leads into values_,
    // so it must not be kept across changes to the store.
    auto it = values_.end();
    if (auto repaired = RepairUtf8(key)) {
        it = values_.find(*repaired);
    } else {
        it = values_.find(key);
    }
    return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    // get_if gives null for another type, so an entry stored as a float reads as the default here
    // although HasKey reports it. No getter converts between types.
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

// The setters all end here. A key has one value whatever its type, so SetInt after SetString
// replaces the string.
void PreferenceStore::SetValue(std::string_view key, Value value) {
    std::string name;
    if (auto repaired = RepairUtf8(key)) {
        log::Warning("preferences: key ", Quote(key), " is not valid UTF-8; stored as ",
                     Quote(*repaired));
        name = std::move(*repaired);
    } else {
        name = key;
    }
    auto it = values_.find(name);
    if (it != values_.end()) {
        // An equal value leaves dirty_ alone, so setting the same preference repeatedly gives
        // Flush nothing to write.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::move(name), std::move(value));
    }
    dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    SetValue(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // JSON has no infinity or NaN: dump would write null, which DocumentReader skips at the next
    // load. A value already stored under the key stays.
    if (!std::isfinite(value)) {
        log::Warning("preferences: not storing ", value, " under ", Quote(key),
                     ": only finite floats can be saved");
        return;
    }
    SetValue(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // The repair comes before the comparison in SetValue, so storing the same invalid text twice
    // is no change the second time, though the warning is logged again.
    if (auto repaired = RepairUtf8(value)) {
        log::Warning("preferences: the string for ", Quote(key),
                     " is not valid UTF-8; invalid bytes replaced");
        SetValue(key, std::move(*repaired));
        return;
    }
    SetValue(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    // The key is repaired as in Find, to match the stored form. Deleting an absent key does not
    // make the store dirty.
    auto it = values_.end();
    if (auto repaired = RepairUtf8(key)) {
        it = values_.find(*repaired);
    } else {
        it = values_.find(key);
    }
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::string PreferenceStore::ToJson() const {
    // All three sections are written even when empty. With only the int a = 1, the members come
    // out as float {}, int {"a": 1} and string {}, because the objects are std::map and sort their
    // keys; equal contents therefore give equal text.
    StoreJson sections[3] = {StoreJson::object(), StoreJson::object(), StoreJson::object()};
    for (const auto& entry : values_) {
        StoreJson& section = sections[entry.second.index()];
        std::visit([&](const auto& v) { section[entry.first] = v; }, entry.second);
    }
    StoreJson document = StoreJson::object();
    for (int s = 0; s < 3; ++s) document[kSectionNames[s]] = std::move(sections[s]);
    // Keys and strings are valid UTF-8 by construction; replace is only a guard against throwing.
    return document.dump(2, ' ', false, StoreJson::error_handler_t::replace) + "\n";
}

bool PreferenceStore::Parse(std::string_view json, std::string* error) {
    DocumentReader reader;
    bool ok = false;
    if (json.size() > kMaxDocumentBytes) {
        reader.error = "larger than 16 MiB";
    } else {
        // sax_parse also refuses text after the closing brace. The store is not touched until this
        // has succeeded, so a refused document leaves the old values and dirty_ as they were.
        ok = ReadJson::sax_parse(json.begin(), json.end(), &reader) && reader.complete();
    }
    if (!ok) {
        if (error) *error = reader.error.empty() ? "not a preferences document" : reader.error;
        return false;
    }
    // A hand-edited file can hold any number of bad entries; the log names the first few.
    constexpr std::size_t kMaxSkipLines = 20;
    const std::string source = file_ ? file_->string() : std::string("the document");
    for (std::size_t i = 0; i < reader.skipped.size() && i < kMaxSkipLines; ++i)
        log::Warning("preferences: ", source, ": ", reader.skipped[i]);
    if (reader.skipped.size() > kMaxSkipLines)
        log::Warning("preferences: ", source, ": ", reader.skipped.size() - kMaxSkipLines,
                     " more unusable entries skipped");
    // Replaces the whole contents instead of merging: keys that the document does not have are
    // gone.
    values_ = std::move(reader.values);
    dirty_ = true;
    return true;
}

bool PreferenceStore::Flush() {
    // A store without a file has nowhere to save and counts as successful, as does one without
    // changes; lastFlushFailed_ keeps its value in both cases.
    if (!file_ || !dirty_) return true;
    const std::string path = file_->string();
    if (writeBlocked_) {
        log::Error("preferences: not saving over ", path,
                   ": it could not be read at start and is kept as it is");
        lastFlushFailed_ = true;
        return false;
    }
    const std::string text = ToJson();
    std::string error;
    // The same limit as for reading, since a larger file would be refused at the next start.
    if (text.size() > kMaxDocumentBytes) {
        error = "the preferences exceed 16 MiB";
    } else if (CreateParent(*file_, error) && DurableReplace(*file_, text, &error)) {
        // Cleared only once the replacement has succeeded, so after a failure the next Flush tries
        // again with the values of that moment.
        dirty_ = false;
        lastFlushFailed_ = false;
        return true;
    }
    log::Error("preferences: could not save ", path, " (", error, "); the old file is kept");
    lastFlushFailed_ = true;
    return false;
}

}  // namespace engine
