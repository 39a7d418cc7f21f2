// The server's parts that need no socket: the query string, the ETag match,
// the listening address, the access log's line, and the answers with their
// headers for requests made in memory.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "server/access_log.h"
#include "server/compressed_web_assets.h"
#include "server/gzip_body.h"
#include "server/http_answer.h"
#include "server/http_date.h"
#include "server/work_limiter.h"
#include "server/query_parameters.h"
#include "server/server_options.h"
#include "cli/command_line.h"

namespace staircase::server {
namespace {

// Read returns an empty string for a sound query and otherwise a message. Names are matched with
// their case, and "position" without '=' counts as given with an empty value, which Find tells
// apart from absent by a non-null pointer.
TEST(QueryParameters, ReadsDecodesAndRefuses) {
    // Refused rows leave out the last two fields, which are looked at only when Problem is empty.
    struct Case {
        std::string Query;
        std::string Problem;  // a part of it; empty when the query is sound
        std::string Position = "";
        bool PositionGiven = false;
    };
    // Names are decoded before they are matched, so "pos%69tion" is position. "colour=%zz" shows
    // that bad encoding is reported ahead of the unknown name. The "%00" row builds its value with
    // a length, because a plain literal would end at the zero byte and compare as empty.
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
    // One object serves all rows, so each Read must also start afresh after a refused query.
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

// The first argument is the list a client sends, the second the server's own tag. The quotes
// belong to the tag, so the bare text 1.0-abc does not match, and whole tags are compared, so the
// shorter "1.0-ab" does not either.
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
    // The gzip form's tag names the same answer; a tag that only looks like
    // it does not.
    EXPECT_TRUE(MatchesEtag("\"1.0-abc-gzip\"", tag));
    // The weak prefix and the gzip suffix may come together. The suffix sits inside the quotes,
    // and the tag without its closing quote is refused.
    EXPECT_TRUE(MatchesEtag("W/\"1.0-abc-gzip\"", tag));
    EXPECT_FALSE(MatchesEtag("\"1.0-abd-gzip\"", tag));
    EXPECT_FALSE(MatchesEtag("\"1.0-abc-gzip", tag));
    EXPECT_FALSE(MatchesEtag("\"1.0-ab-gzip\"", tag));
    EXPECT_EQ(GzipEtag(tag), "\"1.0-abc-gzip\"");
}

// Coding names ignore case, and a quality of zero in any spelling refuses the coding. The star
// stands for codings not named, so "gzip;q=0, *" is still a refusal, while "br, *;q=0.1" lets gzip
// in.
TEST(AcceptsGzip, CodingsAndQualities) {
    struct Case {
        std::string Value;
        bool Gzip;
    };
    for (const Case& check : std::vector<Case>{{"gzip", true},
                                               {"GZip", true},
                                               {"x-gzip", true},
                                               {"deflate, gzip;q=0.8, br", true},
                                               {" gzip ; q=1 ", true},
                                               {"gzip;q=0.001", true},
                                               {"*", true},
                                               {"br, *;q=0.1", true},
                                               {"", false},
                                               {"identity", false},
                                               {"br, deflate", false},
                                               {"gzip;q=0", false},
                                               {"gzip;q=0.000", false},
                                               {"gzip;Q=0.", false},
                                               {"gzip;q=0, *", false},
                                               {"*;q=0", false},
                                               {"gzipped", false}}) {
        EXPECT_EQ(AcceptsGzip(check.Value), check.Gzip) << check.Value;
    }
}

TEST(HttpDate, TheFormHttpGivesDates) {
    // 784111777 seconds are 9075 whole days and 31777 seconds, which is 08:49:37. Day 0 was a
    // Thursday, and 9075 leaves 3 when divided by 7, hence Sunday. The day of the month keeps two
    // digits.
    EXPECT_EQ(HttpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(HttpDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
    EXPECT_EQ(HttpDate(1797526487), "Thu, 17 Dec 2026 16:54:47 GMT");
}

TEST(WorkLimiter, EachAddressHasItsShare) {
    using namespace std::chrono_literals;
    WorkLimiter limiter(10);  // 10 a second, 20 at once
    const AddressKey one = KeyOf(boost::asio::ip::make_address("192.0.2.1"));
    const AddressKey two = KeyOf(boost::asio::ip::make_address("2001:db8::2"));
    // Time is handed to Spend by the caller, so the steps run on an invented clock without
    // sleeping and give the same result on each run.
    const auto start = std::chrono::steady_clock::time_point() + 1000s;
    struct Step {
        const AddressKey* Address;
        std::chrono::milliseconds After;  // from the start
        int64_t Units;
        int64_t Wait;  // 0: let through
    };
    // Steps must stay in this order, as each builds on the balance left before it. A refused call
    // costs nothing: at 500ms the first address has exactly the 5 it regained. The last wait is 4
    // because a balance of -30 needs 31 units to afford 1, which is 3.1 seconds at 10 a second,
    // rounded up.
    const std::vector<Step> steps = {
        {&one, 0ms, 15, 0},     // 5 left
        {&one, 0ms, 5, 0},      // 0 left
        {&one, 0ms, 1, 1},      // a tenth of a second away: said as 1
        {&two, 0ms, 20, 0},     // another address has its own
        {&one, 500ms, 5, 0},    // refilled by 5
        {&one, 500ms, 20, 2},   // 20 in 2 seconds
        {&one, 3000ms, 20, 0},  // full again (never above 20)
        {&one, 3000ms, 1, 1},
        {&two, 9000ms, 50, 0},  // dearer than the burst: through on a full bucket...
        {&two, 9000ms, 1, 4},   // ...which is then in debt by 30
    };
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& step = steps[k];
        EXPECT_EQ(limiter.Spend(*step.Address, step.Units, start + step.After), step.Wait) << "step " << k;
    }
    // A rate of 0 turns limiting off: 100 calls of 1000 units at the same instant all pass.
    WorkLimiter open(0);
    for (int k = 0; k < 100; ++k) EXPECT_EQ(open.Spend(one, 1000, start), 0);
}

TEST(CompressedWebAssets, EveryFileOfThePageHasItsGzipForm) {
    for (const WebAsset& asset : WebAssets()) {
        SCOPED_TRACE(std::string(asset.path));
        const CompressedWebAsset* compressed = FindCompressedWebAsset(asset);
        ASSERT_NE(compressed, nullptr);
        // The spare byte exposes a form that unpacks to too much: one byte extra shows in the
        // comparison, and more than that keeps inflate from reaching the end of the stream.
        std::string plain(asset.body.size() + 1, '\0');
        z_stream stream{};
        // 15 is the largest window, and adding 16 makes zlib accept only the gzip wrapping, not
        // its own.
        ASSERT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
        // zlib declares next_in without const by default, though inflate only reads from it.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed->gzip.data()));
        stream.avail_in = static_cast<uInt>(compressed->gzip.size());
        stream.next_out = reinterpret_cast<Bytef*>(plain.data());
        stream.avail_out = static_cast<uInt>(plain.size());
        // Z_STREAM_END from a single call means that the whole stream was read and its checksum
        // and length agreed. A mismatch does not return early here, so inflateEnd still frees the
        // state.
        EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
        // total_out is the number of bytes really written. Cutting to it drops the spare byte
        // before the comparison.
        plain.resize(stream.total_out);
        inflateEnd(&stream);
        EXPECT_EQ(plain, asset.body);
    }
}

TEST(GzipInPlace, ReadsBackAsWritten) {
    // Covers an empty body, one too short to gain from compression, and a long repetitive one that
    // shrinks greatly.
    for (const std::string& text : {std::string(), std::string("{\"a\":1}"), std::string(100000, 'x')}) {
        // GzipInPlace replaces its argument, so it works on a copy and text stays for the
        // comparison.
        std::string body = text;
        GzipInPlace(body);
        std::string plain(text.size() + 1, '\0');
        z_stream stream{};
        ASSERT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
        stream.next_in = reinterpret_cast<Bytef*>(body.data());
        stream.avail_in = static_cast<uInt>(body.size());
        stream.next_out = reinterpret_cast<Bytef*>(plain.data());
        stream.avail_out = static_cast<uInt>(plain.size());
        EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
        plain.resize(stream.total_out);
        inflateEnd(&stream);
        EXPECT_EQ(plain, text);
    }
}

TEST(ParseBindAddress, NumericAddressesAndPorts) {
    EXPECT_EQ(ParseBindAddress("127.0.0.1:8080").port(), 8080);
    EXPECT_EQ(ParseBindAddress("0.0.0.0:0").address().to_string(), "0.0.0.0");
    // Brackets set an IPv6 address apart from its port and are not part of the address. Without
    // them "::1:80" is refused below.
    EXPECT_EQ(ParseBindAddress("[::1]:8080").address().to_string(), "::1");
    EXPECT_TRUE(ParseBindAddress("[::]:80").address().is_v6());
    // A host name is looked up: localhost is this machine, by IPv4 first.
    EXPECT_EQ(ParseBindAddress("localhost:8080").address().to_string(), "127.0.0.1");
    EXPECT_EQ(ParseBindAddress("localhost:8080").port(), 8080);
    // The port is required and must be a whole number up to 65535. The last entry goes through a
    // name lookup that has to fail, as the .invalid domain is reserved for names that never exist.
    for (const std::string bad : {"", "8080", "127.0.0.1", "127.0.0.1:", "127.0.0.1:65536", "127.0.0.1:-1",
                                  "127.0.0.1:80x", "::1:80", "[::1]", "localhost", "[localhost]:80",
                                  "[127.0.0.1:80", "999.0.0.1:80", "-x:80", "a b:80", "no-such-host.invalid:80"})
        EXPECT_THROW(ParseBindAddress(bad), cli::UsageError) << bad;
}

TEST(AccessLine, FieldsInOrderWithTheTargetEscaped) {
    // The target holds an escape sequence that would clear a terminal showing the log, and a byte
    // that is never valid in UTF-8.
    const AccessRecord record{"::1", "GET", "/api/analyse?position=\x1b[2J\xff", 400, 57, 1234};
    // 2026-12-17 16:54:47.123 UTC
    EXPECT_EQ(AccessLine(record, 1797526487123),
              "2026-12-17T16:54:47.123Z ::1 GET /api/analyse?position=\\x1b[2J\\xff 400 57 1234\n");
}

// Visible UTF-8 text stays as it is, and anything else is written byte by byte as \x and two
// lower-case hex digits.
TEST(AccessLine, InvisibleAndReorderingCharactersAreEscaped) {
    struct Case {
        std::string Text;
        std::string Written;
    };
    // Some literals are split before the "b" because a hex escape takes in every hex digit that
    // follows, and b is one. The overlong row carries the bits of 0x2F, a slash, in two bytes
    // where one is enough, so it is not valid UTF-8.
    const std::vector<Case> cases = {
        {"/plain?a=1", "/plain?a=1"},
        {"/caf\xc3\xa9", "/caf\xc3\xa9"},                         // é stays
        {"/\xd0\x93\xd0\xb0", "/\xd0\x93\xd0\xb0"},                 // Cyrillic stays
        {"/a\xe2\x80\xa8" "b", "/a\\xe2\\x80\\xa8b"},               // U+2028 line separator
        {"/a\xe2\x80\xa9" "b", "/a\\xe2\\x80\\xa9b"},               // U+2029 paragraph separator
        {"/a\xe2\x80\xae" "b", "/a\\xe2\\x80\\xaeb"},               // U+202E right-to-left override
        {"/a\xe2\x81\xa6" "b", "/a\\xe2\\x81\\xa6b"},               // U+2066 left-to-right isolate
        {"/a\xe2\x80\x8b" "b", "/a\\xe2\\x80\\x8bb"},               // U+200B zero width space
        {"/a\xef\xbb\xbf" "b", "/a\\xef\\xbb\\xbfb"},               // U+FEFF byte order mark
        {"/a\xc2\x85" "b", "/a\\xc2\\x85b"},                         // U+0085 next line
        {"/a\\x0ab", "/a\\x5cx0ab"},                              // a backslash, so that escapes are unambiguous
        {"/a\nb\r\tc\x7f", "/a\\x0ab\\x0d\\x09c\\x7f"},
        {"/\xed\xa0\x80", "/\\xed\\xa0\\x80"},                   // a surrogate
        {"/\xc0\xaf", "/\\xc0\\xaf"},                             // an overlong form
    };
    for (const Case& check : cases) {
        // AppendEscaped adds to what the string already holds, so each case begins with an empty
        // one.
        std::string line;
        AppendEscaped(check.Text, 300, line);
        EXPECT_EQ(line, check.Written) << check.Text;
    }
    std::string cut;
    // The dots come on top of the limit: 400 letters give 300 and then "...", 303 characters in
    // all.
    AppendEscaped(std::string(400, 'a'), 300, cut);
    EXPECT_EQ(cut, std::string(300, 'a') + "...");
}

}  // namespace
}  // namespace staircase::server
