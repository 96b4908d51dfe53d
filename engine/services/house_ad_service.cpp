/*
 * Simulates an ad network from a seeded random generator, a heap of timed events and one worker
 * thread. Calls such as Load, Show and Closed change a per-kind slot and queue events rather than
 * calling the listener. Each Advance moves the clock and, if something is due, blocks while the
 * worker applies the due events to the slots and hands them to the listener. One mutex guards the
 * slots, heap and clock, and is released around presenter and listener calls. Initialize must run
 * before events can be delivered, because it starts the worker.
 */
#include "engine/services/house_ad_service.hpp"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

// The result indexes both slots_ and expirySeconds, which have three entries each, so the enum's
// values must stay within 0 to 2.
int SlotOf(AdKind kind) {
    return static_cast<int>(kind);
}

bool TypeIncluded(int types, int type) {
    // The banner is started as 4 and shown as 16.
    const int bit = type == ad_type::kBannerView ? ad_type::kBanner : type;
    // A type made of several bits passes only if every one of them was started.
    return (types & bit) == bit;
}

}  // namespace

HouseAdService::HouseAdService(uint32_t seed, HouseAdTiming timing)
    : timing_(std::move(timing)), random_(seed) {}

HouseAdService::~HouseAdService() {
    Stop();
}

void HouseAdService::SetTiming(const HouseAdTiming& timing) {
    std::lock_guard lock(mutex_);
    timing_ = timing;
}

bool HouseAdService::Initialize(const AdStart& start, AdListener* listener, std::string* why) {
    if (!IsAdAppKey(start.appKey)) {
        if (why) *why = "the application key is not 48 lowercase hexadecimal characters";
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        listener_ = listener;
        types_ = start.types;
        initialized_ = true;
        // Cleared before the thread starts, since Run leaves its loop as soon as it sees the flag
        // set. This also lets the service start again after Stop.
        stopping_ = false;
    }
    // A repeated call keeps the running thread and only replaces the listener and types.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    if (start.verboseLog)
        log::Dev("house ads started: types ", start.types, ", consent ", start.consent,
                 start.testMode ? ", test mode" : "");
    return true;
}

void HouseAdService::SetListener(AdListener* listener) {
    std::lock_guard lock(mutex_);
    listener_ = listener;
}

bool HouseAdService::isInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

double HouseAdService::Draw(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

// The caller holds the lock. The rising order number breaks ties, so events due at the same time
// come out in the order they were queued.
void HouseAdService::Schedule(double at, AdEvent event, uint64_t generation) {
    due_.push_back({at, ++order_, std::move(event), generation});
    std::push_heap(due_.begin(), due_.end(), std::greater<>());
}

void HouseAdService::Load(int type) {
    const AdKind kind = AdKindOfType(type);
    std::lock_guard lock(mutex_);
    if (!initialized_ || !TypeIncluded(types_, type)) {
        // Queued with generation 0, which TakeDue accepts whatever state the slot is in.
        Immediately({.kind = kind, .event = AdEventKind::FailedToLoad});
        return;
    }
    Slot& slot = slots_[SlotOf(kind)];
    if (slot.loading || slot.loaded) return;
    slot.loading = true;
    ++slot.generation;
    // Both draws are made for every accepted load, in this order; changing that shifts all later
    // results for a given seed. With the default timing, a load at 10.0 that draws 1.5 seconds and
    // then 0.05 fails at 11.5, as 0.05 is below 0.08.
    const double seconds = Draw(timing_.loadSecondsMin, timing_.loadSecondsMax);
    const bool fails = Draw(0.0, 1.0) < timing_.loadFailChance;
    Schedule(now_ + seconds,
             {.kind = kind, .event = fails ? AdEventKind::FailedToLoad : AdEventKind::Loaded},
             slot.generation);
}

bool HouseAdService::IsLoaded(int type) const {
    std::lock_guard lock(mutex_);
    return slots_[SlotOf(AdKindOfType(type))].loaded;
}

bool HouseAdService::IsShowing(int type) const {
    std::lock_guard lock(mutex_);
    return slots_[SlotOf(AdKindOfType(type))].showing;
}

// True means the loaded ad was used or is already up, not that it appeared: a failure arrives
// later as FailedToShow. Raising the generation makes the pending expiry stale.
bool HouseAdService::Show(int type, std::string_view) {
    const AdKind kind = AdKindOfType(type);
    uint64_t show = 0;
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[SlotOf(kind)];
        if (!slot.loaded) return false;
        if (slot.showing) return true;
        // Shown or not, the ad is spent; a banner stays loaded while it is up.
        ++slot.generation;
        if (kind != AdKind::Banner) slot.loaded = false;
        // The draw comes first, so it uses up a random number even when there is no presenter.
        if (Draw(0.0, 1.0) < timing_.showFailChance || !presenter_) {
            if (kind == AdKind::Banner) slot.loaded = false;
            Immediately({.kind = kind, .event = AdEventKind::FailedToShow});
            return true;
        }
        slot.showing = true;
        // This number ties the Shown, Clicked, Finished and Closed events of one showing together.
        show = ++shows_;
        slot.show = show;
    }
    // The presenter builds the card on this (the main) thread, outside the lock.
    const bool presented = presenter_->Present(kind, show);
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[SlotOf(kind)];
    if (!presented) {
        slot.showing = false;
        if (kind == AdKind::Banner) slot.loaded = false;
        Immediately({.kind = kind, .event = AdEventKind::FailedToShow});
        return true;
    }
    Immediately({.kind = kind, .event = AdEventKind::Shown, .show = show});
    return true;
}

// Affects banners only. The slot stays loaded, so the banner can be shown again without another
// Load, and no Closed event is raised.
void HouseAdService::Hide(int type) {
    const AdKind kind = AdKindOfType(type);
    if (kind != AdKind::Banner) return;
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[SlotOf(kind)];
        if (!slot.showing) return;
        slot.showing = false;
    }
    if (presenter_) presenter_->Withdraw(kind);
}

void HouseAdService::Destroy(int type) {
    const AdKind kind = AdKindOfType(type);
    bool wasShowing = false;
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[SlotOf(kind)];
        wasShowing = slot.showing;
        // Resets everything but the generation, which moves on so that a load or expiry still in
        // the heap cannot match the slot's next ad.
        slot = Slot{.generation = slot.generation + 1};
    }
    if (wasShowing && presenter_) presenter_->Withdraw(kind);
}

void HouseAdService::Clicked(AdKind kind) {
    std::lock_guard lock(mutex_);
    const Slot& slot = slots_[SlotOf(kind)];
    if (slot.showing) Immediately({.kind = kind, .event = AdEventKind::Clicked, .show = slot.show});
}

void HouseAdService::Closed(AdKind kind, bool watchedToEnd) {
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[SlotOf(kind)];
    if (!slot.showing) return;
    slot.showing = false;
    const bool finished = kind == AdKind::RewardedVideo && watchedToEnd;
    // Queued ahead of Closed with the same time, so the listener gets the reward before the close.
    if (finished)
        Immediately({.kind = kind,
                     .event = AdEventKind::Finished,
                     .amount = timing_.rewardAmount,
                     .rewardName = timing_.rewardName,
                     .show = slot.show});
    Immediately(
        {.kind = kind, .event = AdEventKind::Closed, .finished = finished, .show = slot.show});
}

// Runs under the lock. A continue inside the switch goes on to the next heap entry, dropping the
// stale event without raising it.
std::vector<AdEvent> HouseAdService::TakeDue() {
    std::vector<AdEvent> out;
    while (!due_.empty() && due_.front().at <= now_) {
        std::pop_heap(due_.begin(), due_.end(), std::greater<>());
        Due due = std::move(due_.back());
        due_.pop_back();
        Slot& slot = slots_[SlotOf(due.event.kind)];
        const bool current = due.generation == 0 || due.generation == slot.generation;
        switch (due.event.event) {
            case AdEventKind::Loaded:
                if (!current || !slot.loading) continue;
                slot.loading = false;
                slot.loaded = true;
                // Counted from the time the load fell due, not from now_, so a late frame does not
                // lengthen the ad's life: due at 12.0 with 1800 seconds, it expires at 1812.0 even
                // if handled at 12.5.
                Schedule(due.at + timing_.expirySeconds[SlotOf(due.event.kind)],
                         {.kind = due.event.kind, .event = AdEventKind::Expired}, slot.generation);
                break;
            case AdEventKind::FailedToLoad:
                if (!current) continue;
                slot.loading = false;
                break;
            case AdEventKind::Expired:
                if (!current || !slot.loaded || slot.showing) continue;
                slot.loaded = false;
                break;
            default:
                break;
        }
        out.push_back(std::move(due.event));
    }
    return out;
}

void HouseAdService::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || ticksAsked_ > ticksDone_; });
        if (stopping_) break;
        const uint64_t asked = ticksAsked_;
        std::vector<AdEvent> events = TakeDue();
        AdListener* listener = listener_;
        // The listener may call Load or Show, which take this mutex. What it queues waits for a
        // later Advance. It must not call Stop, which would join the very thread it runs on.
        lock.unlock();
        if (listener)
            for (const AdEvent& event : events) listener->OnAdEvent(event);
        lock.lock();
        // Set only after the listener has returned, which is what makes Advance wait for the whole
        // batch.
        ticksDone_ = asked;
        done_.notify_all();
    }
}

void HouseAdService::FrameStart(Host& host) {
    Advance(host.time.realtimeSinceStartup);
}

void HouseAdService::Advance(double now) {
    std::unique_lock lock(mutex_);
    // Updated even when nothing is due, because Load and Immediately time their events from it.
    now_ = now;
    if (!thread_.joinable() || stopping_) return;
    // Most frames nothing falls due: the thread is woken only when something does.
    if (due_.empty() || due_.front().at > now_) return;
    ++ticksAsked_;
    wake_.notify_one();
    // Stopping also ends the wait, since the worker may then exit without finishing this tick.
    done_.wait(lock, [this] { return stopping_ || ticksDone_ >= ticksAsked_; });
}

void HouseAdService::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss the wake-up between testing the flag and
        // going to sleep. Events still queued are not raised.
        stopping_ = true;
        listener_ = nullptr;
    }
    wake_.notify_all();
    done_.notify_all();
    // The check lets Shutdown and the destructor both call Stop; a thread still joinable at
    // destruction would terminate the program.
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
