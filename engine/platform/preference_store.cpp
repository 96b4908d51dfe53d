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
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Floats as 32-bit numbers, so dump writes the shortest text that reads back to the same float
// and the parser reads floats with strtof (one rounding, bit-exact).
using StoreJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

constexpr const char* kSectionNames[] = {"int", "float", "string"};

// ---- UTF-8 ----

// Length of the well-formed UTF-8 sequence at s[i], or 0; *bad is then how many bytes form the
// maximal ill-formed subpart (what one U+FFFD replaces).
std::size_t SequenceLength(std::string_view s, std::size_t i, std::size_t* bad) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    *bad = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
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
    std::string text = StoreJson(std::string(s.substr(0, kMax)))
                           .dump(-1, ' ', true, StoreJson::error_handler_t::replace);
    if (s.size() > kMax) text += "...";
    return text;
}

// ---- reading the document ----

// Reads the store document as a stream of events, so every rule (shape, types, ranges, duplicate
// keys, nesting) is checked without building a tree.
class DocumentReader {
public:
    using number_integer_t = StoreJson::number_integer_t;
    using number_unsigned_t = StoreJson::number_unsigned_t;
    using number_float_t = StoreJson::number_float_t;
    using string_t = StoreJson::string_t;
    using binary_t = StoreJson::binary_t;

    PreferenceStore::Values values;
    std::string error;

    bool complete() const { return done_; }

    bool null() { return WrongType("null"); }
    bool boolean(bool) { return WrongType("a boolean"); }
    bool binary(binary_t&) { return WrongType("binary data"); }
    bool start_array(std::size_t) { return WrongType("an array"); }
    bool end_array() { return false; }

    bool number_integer(number_integer_t v) {
        switch (Place()) {
            case Section::Int:
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    return Fail(Describe() + " is outside the 32-bit integer range");
                return Store(static_cast<int>(v));
            case Section::Float:
                return Store(static_cast<float>(v));
            default:
                return WrongType("a number");
        }
    }
    bool number_unsigned(number_unsigned_t v) {
        switch (Place()) {
            case Section::Int:
                if (v > static_cast<number_unsigned_t>(std::numeric_limits<int>::max()))
                    return Fail(Describe() + " is outside the 32-bit integer range");
                return Store(static_cast<int>(v));
            case Section::Float:
                return Store(static_cast<float>(v));
            default:
                return WrongType("a number");
        }
    }
    bool number_float(number_float_t v, const string_t&) {
        // The parser already refused numbers beyond the float range.
        if (Place() == Section::Float && std::isfinite(v)) return Store(v);
        if (Place() == Section::Int) return Fail(Describe() + " is not an integer");
        return WrongType("a number");
    }
    bool string(string_t& v) {
        if (Place() == Section::String) return Store(std::move(v));
        return WrongType("a string");
    }

    bool start_object(std::size_t) {
        if (depth_ == 0 && !done_) {
            depth_ = 1;
            return true;
        }
        if (depth_ == 1 && section_ != Section::None) {
            depth_ = 2;
            return true;
        }
        return WrongType("an object");
    }
    bool key(string_t& k) {
        if (depth_ == 1) {
            for (int s = 0; s < 3; ++s) {
                if (k != kSectionNames[s]) continue;
                if (seen_[s]) return Fail(Quote(k) + " appears twice");
                seen_[s] = true;
                section_ = static_cast<Section>(s);
                return true;
            }
            return Fail("unexpected member " + Quote(k) +
                        " (only \"int\", \"float\" and \"string\" belong here)");
        }
        if (values.count(k) != 0) return Fail("key " + Quote(k) + " appears twice");
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        if (depth_ == 2) {
            depth_ = 1;
            section_ = Section::None;
            return true;
        }
        for (int s = 0; s < 3; ++s) {
            if (!seen_[s])
                return Fail(std::string("member \"") + kSectionNames[s] + "\" is missing");
        }
        depth_ = 0;
        done_ = true;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 1, ...".
        const std::string_view what = e.what();
        const std::size_t close = what.find("] ");
        return Fail(std::string(close == std::string_view::npos ? what : what.substr(close + 2)));
    }

private:
    enum class Section { Int, Float, String, None };

    // Where a scalar value would go: a section's entry, or somewhere it does not belong.
    Section Place() const { return depth_ == 2 ? section_ : Section::None; }

    std::string Describe() const {
        return std::string("\"") + kSectionNames[static_cast<int>(section_)] + "\" value " +
               Quote(key_);
    }
    bool WrongType(const char* what) {
        if (depth_ == 0) return Fail(std::string("the document is ") + what + ", not an object");
        if (depth_ == 1)
            return Fail(std::string("\"") + kSectionNames[static_cast<int>(section_)] + "\" is " +
                        what + ", not an object");
        return Fail(Describe() + " is " + what);
    }
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    template <typename T>
    bool Store(T&& v) {
        values.emplace(std::move(key_), PreferenceStore::Value(std::forward<T>(v)));
        key_.clear();
        return true;
    }

    int depth_ = 0;
    Section section_ = Section::None;
    bool seen_[3] = {false, false, false};
    bool done_ = false;
    std::string key_;
};

// ---- files ----

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome ReadDocument(const fs::path& path, std::string& text, std::string& error) {
    // Non-blocking so a FIFO in the file's place cannot hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::Missing;
        error = ErrnoText(errno);
        return ReadOutcome::Failed;
    }
    struct stat info {};
    ReadOutcome outcome = ReadOutcome::Read;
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
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot do it atomically; nothing else writes aside files, so check first.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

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

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Temporary file beside the target, fsync, rename over it, fsync the directory. On failure
// before the rename the old file is untouched and the temporary file is gone.
bool ReplaceFile(const fs::path& path, std::string_view text, std::string& error) {
    const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) {
        error = "cannot create the directory " + directory.string() + ": " + ec.message();
        return false;
    }
    std::string temp = (directory / (path.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot create a temporary file in " + directory.string() + ": " + ErrnoText(errno);
        return false;
    }
    const char* step = nullptr;
    if (!WriteAll(fd, text)) {
        step = "writing";
    } else if (::fsync(fd) != 0) {
        step = "syncing";
    }
    const int failure = step ? errno : 0;
    if (::close(fd) != 0 && !step) step = "closing";
    if (!step && ::rename(temp.c_str(), path.c_str()) != 0) step = "renaming";
    if (step) {
        error = std::string(step) + " " + temp + " failed: " + ErrnoText(failure ? failure : errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is durable only once the directory entry is on disk.
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        error = "cannot open " + directory.string() + " to sync it: " + ErrnoText(errno);
        return false;
    }
    const bool synced = ::fsync(dirFd) == 0 || errno == EINVAL;  // EINVAL: no directory sync here
    const int syncError = errno;
    ::close(dirFd);
    if (!synced) {
        error = "syncing " + directory.string() + " failed: " + ErrnoText(syncError);
        return false;
    }
    return true;
}

bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        // Bitwise, so 0.0 and -0.0 are different values.
        return std::memcmp(f, std::get_if<float>(&b), sizeof(float)) == 0;
    }
    return a == b;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void PreferenceStore::Load() {
    const fs::path& path = *file_;
    std::string text, why;
    const ReadOutcome outcome = ReadDocument(path, text, why);
    if (outcome == ReadOutcome::Missing) return;
    if (outcome == ReadOutcome::Read && Parse(text, &why)) {
        dirty_ = false;
        return;
    }
    std::string moveError;
    if (const auto aside = MoveAside(path, moveError)) {
        log::Error("preferences: ", path.string(), " cannot be read (", why, "); moved aside as ",
                   aside->filename().string(), ", starting with empty preferences");
        return;
    }
    writeBlocked_ = true;
    log::Error("preferences: ", path.string(), " cannot be read (", why, ") nor moved aside (",
               moveError, "); starting with empty preferences and leaving the file as it is");
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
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
    if (!std::isfinite(value)) {
        log::Warning("preferences: not storing ", value, " under ", Quote(key),
                     ": only finite floats can be saved");
        return;
    }
    SetValue(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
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
        ok = StoreJson::sax_parse(json.begin(), json.end(), &reader) && reader.complete();
    }
    if (!ok) {
        if (error) *error = reader.error.empty() ? "not a preferences document" : reader.error;
        return false;
    }
    values_ = std::move(reader.values);
    dirty_ = true;
    return true;
}

bool PreferenceStore::Flush() {
    if (!file_ || !dirty_) return true;
    const std::string path = file_->string();
    if (writeBlocked_) {
        log::Error("preferences: not saving over ", path,
                   ": it could not be read at start and is kept as it is");
        return false;
    }
    const std::string text = ToJson();
    std::string error;
    if (text.size() > kMaxDocumentBytes) {
        error = "the preferences exceed 16 MiB";
    } else if (ReplaceFile(*file_, text, error)) {
        dirty_ = false;
        return true;
    }
    log::Error("preferences: could not save ", path, " (", error, "); the old file is kept");
    return false;
}

}  // namespace engine
