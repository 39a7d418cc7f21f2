// The server's parts that need no socket: the query string, the ETag match,
// the listening address, the access log's line, and the answers with their
// headers for requests made in memory.
#include <gtest/gtest.h>

#include <string>

#include "server/access_log.h"
#include "server/http_answer.h"
#include "server/query_parameters.h"
#include "server/server_options.h"
#include "cli/command_line.h"

namespace staircase::server {
namespace {

TEST(QueryParameters, ReadsDecodesAndRefuses) {
    struct Case {
        std::string Query;
        std::string Problem;  // a part of it; empty when the query is sound
        std::string Position = "";
        bool PositionGiven = false;
    };
    const std::vector<Case> cases = {
        {"", "", "", false},
        {"position=c3,d3", "", "c3,d3", true},
        {"position=c3%2Cd3+e3%20f3", "", "c3,d3 e3 f3", true},
        {"position=%41%62", "", "Ab", true},
        {"&&position=1&", "", "1", true},
        {"position", "", "", true},
        {"position=", "", "", true},
        {"pos%69tion=5", "", "5", true},
        {"position=%00", "", std::string(1, '\0'), true},
        {"position=%zz", "bad percent-encoding"},
        {"position=%4", "bad percent-encoding"},
        {"position=%", "bad percent-encoding"},
        {"position=1%", "bad percent-encoding"},
        {"%g=1", "bad percent-encoding"},
        {"colour=%zz", "bad percent-encoding"},
        {"position=1&position=2", "given more than once"},
        {"position=1&moves=a&position=1", "given more than once"},
        {"colour=red", "unknown parameter \"colour\""},
        {"Position=1", "unknown parameter"},
        {"position=1&moves=a,b", "", "1", true},
    };
    QueryParameters query;
    for (const Case& check : cases) {
        SCOPED_TRACE(check.Query);
        const std::string problem = query.Read(check.Query, {"position", "moves"});
        if (check.Problem.empty()) {
            EXPECT_EQ(problem, "");
            const std::string* position = query.Find("position");
            ASSERT_EQ(position != nullptr, check.PositionGiven);
            if (position) {
                EXPECT_EQ(*position, check.Position);
            }
        } else {
            EXPECT_NE(problem.find(check.Problem), std::string::npos) << problem;
        }
    }
    // Values from an earlier query do not linger.
    ASSERT_EQ(query.Read("moves=x", {"position", "moves"}), "");
    EXPECT_EQ(query.Find("position"), nullptr);
    EXPECT_EQ(*query.Find("moves"), "x");
}

TEST(MatchesEtag, ListsWeakTagsAndTheStar) {
    const std::string tag = "\"1.0-abc\"";
    EXPECT_TRUE(MatchesEtag(tag, tag));
    EXPECT_TRUE(MatchesEtag("W/" + tag, tag));
    EXPECT_TRUE(MatchesEtag("\"x\" ,\t" + tag + " , \"y\"", tag));
    EXPECT_TRUE(MatchesEtag("*", tag));
    EXPECT_FALSE(MatchesEtag("", tag));
    EXPECT_FALSE(MatchesEtag("\"1.0-abd\"", tag));
    EXPECT_FALSE(MatchesEtag("1.0-abc", tag));
    EXPECT_FALSE(MatchesEtag("\"x\", W/\"1.0-ab\"", tag));
}

TEST(ParseBindAddress, NumericAddressesAndPorts) {
    EXPECT_EQ(ParseBindAddress("127.0.0.1:8080").port(), 8080);
    EXPECT_EQ(ParseBindAddress("0.0.0.0:0").address().to_string(), "0.0.0.0");
    EXPECT_EQ(ParseBindAddress("[::1]:8080").address().to_string(), "::1");
    EXPECT_TRUE(ParseBindAddress("[::]:80").address().is_v6());
    for (const std::string bad : {"", "8080", "127.0.0.1", "127.0.0.1:", "127.0.0.1:65536", "127.0.0.1:-1",
                                  "127.0.0.1:80x", "::1:80", "[::1]", "localhost:80", "[127.0.0.1:80",
                                  "999.0.0.1:80"})
        EXPECT_THROW(ParseBindAddress(bad), cli::UsageError) << bad;
}

TEST(AccessLine, FieldsInOrderWithTheTargetEscaped) {
    const AccessRecord record{"::1", "GET", "/api/analyse?position=\x1b[2J\xff", 400, 57, 1234};
    // 2026-12-17 16:54:47.123 UTC
    EXPECT_EQ(AccessLine(record, 1797526487123),
              "2026-12-17T16:54:47.123Z ::1 GET /api/analyse?position=\\x1b[2J\\xff 400 57 1234\n");
}

}  // namespace
}  // namespace staircase::server
