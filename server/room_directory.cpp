/*
 * Shares this server's rooms and player counts with the region's other servers through Redis. The
 * public calls only queue work under the mutex and wake one thread, which alone talks to Redis and
 * sends each batch in Do. Results return through TakeAnswers and othersCounts, which the caller
 * has to poll. Room and server keys carry an expiry, so Put and Beat must be repeated to keep them
 * listed, and a server that dies drops out by itself. With Redis away, requests are answered as
 * Unavailable.
 */
#include "server/room_directory.hpp"

#include <hiredis/hiredis.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <utility>

namespace brawlmere_server {
namespace {

// Writes the room unless another live server holds its name; answers who holds it now. One
// script, so two servers claiming one name cannot both win.
// KEYS: room, open set. ARGV: me, expiry ms, server key prefix, name, players, max, flags, l,
// joinable at random (1/0).
constexpr const char* kPutRoom = R"(
local owner = redis.call('HGET', KEYS[1], 'server')
if owner and owner ~= ARGV[1] and redis.call('EXISTS', ARGV[3] .. owner) == 1 then
  return owner
end
redis.call('HSET', KEYS[1], 'server', ARGV[1], 'players', ARGV[5], 'max', ARGV[6],
           'flags', ARGV[7], 'l', ARGV[8])
redis.call('PEXPIRE', KEYS[1], ARGV[2])
if ARGV[9] == '1' then redis.call('SADD', KEYS[2], ARGV[4])
else redis.call('SREM', KEYS[2], ARGV[4]) end
return ARGV[1])";

// KEYS: room, open set. ARGV: me, name. Only the holder removes a room.
constexpr const char* kRemoveRoom = R"(
if redis.call('HGET', KEYS[1], 'server') == ARGV[1] then
  redis.call('DEL', KEYS[1])
  redis.call('SREM', KEYS[2], ARGV[2])
end
return 1)";

// An open room of another live server; entries without a room or a live server are cleaned up.
// KEYS: open set. ARGV: me, room key prefix, server key prefix.
constexpr const char* kFindOpen = R"(
for _, name in ipairs(redis.call('SRANDMEMBER', KEYS[1], 16)) do
  local room = ARGV[2] .. name
  local owner = redis.call('HGET', room, 'server')
  if not owner then
    redis.call('SREM', KEYS[1], name)
  elseif owner ~= ARGV[1] then
    if redis.call('EXISTS', ARGV[3] .. owner) == 1 then return {name, owner} end
    redis.call('SREM', KEYS[1], name)
    redis.call('DEL', room)
  end
end
return false)";

// This server's heartbeat with its counts; answers the other live servers' counts summed and
// drops the servers whose heartbeat expired from the set.
// KEYS: my server key, servers set. ARGV: me, expiry ms, server key prefix, 4 counts.
constexpr const char* kBeat = R"(
redis.call('HSET', KEYS[1], 'online', ARGV[4], 'looking', ARGV[5], 'rooms', ARGV[6],
           'in_rooms', ARGV[7])
redis.call('PEXPIRE', KEYS[1], ARGV[2])
redis.call('SADD', KEYS[2], ARGV[1])
local sum = {0, 0, 0, 0}
for _, server in ipairs(redis.call('SMEMBERS', KEYS[2])) do
  if server ~= ARGV[1] then
    local v = redis.call('HMGET', ARGV[3] .. server, 'online', 'looking', 'rooms', 'in_rooms')
    if v[1] then
      for i = 1, 4 do sum[i] = sum[i] + (tonumber(v[i]) or 0) end
    else
      redis.call('SREM', KEYS[2], server)
    end
  end
end
return sum)";

// The steady clock has an arbitrary start but does not jump when the system time is set, so the
// reconnect delay stays right.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The remainder is turned into microseconds: 1500 ms becomes 1 s and 500000 us.
timeval Timeval(int ms) {
    return timeval{ms / 1000, (ms % 1000) * 1000};
}

}  // namespace

// The connection is null while Redis is away. Only the loop thread uses it until the destructor
// has joined that thread, so it needs no lock.
struct RoomDirectory::Context {
    redisContext* redis = nullptr;
};

// Splits at the last colon, so the host part may contain colons itself. "host:7000" passes;
// "host:", ":7000", "host:70x" and "host:70000" do not.
bool IsServerAddress(std::string_view text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size() ||
        text.size() > engine::protocol::kMaxServerAddressBytes)
        return false;
    // Leaves printable ASCII without the space. Bytes above 127 fail either way: they are negative
    // where char is signed and above '~' where it is not.
    for (char c : text.substr(0, colon))
        if (c <= ' ' || c > '~') return false;
    unsigned port = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data() + colon + 1, end, port);
    // `p == end` refuses trailing text, since from_chars stops quietly at the first character that
    // is not a digit.
    return ec == std::errc() && p == end && port >= 1 && port <= 65535;
}

// The thread runs Loop as soon as it is constructed, so thread_ has to be declared after the
// members Loop uses. An empty region becomes "-", which gives the prefix "brawlmere:-:".
RoomDirectory::RoomDirectory(std::string redis, std::string me, std::string region)
    : redis_(std::move(redis)),
      me_(std::move(me)),
      prefix_("brawlmere:" + (region.empty() ? std::string("-") : region) + ":"),
      context_(new Context),
      thread_([this] { Loop(); }) {}

RoomDirectory::~RoomDirectory() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    // The context may be freed only after the join, as the loop may still be sending its last
    // batch.
    thread_.join();
    if (context_->redis) redisFree(context_->redis);
    delete context_;
}

// For region "eu", kind "room:" and name "duel" give "brawlmere:eu:room:duel".
std::string RoomDirectory::Key(std::string_view kind, std::string_view name) const {
    std::string key = prefix_;
    key += kind;
    key += name;
    return key;
}

// The answer turns up later under the same `request` number: Mine, Elsewhere with the holder's
// address, or Unavailable.
void RoomDirectory::Claim(uint64_t request, const std::string& room) {
    {
        std::lock_guard lock(mutex_);
        work_.requests.push_back({request, true, room});
    }
    wake_.notify_one();
}

// Answered with Elsewhere and a room on another server, with None when no such room was found, or
// with Unavailable.
void RoomDirectory::FindOpen(uint64_t request) {
    {
        std::lock_guard lock(mutex_);
        work_.requests.push_back({request, false, {}});
    }
    wake_.notify_one();
}

void RoomDirectory::Beat(const engine::protocol::LobbyCounts& own) {
    {
        std::lock_guard lock(mutex_);
        // Only the newest counts matter, so a beat still waiting is overwritten.
        work_.beat = own;
    }
    wake_.notify_one();
}

void RoomDirectory::Put(const RoomSummary& room) {
    {
        std::lock_guard lock(mutex_);
        // A name waits in either `puts` or `removes`, so the last call wins. Do sends removes
        // after puts; without this erase, a Remove followed by a Put would still end with the room
        // gone.
        work_.removes.erase(room.name);
        work_.puts[room.name] = room;
    }
    wake_.notify_one();
}

void RoomDirectory::Remove(const std::string& room) {
    {
        std::lock_guard lock(mutex_);
        work_.puts.erase(room);
        work_.removes.insert(room);
    }
    wake_.notify_one();
}

// A Beat made after this would list the server again. Rooms are not touched here; each needs its
// own Remove or runs out by its expiry.
void RoomDirectory::Leave() {
    {
        std::lock_guard lock(mutex_);
        work_.beat.reset();
        work_.leave = true;
    }
    wake_.notify_one();
}

std::vector<RoomDirectory::Answer> RoomDirectory::TakeAnswers() {
    std::lock_guard lock(mutex_);
    // Swaps in an empty list, so each answer is handed out once.
    return std::exchange(answers_, {});
}

engine::protocol::LobbyCounts RoomDirectory::othersCounts() const {
    std::lock_guard lock(mutex_);
    // While Redis is away the last sums are stale, so the others count as zero.
    return up_ ? others_ : engine::protocol::LobbyCounts{};
}

bool RoomDirectory::Connect() {
    const size_t colon = redis_.rfind(':');
    const std::string host = redis_.substr(0, colon);
    const int port = std::atoi(redis_.c_str() + colon + 1);
    redisContext* redis = redisConnectWithTimeout(host.c_str(), port, Timeval(kRedisTimeoutMs));
    // hiredis can return a context that carries an error; it still has to be freed, after its text
    // has been copied.
    if (!redis || redis->err) {
        const std::string why = redis ? redis->errstr : "out of memory";
        if (redis) redisFree(redis);
        if (!saidLost_)
            std::fprintf(stderr,
                         "room directory: Redis at %s unreachable (%s); serving this server's "
                         "rooms only, retrying with back-off\n",
                         redis_.c_str(), why.c_str());
        saidLost_ = true;
        return false;
    }
    // The timeout given above covers connecting only; this one limits sending and waiting for
    // replies, so a silent Redis cannot hang the thread.
    redisSetTimeout(redis, Timeval(kRedisTimeoutMs));
    context_->redis = redis;
    up_ = true;  // said and the back-off reset once Redis has answered
    return true;
}

void RoomDirectory::Lost(std::string why) {  // a copy: it may be the context's own text
    if (context_->redis) redisFree(context_->redis);
    context_->redis = nullptr;
    up_ = false;
    if (!saidLost_)
        std::fprintf(stderr,
                     "room directory: lost Redis at %s (%s); serving this server's rooms only, "
                     "retrying with back-off\n",
                     redis_.c_str(), why.c_str());
    saidLost_ = true;
}

void RoomDirectory::Loop() {
    double nextTry = 0.0;
    for (;;) {
        Work work;
        bool stopping = false;
        {
            std::unique_lock lock(mutex_);
            // While down, wake for the next reconnect even with nothing to do.
            wake_.wait_for(lock, std::chrono::milliseconds(100),
                           [&] { return stop_ || !work_.empty(); });
            stopping = stop_;
            // Takes the whole batch and leaves an empty one, so the network work below runs
            // without the lock and callers are not held up.
            work = std::exchange(work_, {});
        }
        // What was asked last (the rooms gone, the server leaving) is sent when Redis is there.
        if (stopping && (work.empty() || !context_->redis)) return;
        if (!context_->redis && Now() >= nextTry && !Connect()) {
            // Counted from the end of the failed attempt, so time spent on a timeout does not
            // shorten the pause. A delay of 2 s is waited once, then doubled to 4 s, up to the
            // cap.
            nextTry = Now() + retryDelay_;
            retryDelay_ = std::min(retryDelay_ * 2.0, kRedisRetryLastSeconds);
        }
        if (!context_->redis) {
            // Heartbeats and rooms are all written again once Redis is back; requests are
            // answered now, so no join waits on a Redis that is not there.
            std::lock_guard lock(mutex_);
            for (const Request& r : work.requests)
                answers_.push_back({r.id, Outcome::Unavailable, r.room, {}});
            continue;
        }
        Do(work);
        if (stopping) return;
    }
}

// Sends the batch, then reads one reply per command. Redis replies in the order of the commands,
// so `sent` tells what each reply belongs to; every command must therefore go through `append`.
void RoomDirectory::Do(Work& work) {
    redisContext* redis = context_->redis;
    struct Sent {
        enum Kind { Request, Beat, Other } kind;
        size_t index = 0;
        std::string room;
    };
    std::vector<Sent> sent;
    auto append = [&](Sent what, std::vector<std::string> args) {
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const std::string& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        // hiredis copies the arguments into its output buffer, so they may go out of scope
        // afterwards. Passing lengths lets a name hold spaces or zero bytes without being split.
        redisAppendCommandArgv(redis, static_cast<int>(argv.size()), argv.data(), lengths.data());
        sent.push_back(what);
    };
    const std::string serverPrefix = Key("server:");
    const std::string roomPrefix = Key("room:");
    const std::string open = Key("open");
    // The "2" tells EVAL that two keys follow; the rest become ARGV in order, from me_ as ARGV[1]
    // to the joinable flag as ARGV[9]. The order must match kPutRoom.
    auto putArgs = [&](const RoomSummary& room) {
        return std::vector<std::string>{"EVAL",
                                        kPutRoom,
                                        "2",
                                        roomPrefix + room.name,
                                        open,
                                        me_,
                                        std::to_string(kRoomEntryMs),
                                        serverPrefix,
                                        room.name,
                                        std::to_string(room.players),
                                        std::to_string(room.maxPlayers),
                                        std::to_string(room.flags),
                                        room.arena ? std::to_string(*room.arena) : "",
                                        room.randomJoinable ? "1" : "0"};
    };
    // Every command of this round goes out in one pipeline: one round trip for all of them.
    for (size_t i = 0; i < work.requests.size(); ++i) {
        const Request& r = work.requests[i];
        // A claim is a put with no players that is not joinable at random, so it reserves the name
        // without offering the room to others.
        if (r.claim)
            append({Sent::Request, i, {}}, putArgs(RoomSummary{r.room, 0, 0, 0, {}, false}));
        else
            append({Sent::Request, i, {}},
                   {"EVAL", kFindOpen, "1", open, me_, roomPrefix, serverPrefix});
    }
    if (work.beat) {
        const auto& c = *work.beat;
        append({Sent::Beat, 0, {}},
               {"EVAL", kBeat, "2", serverPrefix + me_, Key("servers"), me_,
                std::to_string(kServerEntryMs), serverPrefix, std::to_string(c.playersOnline),
                std::to_string(c.lookingForMatch), std::to_string(c.rooms),
                std::to_string(c.playersInRooms)});
    }
    for (const auto& [name, room] : work.puts) append({Sent::Other, 0, name}, putArgs(room));
    for (const std::string& name : work.removes)
        append({Sent::Other, 0, {}},
               {"EVAL", kRemoveRoom, "2", roomPrefix + name, open, me_, name});
    // Queued last, so a beat in the same batch cannot bring the server's key back.
    if (work.leave) {
        append({Sent::Other, 0, {}}, {"DEL", serverPrefix + me_});
        append({Sent::Other, 0, {}}, {"SREM", Key("servers"), me_});
    }
    commands_ += sent.size();

    // Collected locally and published under the lock at the end, so waiting for replies does not
    // block callers.
    std::vector<Answer> answers;
    std::optional<engine::protocol::LobbyCounts> others;
    bool lost = false;
    for (const Sent& what : sent) {
        void* raw = nullptr;
        // After one failure the connection gives no more replies, so the rest are not read. Each
        // remaining request still gets its Unavailable answer, and no caller is left waiting.
        if (lost || redisGetReply(redis, &raw) != REDIS_OK || !raw) {
            lost = true;
            if (what.kind == Sent::Request) {
                const Request& r = work.requests[what.index];
                answers.push_back({r.id, Outcome::Unavailable, r.room, {}});
            }
            continue;
        }
        auto* reply = static_cast<redisReply*>(raw);
        // A refused command is not a lost connection. An error reply matches none of the cases
        // below, so its request stays Unavailable.
        if (reply->type == REDIS_REPLY_ERROR)
            std::fprintf(stderr, "room directory: Redis refused a command: %s\n", reply->str);
        if (what.kind == Sent::Request) {
            const Request& r = work.requests[what.index];
            Answer answer{r.id, Outcome::Unavailable, r.room, {}};
            if (r.claim && reply->type == REDIS_REPLY_STRING) {
                answer.server.assign(reply->str, reply->len);
                // The script returns whoever holds the name after it ran, so getting our own
                // address back means the claim won.
                answer.outcome = answer.server == me_ ? Outcome::Mine : Outcome::Elsewhere;
            } else if (!r.claim && reply->type == REDIS_REPLY_NIL) {
                // Redis turns the `false` returned by kFindOpen into a nil reply.
                answer.outcome = Outcome::None;
            } else if (!r.claim && reply->type == REDIS_REPLY_ARRAY && reply->elements == 2 &&
                       reply->element[0]->type == REDIS_REPLY_STRING &&
                       reply->element[1]->type == REDIS_REPLY_STRING) {
                answer.room.assign(reply->element[0]->str, reply->element[0]->len);
                answer.server.assign(reply->element[1]->str, reply->element[1]->len);
                answer.outcome = Outcome::Elsewhere;
            }
            // What Redis holds was written by a server, but is checked as if it were not.
            if (answer.outcome == Outcome::Elsewhere &&
                (!IsServerAddress(answer.server) || !engine::protocol::IsRoomName(answer.room)))
                answer.outcome = r.claim ? Outcome::Unavailable : Outcome::None;
            answers.push_back(std::move(answer));
        } else if (what.kind == Sent::Beat && reply->type == REDIS_REPLY_ARRAY &&
                   reply->elements == 4) {
            uint32_t sum[4] = {};
            for (size_t i = 0; i < 4; ++i)
                if (reply->element[i]->type == REDIS_REPLY_INTEGER)
                    sum[i] =
                        static_cast<uint32_t>(std::max<long long>(0, reply->element[i]->integer));
            // The script sums online, looking, rooms and in rooms, so LobbyCounts must declare its
            // fields in that order.
            others = engine::protocol::LobbyCounts{sum[0], sum[1], sum[2], sum[3]};
        } else if (what.kind == Sent::Other && reply->type == REDIS_REPLY_STRING &&
                   std::string_view(reply->str, reply->len) != me_ &&
                   saidShared_.insert(what.room).second) {
            // Only a put answers with a string here; the remove script, DEL and SREM answer with
            // integers. The insert above succeeds once per room name, so a repeated Put does not
            // repeat the message.
            std::fprintf(stderr,
                         "room directory: a room of this server is also held by %.*s (named on "
                         "both while Redis was away); new players go there\n",
                         static_cast<int>(reply->len), reply->str);
        }
        // The caller owns the reply and its strings go with it, which is why the answers took
        // copies.
        freeReplyObject(reply);
    }
    if (lost) {
        // errstr belongs to the context that Lost frees, so `redis` must not be used after this
        // call.
        Lost(redis->errstr[0] ? redis->errstr : "no answer");
    } else if (saidLost_ || !saidConnected_) {
        std::fprintf(stderr, "room directory: connected to Redis at %s as %s\n", redis_.c_str(),
                     me_.c_str());
        saidConnected_ = true;
        saidLost_ = false;
        retryDelay_ = kRedisRetryFirstSeconds;
    }
    std::lock_guard lock(mutex_);
    for (Answer& a : answers) answers_.push_back(std::move(a));
    // A batch without a beat, or with a failed one, leaves the previous sums standing.
    if (others) others_ = *others;
}

}  // namespace brawlmere_server
