#pragma once
// The ad service this build ships: the studio's own promotions ("house ads"), drawn by the game
// through a presenter. It behaves like a rented ad network: a load takes a while and sometimes
// fails, a loaded ad expires unshown, a show may fail, and every event is raised on the
// service's own thread.
//
// The thread keeps the host's real-time clock, not the wall clock: each frame start hands it the
// frame's time and waits until it has raised whatever fell due by then. With a fixed frame time
// and a seed, every load time, failure and event lands on the same frame in every run.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/ad_service.hpp"

namespace engine {

// How the network behaves. Seconds are real time.
struct HouseAdTiming {
    double loadSecondsMin = 0.6;
    double loadSecondsMax = 2.4;
    double loadFailChance = 0.08;
    double showFailChance = 0.02;
    // A loaded ad left unshown this long is dropped (banner, interstitial, rewarded video).
    double expirySeconds[3] = {1800.0, 1800.0, 1800.0};
    // What a rewarded video watched to its end grants.
    double rewardAmount = 5.0;
    std::string rewardName = "souls";
};

// The screen side of house ads, called on the main thread.
class HouseAdPresenter {
public:
    virtual ~HouseAdPresenter() = default;
    // Puts the ad on the screen; false when it cannot be shown now (the show then fails).
    virtual bool Present(AdKind kind, uint64_t show) = 0;
    // Takes it off the screen without an event (a banner hidden or destroyed by the game).
    virtual void Withdraw(AdKind kind) = 0;
};

class HouseAdService : public AdService {
public:
    explicit HouseAdService(uint32_t seed, HouseAdTiming timing = {});
    ~HouseAdService() override;
    HouseAdService(const HouseAdService&) = delete;
    HouseAdService& operator=(const HouseAdService&) = delete;

    // Before Initialize: how the network behaves (tests make it reliable or quick to expire).
    void SetTiming(const HouseAdTiming& timing);
    // The screen that draws the cards; none: every show fails.
    void SetPresenter(HouseAdPresenter* presenter) { presenter_ = presenter; }

    std::string_view backendName() const override { return "house"; }
    bool Initialize(const AdStart& start, AdListener* listener, std::string* why) override;
    void SetListener(AdListener* listener) override;
    bool isInitialized() const override;
    void Load(int type) override;
    bool IsLoaded(int type) const override;
    bool Show(int type, std::string_view placement = "default") override;
    void Hide(int type) override;
    void Destroy(int type) override;
    bool IsShowing(int type) const override;

    // From the presenter: the player tapped the ad; the player closed it (a rewarded video
    // watched to its end when `watchedToEnd`).
    void Clicked(AdKind kind);
    void Closed(AdKind kind, bool watchedToEnd);

    // The frame's real time goes to the thread, which raises what is due before this returns.
    void FrameStart(Host& host) override;
    void Shutdown(Host&) override { Stop(); }
    void Stop();

    // For tests that drive the service without a host: the same as a frame start at `now`.
    void Advance(double now);

private:
    struct Slot {
        bool loading = false;
        bool loaded = false;
        bool showing = false;
        uint64_t generation = 0;  // bumped by every load, show and destroy
        uint64_t show = 0;        // the show on the screen, while showing
    };
    struct Due {
        double at = 0.0;
        uint64_t order = 0;
        AdEvent event;
        uint64_t generation = 0;  // loaded, failed to load and expired: still the slot's
        bool operator>(const Due& o) const { return at != o.at ? at > o.at : order > o.order; }
    };

    void Run();
    // Under the lock.
    void Schedule(double at, AdEvent event, uint64_t generation = 0);
    void Immediately(AdEvent event) { Schedule(now_, std::move(event)); }
    double Draw(double low, double high);
    // The events due by now_, in order, with their effect on the slots applied.
    std::vector<AdEvent> TakeDue();

    HouseAdTiming timing_;
    HouseAdPresenter* presenter_ = nullptr;
    std::mt19937 random_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    AdListener* listener_ = nullptr;
    bool initialized_ = false;
    int types_ = 0;
    Slot slots_[3];
    std::vector<Due> due_;  // a min-heap
    uint64_t order_ = 0;
    uint64_t shows_ = 0;
    double now_ = 0.0;
    uint64_t ticksAsked_ = 0;
    uint64_t ticksDone_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
