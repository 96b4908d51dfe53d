/*
 * Tests the house ad feed at two levels: parsing a document held in memory, and a HouseAdFeed
 * component fetching one on a running host. For the second, the Feed fixture writes files to a
 * temporary folder, which a local FeedServer hands out, and Start builds a new host with its
 * services and runs frames until the fetch is done. The checks then read the cards, their
 * pictures, the preference store and the captured log. Tests that use the server assert that it is
 * running before they ask for its URLs, since the port is known only at run time.
 */
#include "game/ads/house_ad_feed.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/host.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/settings/game_settings.hpp"
#include "support/child_process.hpp"
#include "support/file_contents.hpp"
#include "support/log_capture.hpp"
#include "support/temp_directory.hpp"

namespace {

using Brawlmere::HouseAdFeed;
using Brawlmere::ParseHouseAdFeed;
using nlohmann::json;

// A card the parser accepts, with both languages and no image. Tests change or add to it, so that
// a refusal can be put down to the change.
json Card(std::string title = "Arena Fury") {
    return {{"title", {{"english", title}, {"russian", "Ярость арены"}}},
            {"text", {{"english", "A new game by the studio"}, {"russian", "Новая игра студии"}}},
            {"link", "https://games.example.com/arena-fury"}};
}

TEST(HouseAdFeedDocument, AGoodDocumentGivesItsCardsInBothLanguages) {
    json doc = {{"cards", {Card(), Card("Second")}}};
    doc["cards"][1]["image"] = "https://games.example.com/card.png";
    std::string why;
    const auto cards = ParseHouseAdFeed(doc.dump(), &why);
    ASSERT_TRUE(cards) << why;
    ASSERT_EQ(cards->size(), 2u);
    EXPECT_EQ((*cards)[0].Title("English"), "Arena Fury");
    EXPECT_EQ((*cards)[0].Title("Russian"), "Ярость арены");
    EXPECT_EQ((*cards)[0].link, "https://games.example.com/arena-fury");
    EXPECT_TRUE((*cards)[0].imageUrl.empty());
    EXPECT_EQ((*cards)[1].imageUrl, "https://games.example.com/card.png");
}

TEST(HouseAdFeedDocument, AnyBadValueRefusesTheWholeDocument) {
    // Applies one change to a fresh document of two acceptable cards, so the cases stay
    // independent of each other.
    const auto with = [](const std::function<void(json&)>& change) {
        json doc = {{"cards", {Card(), Card()}}};
        change(doc);
        return doc.dump();
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"cards\": ["},
        {"not an object", "[1, 2]"},
        {"no cards", "{}"},
        {"no card at all", with([](json& d) { d["cards"] = json::array(); })},
        {"too many cards", with([](json& d) {
             // With the two cards the helper starts from, this makes ten.
             for (int i = 0; i < 8; ++i) d["cards"].push_back(Card());
         })},
        {"a title missing a language",
         with([](json& d) { d["cards"][1]["title"].erase("russian"); })},
        {"an empty text", with([](json& d) { d["cards"][0]["text"]["english"] = ""; })},
        {"a long title",
         with([](json& d) { d["cards"][0]["title"]["english"] = std::string(61, 'a'); })},
        {"a control character", with([](json& d) { d["cards"][0]["text"]["english"] = "a\ab"; })},
        {"a script link", with([](json& d) { d["cards"][0]["link"] = "javascript:alert(1)"; })},
        {"a file link", with([](json& d) { d["cards"][0]["link"] = "file:///etc/passwd"; })},
        {"an image of another scheme",
         with([](json& d) { d["cards"][0]["image"] = "ftp://x/y.png"; })},
        {"an unknown member", with([](json& d) { d["cards"][0]["script"] = "rm -rf /"; })},
        {"a number for a title", with([](json& d) { d["cards"][0]["title"] = 5; })},
        {"too large", "{\"cards\": [], \"pad\": \"" + std::string(70 * 1024, 'x') + "\"}"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a reason left by an earlier case cannot pass for this
        // one's.
        std::string why;
        EXPECT_FALSE(ParseHouseAdFeed(c.text, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

// python3's http.server over a folder of the test's files, on a free loopback port, stopped by
// its pid. Paths under /slow/ answer after five seconds.
class FeedServer {
public:
    // Returns once the port is known or after 200 waits of 25 ms, five seconds in all. A port that
    // never turns up raises no error here, so callers check running().
    explicit FeedServer(const std::filesystem::path& root)
        : script_(root / "serve.py"), output_(root / "server.out") {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the process starts. Binding to port 0 lets the system choose a free port,
        // which the script prints and flushes for the loop below to read. After the sleep, cutting
        // five characters turns /slow/good.json into /good.json.
        std::ofstream(script_) << R"(import http.server, os, sys, time
os.chdir(sys.argv[1])
class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith('/slow/'):
            time.sleep(5)
            self.path = self.path[5:]
        return super().do_GET()
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)";
        process_ = std::make_unique<test::ChildProcess>(
            "/usr/bin/python3", std::vector<std::string>{script_.string(), root.string()},
            output_.string());
        for (int i = 0; i < 200 && port_ == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            // atoi gives 0 for text without a number, so the loop goes on until the port has been
            // printed.
            port_ = std::atoi(test::ReadFile(output_).c_str());
        }
    }
    bool running() const { return port_ != 0 && process_->running(); }
    // The slash is added here, so path comes without one in front, as in feed.json or
    // slow/good.json.
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
    }

private:
    std::filesystem::path script_, output_;
    std::unique_ptr<test::ChildProcess> process_;
    int port_ = 0;
};

// Fills the picture with one opaque colour; the tests look at its size, not its pixels.
void WritePng(const std::filesystem::path& file, int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
}

// A host with what the feed needs: the settings naming the feed, the HTTP client, the store.
class Feed : public ::testing::Test {
protected:
    // A fresh host each time, as a fresh start of the game.
    void Start(const std::string& url, double timeoutSeconds = 10.0) {
        // feed points into the old host, so it is cleared before that host is destroyed.
        feed = nullptr;
        host.reset();  // its store is written as it goes
        // With the file gone, kept alone decides what the new store holds; otherwise a document
        // saved by an earlier Start could be read again.
        std::filesystem::remove(dir / "prefs.json");
        host = std::make_unique<engine::Host>();
        // Hides the member of the same name, so the lines below work on the object instead of the
        // pointer.
        engine::Host& host = *this->host;
        frames = 0;
        auto settings = std::make_unique<Brawlmere::GameSettings>();
        settings->houseAdsUrl = url;
        host.AddService(std::move(settings));
        auto& http = host.AddService(std::make_unique<engine::HttpClient>(host.mainThread));
        http.waitsForResults = true;
        store = &host.AddService(std::make_unique<engine::PreferenceStore>(dir / "prefs.json"));
        // Goes in before the component is added and before the first frame, as a document from an
        // earlier run would be found. An empty kept leaves the key unset.
        if (!kept.empty()) store->SetString(HouseAdFeed::kStoreKey, kept);
        auto& object = host.CreateObject("Managers");
        feed = &object.AddComponent<HouseAdFeed>();
        feed->timeoutSeconds = timeoutSeconds;
        // Runs at least four frames, even if the fetch ends sooner, and at most 600, so a fetch
        // that never reports done cannot keep the loop going.
        for (int i = 0; i < 600 && !(feed->fetchDone() && frames > 3); ++i, ++frames)
            host.Frame(1.0 / 60.0);
        host.Frame(1.0 / 60.0);  // the pictures' results
        host.Frame(1.0 / 60.0);
    }
    // The condition adds 0 or 1, so a line counts once however often it holds the text.
    size_t Warnings(const std::string& has) const {
        size_t n = 0;
        for (const auto& line : log.lines)
            n +=
                line.level == engine::LogLevel::Warning && line.text.find(has) != std::string::npos;
        return n;
    }
    // Binary mode keeps the bytes as given, which matters where the stored text is compared with
    // the served one.
    void Serve(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    test::TempDirectory dir;
    test::LogCapture log;
    // Declared after dir and log, so it is destroyed before them; its store's file lies in dir.
    std::unique_ptr<engine::Host> host;
    engine::PreferenceStore* store = nullptr;
    HouseAdFeed* feed = nullptr;
    std::string kept;  // a last good document already in the store
    int frames = 0;
};

TEST_F(Feed, AGoodFeedFromTheServerGivesItsCardsAndPicturesAndIsKept) {
    WritePng(dir / "card.png", 64, 48);
    FeedServer server(dir.path());
    ASSERT_TRUE(server.running());
    json doc = {{"cards", {Card(), Card("With a picture")}}};
    // The address holds the server's port, so the document can be written only after the server
    // has started.
    doc["cards"][1]["image"] = server.url("card.png");
    Serve("feed.json", doc.dump());
    Start(server.url("feed.json"));
    ASSERT_EQ(feed->cards().size(), 2u);
    EXPECT_EQ(feed->cards()[1].titleEnglish, "With a picture");
    EXPECT_EQ(feed->cards()[0].picture, nullptr);
    ASSERT_NE(feed->cards()[1].picture, nullptr);
    EXPECT_EQ(feed->cards()[1].picture->width(), 64);
    EXPECT_EQ(feed->cards()[1].picture->height(), 48);
    EXPECT_EQ(store->GetString(HouseAdFeed::kStoreKey), doc.dump());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(Feed, AHugeBrokenOrSlowFeedLeavesTheCardsAsTheyWereWithALine) {
    FeedServer server(dir.path());
    ASSERT_TRUE(server.running());
    // The padding alone is 200 x 1024 = 204,800 characters, well over the 65,536 bytes of 64 KiB.
    Serve("huge.json", "{\"cards\": [], \"pad\": \"" + std::string(200 * 1024, 'x') + "\"}");
    Serve("broken.json", "{\"cards\": [{\"title\": ");
    // Valid JSON whose single card has a plain string as its title and nothing else; the expected
    // line counts cards from 1.
    Serve("bad.json", json{{"cards", {{{"title", "x"}}}}}.dump());
    Serve("good.json", json{{"cards", {Card()}}}.dump());
    // The slow path leads to the acceptable good.json, so the delay is what fails it: the server
    // waits five seconds and Start allows one. No test file is written for missing.json.
    const struct {
        const char* path;
        const char* line;
    } cases[] = {{"huge.json", "larger than 64 KiB"},
                 {"broken.json", "refused (not JSON"},
                 {"bad.json", "refused (card 1"},
                 {"slow/good.json", "could not be fetched"},
                 {"missing.json", "could not be fetched"}};
    const std::string lastGood = json{{"cards", {Card("Kept from before")}}}.dump();
    for (const auto& c : cases) {
        // Each failure is met twice: with an empty store, where no card may show, and with a
        // stored document, whose card must show and whose text must stay unchanged.
        for (const bool hasKept : {false, true}) {
            // The log lasts for the whole test, so lines from earlier rounds must go before
            // exactly one is expected.
            log.lines.clear();
            kept = hasKept ? lastGood : std::string();
            Start(server.url(c.path), 1.0);
            EXPECT_EQ(Warnings(c.line), 1u) << c.path;
            if (hasKept) {
                ASSERT_EQ(feed->cards().size(), 1u) << c.path;
                EXPECT_EQ(feed->cards()[0].titleEnglish, "Kept from before");
                EXPECT_EQ(store->GetString(HouseAdFeed::kStoreKey), lastGood);
            } else {
                EXPECT_TRUE(feed->cards().empty()) << c.path;
            }
        }
    }
}

TEST_F(Feed, APictureThatIsNoPngLeavesItsCardWithoutOne) {
    FeedServer server(dir.path());
    ASSERT_TRUE(server.running());
    // Named .png but holding SVG text, so the refusal has to come from the content, not the name.
    Serve("card.png", "<svg onload=alert(1)></svg>");
    // The width of 2048 is over the 1024-pixel limit, while the height of 8 is far below it, so
    // one side is enough to refuse a picture.
    WritePng(dir / "wide.png", 2048, 8);
    json doc = {{"cards", {Card("Not a PNG"), Card("Too wide")}}};
    doc["cards"][0]["image"] = server.url("card.png");
    doc["cards"][1]["image"] = server.url("wide.png");
    Serve("feed.json", doc.dump());
    Start(server.url("feed.json"));
    // Both cards stay: a refused picture costs a card its picture and nothing more.
    ASSERT_EQ(feed->cards().size(), 2u);
    EXPECT_EQ(feed->cards()[0].picture, nullptr);
    EXPECT_EQ(feed->cards()[1].picture, nullptr);
    EXPECT_EQ(Warnings("not a PNG file"), 1u);
    EXPECT_EQ(Warnings("over 1024 pixels"), 1u);
}

TEST_F(Feed, AFileUrlFeedIsReadToo) {
    Serve("feed.json", json{{"cards", {Card("From a file")}}}.dump());
    // No server is needed: the URL is made from the file's path, and Start runs just as it does
    // for an http address.
    Start(engine::HttpClient::FileUrl(dir / "feed.json"));
    ASSERT_EQ(feed->cards().size(), 1u);
    EXPECT_EQ(feed->cards()[0].titleEnglish, "From a file");
}

}  // namespace
