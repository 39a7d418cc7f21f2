// The page's files as the server holds them: every file the page asks for
// is in the list, only exact paths match, and nothing in them needs what
// the page's Content-Security-Policy (default-src 'self') forbids or puts
// text into the page as markup.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "server/web_assets.h"

namespace staircase::server {
namespace {

std::string Text(std::string_view body) { return std::string(body); }

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

TEST(WebAssets, ThePageIsServedAtTheRootAsHtml) {
    const WebAsset* page = FindWebAsset("/");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->content_type, "text/html; charset=utf-8");
    EXPECT_EQ(page->body.substr(0, 15), "<!DOCTYPE html>");
}

TEST(WebAssets, EachFileHasOnePathAndTheTypeOfItsKind) {
    std::set<std::string_view> paths;
    for (const WebAsset& asset : WebAssets()) {
        SCOPED_TRACE(std::string(asset.path));
        EXPECT_TRUE(paths.insert(asset.path).second);
        EXPECT_FALSE(asset.body.empty());
        EXPECT_EQ(FindWebAsset(asset.path), &asset);
        if (EndsWith(asset.path, ".js"))
            EXPECT_EQ(asset.content_type, "text/javascript; charset=utf-8");
        else if (EndsWith(asset.path, ".css"))
            EXPECT_EQ(asset.content_type, "text/css; charset=utf-8");
        else if (EndsWith(asset.path, ".svg"))
            EXPECT_EQ(asset.content_type, "image/svg+xml");
        else if (EndsWith(asset.path, ".webmanifest"))
            EXPECT_EQ(asset.content_type, "application/manifest+json");
        else
            EXPECT_EQ(asset.path, "/");
    }
}

TEST(WebAssets, OnlyAnExactPathFindsAFile) {
    for (const char* path : {"", "app.js", "/index.html", "/app.js?x=1", "/../app.js", "//app.js", "/APP.JS",
                             "/app.js/", "/./app.js", "/app.js%00", "/api/analyse", "/web/app.js"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FindWebAsset(path), nullptr);
    }
    EXPECT_NE(FindWebAsset("/app.js"), nullptr);
}

// Every file the page and its modules name is served.
TEST(WebAssets, EveryFileThePageAsksForIsInTheList) {
    const std::regex pageReference(R"((?:src|href)="(/[^"]*)\")");
    const std::regex moduleReference(R"(from '\./([^']+)')");
    int references = 0;
    for (const WebAsset& asset : WebAssets()) {
        const std::string body = Text(asset.body);
        const std::regex& pattern = asset.path == "/" ? pageReference : moduleReference;
        for (std::sregex_iterator match(body.begin(), body.end(), pattern), end; match != end; ++match) {
            std::string path = (*match)[1].str();
            if (asset.path != "/") path.insert(0, "/");
            EXPECT_NE(FindWebAsset(path), nullptr) << path << " named in " << asset.path;
            ++references;
        }
    }
    EXPECT_GT(references, 0);
}

// The service worker keeps every file of the page for use without a
// network: a file it does not list would be missing offline.
TEST(WebAssets, TheServiceWorkerKeepsEveryFileOfThePage) {
    const WebAsset* worker = FindWebAsset("/service-worker.js");
    ASSERT_NE(worker, nullptr);
    const std::string body = Text(worker->body);
    const std::smatch list = [&] {
        std::smatch found;
        std::regex_search(body, found, std::regex(R"(const Files = \[([^\]]*)\])"));
        return found;
    }();
    ASSERT_FALSE(list.empty());
    std::set<std::string> kept;
    const std::string names = list[1].str();
    const std::regex name("'(/[^']*)'");
    for (std::sregex_iterator match(names.begin(), names.end(), name), end; match != end; ++match)
        kept.insert((*match)[1].str());
    std::set<std::string> served;
    for (const WebAsset& asset : WebAssets())
        if (asset.path != "/service-worker.js") served.insert(std::string(asset.path));
    EXPECT_EQ(kept, served);
}

// Inline script, inline style and handlers in markup would be refused by the
// policy; HTML built from strings could carry markup from a link.
TEST(WebAssets, NothingNeedsInlineCodeOrWritesMarkup) {
    const std::string page = Text(FindWebAsset("/")->body);
    EXPECT_FALSE(std::regex_search(page, std::regex(R"(<script(?![^>]*\bsrc=))"))) << "inline script";
    EXPECT_FALSE(std::regex_search(page, std::regex(R"(<style\b|\sstyle=)"))) << "inline style";
    EXPECT_FALSE(std::regex_search(page, std::regex(R"(\son[a-z]+=)"))) << "handler in markup";
    EXPECT_FALSE(std::regex_search(page, std::regex(R"((?:src|href)="(?:https?:)?//)"))) << "another host";
    const std::regex forbidden(R"(innerHTML|outerHTML|insertAdjacentHTML|document\.write|\beval\(|new Function|setAttribute\('style')");
    for (const WebAsset& asset : WebAssets()) {
        if (!EndsWith(asset.path, ".js")) continue;
        SCOPED_TRACE(std::string(asset.path));
        EXPECT_FALSE(std::regex_search(Text(asset.body), forbidden));
        EXPECT_FALSE(std::regex_search(Text(asset.body), std::regex(R"(https?://(?!www\.w3\.org/2000/svg))")));
    }
}

}  // namespace
}  // namespace staircase::server
