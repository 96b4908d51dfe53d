// The rule for local documents: a file:// URL opens only a regular document file inside a
// folder the opener was given (or a file it was given), checked on the disk with every link
// resolved; the browser receives the resolved file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/platform/file_url.hpp"
#include "engine/platform/url_opener.hpp"
#include "support/log_capture.hpp"
#include "support/temp_directory.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FileUrl;
using engine::UrlOpener;

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "<p>document</p>";
}

class LocalDocuments : public testing::Test {
protected:
    void SetUp() override {
        data = root / "data";
        Touch(data / "legal" / "terms_en.html");
        Touch(data / "legal" / "notes.txt");
        Touch(data / "legal" / "run.sh");
        Touch(data / "legal" / "game.desktop");
        Touch(data / "legal" / "Brief Ü.html");
        Touch(root / "outside.html");
        Touch(root / "data-other" / "page.html");
        Touch(root / "own" / "mine.html");
        Touch(root / "own" / "other.html");
        fs::create_directories(data / "folder.html");
        fs::create_symlink(root / "outside.html", data / "legal" / "out.html");
        fs::create_symlink(data / "legal" / "terms_en.html", data / "legal" / "alias.html");
        fs::create_symlink(root / "outside.html", root / "own" / "link.html");
        ASSERT_EQ(mkfifo((data / "legal" / "pipe.html").c_str(), 0600), 0);
        opener.AllowFilesUnder(data);
        opener.AllowFile(root / "own" / "mine.html");
    }

    test::TempDirectory root;
    fs::path data;
    std::vector<std::string> handed;
    UrlOpener opener{[this](const std::string& url) {
        handed.push_back(url);
        return true;
    }};
};

TEST_F(LocalDocuments, OnlyRegularDocumentsInsideTheAllowedPlacesOpen) {
    const std::string d = FileUrl(data);
    const std::string r = FileUrl(root.path());
    struct Case {
        std::string url;
        std::string opens;  // the file handed to the browser; empty: refused
    };
    const std::string terms = FileUrl(data / "legal" / "terms_en.html");
    const Case cases[] = {
        {terms, terms},
        {"FILE://localhost" + terms.substr(7), terms},
        {d + "/legal/notes.txt", d + "/legal/notes.txt"},
        {d + "/legal/Brief%20%C3%9C.html", d + "/legal/Brief%20%C3%9C.html"},
        // a link that stays inside opens the file it leads to
        {d + "/legal/alias.html", terms},
        // the folder names another folder; the player's own file; folders beside it
        {r + "/own/mine.html", r + "/own/mine.html"},
        {r + "/own/other.html", ""},
        {r + "/data-other/page.html", ""},
        {r + "/outside.html", ""},
        // escapes and links out
        {d + "/legal/../../outside.html", ""},
        {d + "/legal/%2E%2E/%2E%2E/outside.html", ""},
        {d + "/./legal/terms_en.html", ""},
        {d + "/legal/out.html", ""},
        {r + "/own/link.html", ""},
        // not regular documents
        {d + "/folder.html", ""},
        {d + "/legal/", ""},
        {d + "/legal/pipe.html", ""},
        {d + "/legal/run.sh", ""},
        {d + "/legal/game.desktop", ""},
        {d + "/legal/missing.html", ""},
        {"file:///dev/null", ""},
        {"file:///etc/passwd", ""},
        // other shapes and schemes
        {"file://otherhost" + terms.substr(7), ""},
        {"file:" + terms.substr(7), ""},
        {terms + "?x=1", ""},
        {terms + "#top", ""},
        {d + "/legal/terms%00.html", ""},
        {d + "/legal/terms_en.html\n", ""},
        {"javascript:alert(1)", ""},
        {"ftp://example.com/terms_en.html", ""},
        {"data:text/html,<p>x</p>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        handed.clear();
        test::LogCapture log;
        EXPECT_EQ(opener.Open(c.url), !c.opens.empty());
        if (c.opens.empty()) {
            EXPECT_TRUE(handed.empty());
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        } else {
            EXPECT_EQ(handed, std::vector<std::string>{c.opens});
        }
    }
}

TEST_F(LocalDocuments, NothingOnTheDiskOpensWithoutAnAllowedPlace) {
    UrlOpener bare{[this](const std::string& url) {
        handed.push_back(url);
        return true;
    }};
    EXPECT_FALSE(bare.Open(FileUrl(data / "legal" / "terms_en.html")));
    EXPECT_TRUE(handed.empty());
    // Allowing what is not there, or not a document, allows nothing.
    test::LogCapture log;
    bare.AllowFilesUnder(root / "nowhere");
    bare.AllowFile(data / "legal" / "run.sh");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_FALSE(bare.Open(FileUrl(data / "legal" / "run.sh")));
}

TEST(FileUrl, ReadsBackThePathItWasMadeFrom) {
    const fs::path path = "/opt/game dir/данные/terms_en.html";
    const auto back = engine::FileUrlPath(FileUrl(path));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, path);
}

}  // namespace
