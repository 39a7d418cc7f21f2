/*
 * Decides from an Accept-Encoding value whether gzip may be sent, compresses a body in place and
 * derives the ETag of the compressed form. The parsing works on views into the header and copies
 * nothing. Compression reuses one zlib stream and one output buffer per thread, so no lock is
 * needed.
 */
#include "server/gzip_body.h"

#include <zlib.h>

#include <charconv>
#include <stdexcept>

namespace staircase::server {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Setting bit 0x20 folds ASCII capitals onto small letters: 'G' (0x47) becomes 'g' (0x67).
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if ((a[k] | 0x20) != (b[k] | 0x20)) return false;
    return true;
}

// The quality of one Accept-Encoding member ("gzip;q=0.5"): 1 without q,
// 0 for q=0 in any of its forms.
bool QualityAboveZero(std::string_view parameters) {
    while (!parameters.empty()) {
        const size_t semicolon = parameters.find(';');
        const std::string_view parameter = Trimmed(parameters.substr(0, semicolon));
        parameters = semicolon == std::string_view::npos ? std::string_view() : parameters.substr(semicolon + 1);
        if (parameter.size() < 2 || (parameter[0] | 0x20) != 'q' || parameter[1] != '=') continue;
        const std::string_view value = parameter.substr(2);
        // "0", "0.", "0.000": anything else that is a quality is above 0.
        if (value.empty() || value[0] != '0') return true;
        // "0.5" has a 5 left over and is accepted; "0.00" has nothing but zeros and the point and
        // is refused.
        return value.find_first_not_of("0.") != std::string_view::npos;
    }
    return true;
}

// A deflater writing the gzip format, kept per thread.
class Deflater {
public:
    // 15 is the largest window; the added 16 asks zlib for a gzip header and trailer instead of
    // its own.
    Deflater() {
        // Level 1: answers shrink several times over at a small cost per byte.
        if (deflateInit2(&stream_, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("cannot start zlib's deflater");
    }
    ~Deflater() { deflateEnd(&stream_); }

    void Compress(std::string& body) {
        deflateReset(&stream_);
        // Room for the worst case, which lets the single Z_FINISH call below reach the end of the
        // stream.
        out_.resize(deflateBound(&stream_, body.size()));
        stream_.next_in = reinterpret_cast<Bytef*>(body.data());
        stream_.avail_in = static_cast<uInt>(body.size());
        stream_.next_out = reinterpret_cast<Bytef*>(out_.data());
        stream_.avail_out = static_cast<uInt>(out_.size());
        if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("zlib's deflater failed");
        out_.resize(stream_.total_out);
        // The old body's buffer stays in out_ for the next call.
        body.swap(out_);
    }

private:
    // Zeroed, so that zlib uses its default allocator.
    z_stream stream_{};
    std::string out_;
};

}  // namespace

bool AcceptsGzip(std::string_view acceptEncoding) {
    bool star = false;
    while (!acceptEncoding.empty()) {
        const size_t comma = acceptEncoding.find(',');
        const std::string_view member = acceptEncoding.substr(0, comma);
        acceptEncoding = comma == std::string_view::npos ? std::string_view() : acceptEncoding.substr(comma + 1);
        const size_t semicolon = member.find(';');
        const std::string_view coding = Trimmed(member.substr(0, semicolon));
        const std::string_view parameters =
            semicolon == std::string_view::npos ? std::string_view() : member.substr(semicolon + 1);
        // A named gzip settles it at once, whatever "*" says before or after: "*, gzip;q=0" gives
        // false.
        if (SameLetters(coding, "gzip") || SameLetters(coding, "x-gzip")) return QualityAboveZero(parameters);
        if (coding == "*") star = QualityAboveZero(parameters);
    }
    return star;
}

void GzipInPlace(std::string& body) {
    thread_local Deflater deflater;
    deflater.Compress(body);
}

std::string GzipEtag(std::string_view etag) {
    std::string tag(etag);
    // Goes inside the closing quote: "abc" becomes "abc-gzip". A tag without that quote is
    // returned unchanged.
    if (!tag.empty() && tag.back() == '"') tag.insert(tag.size() - 1, "-gzip");
    return tag;
}

}  // namespace staircase::server
