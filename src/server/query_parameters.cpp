/*
 * Splits a query string into the few parameters a route knows and keeps their decoded values for
 * lookup. Read resets the object, walks the pairs between '&' signs and stops at the first error;
 * Find then answers from the same parallel arrays. What Find returns points into the object and
 * holds only until the next Read.
 */
#include "server/query_parameters.h"

#include "model/quoted_input.h"

namespace staircase::server {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Appends as it goes, so on false the text before the bad '%' is already in `decoded`.
bool AppendPercentDecoded(std::string_view text, std::string& decoded) {
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '+') {
            decoded += ' ';
        } else if (c != '%') {
            decoded += c;
        } else {
            // Both digits must lie inside the text: "%41" has size 3 and passes (2 < 3), giving 4
            // * 16 + 1 = 65, 'A'; "%4" is refused.
            if (at + 2 >= text.size()) return false;
            const int high = HexDigit(text[at + 1]);
            const int low = HexDigit(text[at + 2]);
            if (high < 0 || low < 0) return false;
            decoded += static_cast<char>(high * 16 + low);
            at += 2;
        }
    }
    return true;
}

std::string QueryParameters::Read(std::string_view query, std::initializer_list<std::string_view> names) {
    count_ = 0;
    for (std::string_view name : names) {
        if (count_ == MostNames) break;
        // Only a view is kept, so the caller's name texts must outlive the later Find calls.
        names_[count_] = name;
        values_[count_].clear();
        given_[count_] = false;
        ++count_;
    }
    while (!query.empty()) {
        const size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        // Empty pairs, as in "a=1&&b=2" or after a trailing '&', are skipped without an error.
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        name_.clear();
        if (!AppendPercentDecoded(pair.substr(0, equals), name_)) return "bad percent-encoding in the query";
        size_t k = 0;
        while (k < count_ && names_[k] != name_) ++k;
        if (k == count_) {
            // The value is still checked, so that bad encoding is named as such.
            std::string ignored;
            if (equals != std::string_view::npos && !AppendPercentDecoded(pair.substr(equals + 1), ignored))
                return "bad percent-encoding in the query";
            return "unknown parameter " + QuoteInput(name_);
        }
        if (given_[k]) return "parameter " + QuoteInput(name_) + " given more than once";
        given_[k] = true;
        // A name without '=' counts as given with an empty value, so Find returns an empty text
        // for it, not null.
        if (equals != std::string_view::npos && !AppendPercentDecoded(pair.substr(equals + 1), values_[k]))
            return "bad percent-encoding in the query";
    }
    return {};
}

const std::string* QueryParameters::Find(std::string_view name) const {
    for (size_t k = 0; k < count_; ++k)
        if (names_[k] == name) return given_[k] ? &values_[k] : nullptr;
    return nullptr;
}

}  // namespace staircase::server
