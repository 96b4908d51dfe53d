/*
 * Keeps files in one WebDAV folder through blocking libcurl requests. List, Read, Write and EtagOf
 * each describe a Request; Perform runs it on a fresh curl handle and returns a Reply, which
 * StatusOf turns into a CloudStatus and a message. The libcurl callbacks share a TransferState on
 * Perform's stack that carries the upload, the size limit and the stop flag. ETags serve as file
 * versions: Read returns one with the bytes, and Write sends it back as a condition, so a file
 * changed in between gives a conflict instead of being overwritten. Open checks the address before
 * it creates the object.
 */
#include "engine/platform/webdav_cloud.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <span>
#include <vector>

namespace engine {
namespace {

// 1 MiB; the message in List names this size, so the two change together.
constexpr std::size_t kMaxListingBytes = 1u << 20;
// The limit a Request starts with. Write keeps it, because nothing reads the body of a PUT's
// answer.
constexpr std::size_t kMaxErrorBodyBytes = 4096;
constexpr int kEtagReadAttempts = 3;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Fail(std::string* why, std::string message) {
    if (why) *why = std::move(message);
    return false;
}

void InitializeCurlOnce() {
    static std::once_flag once;
    // call_once makes a second thread wait until the first has finished, so no caller goes on to
    // use libcurl half initialized.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsLoopbackHost(std::string_view host) {
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    // The bracketed form is listed because libcurl's URL parser returns an IPv6 host with its
    // brackets.
    if (lower == "localhost" || lower == "[::1]" || lower == "::1") return true;
    // 127.0.0.0/8, written as four numbers.
    if (lower.rfind("127.", 0) != 0) return false;
    int dots = 0;
    // Digits and exactly three dots are required, so a DNS name that merely starts with "127."
    // does not count as this machine.
    for (const char c : lower) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

// '/' is encoded too, so a name stays one path segment below the folder: "a b" becomes "a%20b". An
// empty name stays empty, which makes the request address the folder itself.
std::string PercentEncode(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += c;
        } else {
            // The byte indexes kHex, so it must not be negative: 0xC3 gives "C3".
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// Returns -1 for a character that is not a hex digit; PercentDecode relies on that to leave a
// malformed escape as it stands.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "%41" at the end of the text is still decoded, since i + 2 is its last index; a shorter
        // rest is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string XmlUnescape(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    // A single pass, so replaced text is not read again: "&amp;lt;" becomes "&lt;" and not "<".
    // References outside the table are kept as they are.
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        if (text[i] == '&')
            for (const auto& [entity, c] : kEntities)
                if (text.substr(i, entity.size()) == entity) {
                    out += c;
                    // The loop's own ++i takes the last character of the entity.
                    i += entity.size() - 1;
                    replaced = true;
                    break;
                }
        if (!replaced) out += text[i];
    }
    return out;
}

// The texts of every element named `local` (in any namespace prefix) of a WebDAV reply.
std::vector<std::string> ElementTexts(std::string_view xml, std::string_view local) {
    std::vector<std::string> texts;
    // Searching for the end of the tag finds every prefix at once. In "<D:href>/s/a</D:href>" the
    // first hit has the prefix "D:" and is used; the second has "/D:" and is skipped.
    const std::string closing = std::string(local) + ">";
    std::size_t at = 0;
    while ((at = xml.find(closing, at)) != std::string_view::npos) {
        const std::size_t open = xml.rfind('<', at);
        const std::size_t end = at + closing.size();
        // Moved on before any `continue`, otherwise the same hit would be found again without end.
        at = end;
        if (open == std::string_view::npos) continue;
        const std::string_view prefix = xml.substr(open + 1, end - closing.size() - open - 1);
        // "<href>" or "<D:href>", not "</D:href>" nor another element ending in the name.
        if (!prefix.empty() && (prefix.back() != ':' || prefix.find('/') != std::string::npos ||
                                prefix.find(' ') != std::string::npos))
            continue;
        // The text runs to the next '<'. When none follows, the reply is cut off and the
        // unfinished text is dropped.
        const std::size_t stop = xml.find('<', end);
        if (stop == std::string_view::npos) break;
        texts.push_back(XmlUnescape(xml.substr(end, stop - end)));
    }
    return texts;
}

// The file name an href names, or "" for a folder (the listed folder itself or one inside it).
std::string FileNameOfHref(std::string_view href) {
    if (const std::size_t scheme = href.find("://"); scheme != std::string_view::npos) {
        const std::size_t path = href.find('/', scheme + 3);
        href = path == std::string_view::npos ? std::string_view() : href.substr(path);
    }
    if (href.empty() || href.back() == '/') return {};
    const std::size_t slash = href.rfind('/');
    // Decoded after the split, so an encoded slash does not act as a separator. The name may then
    // contain one, and List passes it to IsAllowedName.
    return PercentDecode(slash == std::string_view::npos ? href : href.substr(slash + 1));
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

// What sets one request apart from another; Perform adds the settings they all share. `upload` is
// a view, so the caller's bytes must live until Perform returns.
struct WebDavCloud::Request {
    const char* method = "GET";
    std::string name;  // empty: the folder itself
    std::vector<std::string> headers;
    std::span<const uint8_t> upload;
    bool uploads = false;
    std::string requestBody;  // PROPFIND's
    std::size_t maxBytes = kMaxErrorBodyBytes;
};

// `tooLarge` and `stopped` stand beside the curl result because a callback that ends a transfer
// shows there only as a general curl error.
struct WebDavCloud::Reply {
    CURLcode result = CURLE_OK;
    long status = 0;
    std::string body;
    std::string etag;
    bool tooLarge = false;
    bool stopped = false;
    std::string curlError;
};

namespace {

// Passed to the callbacks as their user pointer. `body` and `etag` point into Perform's Reply, so
// nothing here outlives the call.
struct TransferState {
    const std::atomic<bool>* stop = nullptr;
    std::span<const uint8_t> upload;
    std::size_t uploaded = 0;
    std::size_t maxBytes = 0;
    std::string* body = nullptr;
    std::string* etag = nullptr;
    bool tooLarge = false;
    bool stopped = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& s = *static_cast<TransferState*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never grows past the limit. Returning fewer bytes than
    // were offered makes libcurl end the transfer with an error.
    if (s.body->size() + n > s.maxBytes) {
        s.tooLarge = true;
        return 0;
    }
    s.body->append(data, n);
    return n;
}

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
    auto& s = *static_cast<TransferState*>(user);
    // Hands out what fits in the buffer and goes on from `uploaded` at the next call. Once all is
    // sent it returns 0, which libcurl takes as the end of the data.
    const size_t n = std::min(size * count, s.upload.size() - s.uploaded);
    // An empty upload may have a null data pointer, which memcpy must not be given.
    if (n) std::memcpy(buffer, s.upload.data() + s.uploaded, n);
    s.uploaded += n;
    return n;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto& s = *static_cast<TransferState*>(user);
    const size_t n = size * count;
    // libcurl passes one whole header line per call, with its line end and without a terminating
    // zero.
    const std::string_view line(data, n);
    constexpr std::string_view kEtag = "etag:";
    if (line.size() > kEtag.size()) {
        bool match = true;
        for (std::size_t i = 0; i < kEtag.size(); ++i)
            if (Lower(line[i]) != kEtag[i]) match = false;
        // Trimmed takes off the space and the CRLF but leaves the quotes, which belong to the ETag
        // and are needed in If-Match. A later ETag line replaces an earlier one.
        if (match) *s.etag = Trimmed(line.substr(kEtag.size()));
    }
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& s = *static_cast<TransferState*>(user);
    // libcurl calls this regularly during a transfer, also while no data moves, so a set flag ends
    // a waiting request too.
    if (s.stop && s.stop->load()) {
        s.stopped = true;
        return 1;  // aborts the transfer
    }
    return 0;
}

// What a finished request means for the caller.
CloudStatus StatusOf(long http, CURLcode result, bool tooLarge, bool stopped, std::string* error,
                     std::string_view curlError) {
    // The order matters: a stopped or oversized transfer also carries a curl error, and testing
    // `result` first would hide the real cause. `error` must not be null; it is left alone on
    // success.
    if (stopped) {
        *error = "stopped: the game is closing";
        return CloudStatus::failed;
    }
    if (tooLarge) {
        *error = "the server sent more than a save can be";
        return CloudStatus::tooLarge;
    }
    if (result != CURLE_OK) {
        *error = curlError.empty() ? curl_easy_strerror(result) : std::string(curlError);
        // These mean that no proper exchange with the server took place. Other curl errors, such
        // as a failed certificate check, count as failed.
        switch (result) {
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_CONNECT:
            case CURLE_OPERATION_TIMEDOUT:
            case CURLE_SEND_ERROR:
            case CURLE_RECV_ERROR:
            case CURLE_GOT_NOTHING:
                return CloudStatus::unreachable;
            default:
                return CloudStatus::failed;
        }
    }
    if (http >= 200 && http < 300) return CloudStatus::ok;
    *error = "the server answered HTTP " + std::to_string(http);
    if (http == 401 || http == 403) return CloudStatus::denied;
    // WebDAV answers 409 to a PUT whose parent folder does not exist, so it is grouped with the
    // missing ones.
    if (http == 404 || http == 409 || http == 410) return CloudStatus::notFound;
    // 412 is the answer to an If-Match or If-None-Match that did not hold.
    if (http == 412) return CloudStatus::conflict;
    if (http >= 300 && http < 400) {
        *error += " (it sends the request elsewhere: set the folder's own address)";
        return CloudStatus::failed;
    }
    if (http == 507) {
        *error += " (the account is full)";
        return CloudStatus::failed;
    }
    return CloudStatus::failed;
}

}  // namespace

bool WebDavCloud::IsAllowedUrl(std::string_view url, std::string* why) {
    if (url.empty()) return Fail(why, "no WebDAV address is set");
    if (url.size() > 4096) return Fail(why, "the WebDAV address is too long");
    CURLU* parsed = curl_url();
    if (!parsed) return Fail(why, "libcurl could not read the address");
    const std::string text(url);
    // With no flags set, libcurl neither guesses a missing scheme nor accepts one it does not
    // support, so "host/folder" fails here.
    bool ok = curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    char* user = nullptr;
    char* password = nullptr;
    char* query = nullptr;
    std::string problem;
    if (!ok) {
        problem = "the WebDAV address is not a URL";
    } else {
        // Parts the address does not have leave their pointer null, which the tests below read as
        // absent.
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        curl_url_get(parsed, CURLUPART_USER, &user, 0);
        curl_url_get(parsed, CURLUPART_PASSWORD, &password, 0);
        curl_url_get(parsed, CURLUPART_QUERY, &query, 0);
        const std::string s = scheme ? scheme : "";
        if (user || password)
            problem =
                "the WebDAV address holds a user name or password; set webdav_user and "
                "webdav_password instead";
        else if (query)
            problem = "the WebDAV address must be a folder, without a query";
        else if (s == "http" && !(host && IsLoopbackHost(host)))
            problem = "the WebDAV address must be https (http only to this machine)";
        else if (s != "https" && s != "http")
            problem = "the WebDAV address must be https";
    }
    // The strings are libcurl's and are released by curl_free, which accepts null. The refusals
    // above only fill `problem`, so every path after parsing reaches these calls.
    curl_free(scheme);
    curl_free(host);
    curl_free(user);
    curl_free(password);
    curl_free(query);
    curl_url_cleanup(parsed);
    if (!problem.empty()) return Fail(why, problem);
    return true;
}

std::unique_ptr<WebDavCloud> WebDavCloud::Open(WebDavAccount account, std::string* why,
                                               std::shared_ptr<const std::atomic<bool>> stop) {
    // Comes first because IsAllowedUrl already uses libcurl.
    InitializeCurlOnce();
    if (!IsAllowedUrl(account.url, why)) return nullptr;
    // The finite test catches NaN, which `<= 0` would let through, and infinity, which has no
    // value in milliseconds.
    if (!std::isfinite(account.timeoutSeconds) || account.timeoutSeconds <= 0)
        account.timeoutSeconds = 20.0;
    // Perform appends the file name directly: without the slash "/saves" and "a" would give
    // "/savesa". back() is allowed because an empty address was refused above.
    if (account.url.back() != '/') account.url += '/';
    return std::unique_ptr<WebDavCloud>(new WebDavCloud(std::move(account), std::move(stop)));
}

WebDavCloud::WebDavCloud(WebDavAccount account, std::shared_ptr<const std::atomic<bool>> stop)
    : account_(std::move(account)), stop_(std::move(stop)) {}

WebDavCloud::Reply WebDavCloud::Perform(const Request& request) const {
    Reply reply;
    CURL* easy = curl_easy_init();
    if (!easy) {
        // Without a handle there is no HTTP status; StatusOf looks at `result` first and reports
        // the failure.
        reply.result = CURLE_FAILED_INIT;
        return reply;
    }
    // Zeroed so that it reads as empty when libcurl writes nothing; StatusOf then uses the general
    // text for the error code.
    char errorText[CURL_ERROR_SIZE] = {};
    TransferState state;
    state.stop = stop_.get();
    state.upload = request.upload;
    state.maxBytes = request.maxBytes;
    state.body = &reply.body;
    state.etag = &reply.etag;
    const std::string url = account_.url + PercentEncode(request.name);
    // Open lets plain http through only for this machine. The handle is then limited to the one
    // scheme the address uses.
    const bool loopbackHttp = account_.url.rfind("http:", 0) == 0;
    // Rounded up and at least 1, because libcurl reads 0 as no time limit at all.
    const long timeoutMs =
        std::max(1L, static_cast<long>(std::ceil(account_.timeoutSeconds * 1000)));
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers)
        headers = curl_slist_append(headers, header.c_str());
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, loopbackHttp ? "http" : "https");
    // A redirect comes back as its 3xx status, which StatusOf explains, so the login is not sent
    // on to another address.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which is unsuitable when requests run
    // outside the main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Connecting gets at most 10 seconds of the total: with a timeout of 20 seconds the limits are
    // 20000 and 10000 ms.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10000L));
    // Basic sends the login merely encoded, not encrypted, so it depends on https or on staying
    // within this machine.
    curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    if (!account_.user.empty() || !account_.password.empty()) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, account_.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, account_.password.c_str());
    }
    // Replaces only the method word. The upload or post options below still decide how the body is
    // sent, which is how PROPFIND gets one.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state);
    // Progress is called only when this is 0; without it the stop flag would go unnoticed during a
    // transfer.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    if (request.uploads) {
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &ReadUpload);
        curl_easy_setopt(easy, CURLOPT_READDATA, &state);
        // With the size known, libcurl sends a Content-Length, and an empty file goes out as a
        // body of length 0.
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.upload.size()));
    } else if (!request.requestBody.empty()) {
        // libcurl keeps the pointer and makes no copy; `request` outlives the transfer, so the
        // text stays valid.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.requestBody.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE,
                         static_cast<long>(request.requestBody.size()));
    }
    // A changed method word alone would leave libcurl waiting for a body that a HEAD answer does
    // not have.
    if (std::string_view(request.method) == "HEAD") curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    reply.result = curl_easy_perform(easy);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.tooLarge = state.tooLarge;
    reply.stopped = state.stopped;
    reply.curlError = errorText;
    // The handle uses the list during the transfer, so it is freed only after curl_easy_perform.
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    return reply;
}

CloudListing WebDavCloud::List() {
    CloudListing listing;
    Request request;
    request.method = "PROPFIND";
    // Depth 1 asks for the folder and its direct entries, so the folder's own href is in the reply
    // as well.
    request.headers = {"Depth: 1", "Content-Type: application/xml; charset=utf-8"};
    request.requestBody =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<propfind xmlns=\"DAV:\"><prop><getetag/></prop></propfind>";
    request.maxBytes = kMaxListingBytes;
    const Reply reply = Perform(request);
    listing.status = StatusOf(reply.status, reply.result, reply.tooLarge, reply.stopped,
                              &listing.error, reply.curlError);
    // notFound describes a file, and here the folder itself is missing. Reporting an error keeps
    // that apart from an empty folder, which gives ok and no names.
    if (listing.status == CloudStatus::notFound) {
        listing.status = CloudStatus::unreachable;
        listing.error = "the folder " + account_.url + " is not on the server";
    }
    if (listing.status == CloudStatus::tooLarge) {
        listing.status = CloudStatus::failed;
        listing.error = "the server's list of the folder is larger than 1 MiB";
    }
    if (listing.status != CloudStatus::ok) return listing;
    for (const std::string& href : ElementTexts(reply.body, "href")) {
        // Trimmed before the name is taken: a line break after "/saves/" would hide the final
        // slash that marks a folder.
        std::string name = FileNameOfHref(Trimmed(href));
        if (IsAllowedName(name)) listing.names.push_back(std::move(name));
    }
    std::sort(listing.names.begin(), listing.names.end());
    // unique removes only neighbours that are equal, so it needs the sort before it.
    listing.names.erase(std::unique(listing.names.begin(), listing.names.end()),
                        listing.names.end());
    return listing;
}

std::string WebDavCloud::EtagOf(std::string_view name, CloudStatus* status,
                                std::string* error) const {
    Request request;
    request.method = "PROPFIND";
    request.name = std::string(name);
    // Depth 0 asks about the file alone.
    request.headers = {"Depth: 0", "Content-Type: application/xml; charset=utf-8"};
    request.requestBody =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<propfind xmlns=\"DAV:\"><prop><getetag/></prop></propfind>";
    request.maxBytes = 64 * 1024;
    const Reply reply = Perform(request);
    *status =
        StatusOf(reply.status, reply.result, reply.tooLarge, reply.stopped, error, reply.curlError);
    if (*status != CloudStatus::ok) return {};
    const auto etags = ElementTexts(reply.body, "getetag");
    // Empty with an ok status when the server lists no ETag. Read treats that as a failure, Write
    // accepts it.
    return etags.empty() ? std::string() : Trimmed(etags.front());
}

CloudFile WebDavCloud::Read(std::string_view name, std::size_t maxBytes) {
    CloudFile file;
    if (!IsAllowedName(name)) {
        file.error = "refused the file name";
        return file;
    }
    std::string expected;
    // With an ETag in the GET's answer the first round is enough. Without one, round one learns
    // the version by PROPFIND and round two fetches exactly that version; the third is for a file
    // that changed between the two.
    for (int attempt = 0; attempt < kEtagReadAttempts; ++attempt) {
        Request request;
        request.name = std::string(name);
        request.maxBytes = maxBytes;
        // A server that sends no ETag with the file: the ETag comes first by PROPFIND, and the
        // GET asks for that version, so the bytes and the version belong together.
        if (!expected.empty()) request.headers = {"If-Match: " + expected};
        Reply reply = Perform(request);
        file.status = StatusOf(reply.status, reply.result, reply.tooLarge, reply.stopped,
                               &file.error, reply.curlError);
        if (file.status == CloudStatus::conflict) {
            // The old version would fail again, so it is dropped and EtagOf below fetches the
            // current one for the next round.
            expected.clear();  // changed between the two requests: again
        } else if (file.status != CloudStatus::ok) {
            return file;
        } else if (!reply.etag.empty() || !expected.empty()) {
            file.bytes.assign(reply.body.begin(), reply.body.end());
            file.version = reply.etag.empty() ? expected : reply.etag;
            return file;
        }
        CloudStatus status = CloudStatus::failed;
        expected = EtagOf(name, &status, &file.error);
        if (status != CloudStatus::ok) {
            file.status = status;
            return file;
        }
        // Without a version the next GET would be as unconditional as this one, so trying again
        // could not help.
        if (expected.empty()) {
            file.status = CloudStatus::failed;
            file.error = "the server gives the file no version (ETag)";
            return file;
        }
    }
    file.status = CloudStatus::failed;
    file.bytes.clear();
    file.error = "the file kept changing while it was read";
    return file;
}

CloudWrite WebDavCloud::Write(std::string_view name, std::span<const uint8_t> bytes,
                              std::string_view expectedVersion) {
    CloudWrite write;
    if (!IsAllowedName(name)) {
        write.error = "refused the file name";
        return write;
    }
    Request request;
    request.method = "PUT";
    request.name = std::string(name);
    request.uploads = true;
    request.upload = bytes;
    // The condition makes the server itself check and write in one step: kAbsent writes only if no
    // such file exists, a version only if the file still has it, and kAnyVersion sends no
    // condition and overwrites.
    if (expectedVersion == kAbsent)
        request.headers = {"If-None-Match: *"};
    else if (expectedVersion != kAnyVersion)
        request.headers = {"If-Match: " + std::string(expectedVersion)};
    request.headers.push_back("Content-Type: application/octet-stream");
    const Reply reply = Perform(request);
    write.status = StatusOf(reply.status, reply.result, reply.tooLarge, reply.stopped, &write.error,
                            reply.curlError);
    if (write.status == CloudStatus::conflict)
        write.error = std::string(name) + " was changed on the server since it was read";
    if (write.status != CloudStatus::ok) return write;
    write.version = reply.etag;
    // Some servers send no ETag in the answer to a PUT, so it is asked for separately. The file is
    // already stored by then: if the question fails, the status stays ok and the version stays
    // empty.
    if (write.version.empty()) {
        CloudStatus status = CloudStatus::failed;
        std::string ignored;
        write.version = EtagOf(name, &status, &ignored);
    }
    return write;
}

}  // namespace engine
