// The parameters of a request's query string ("position=c3,d3,...&moves=..."),
// percent-decoded, for routes that each take a few known names.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace staircase::server {

// The values of one route's parameters. Kept from request to request (one
// per thread), so that the decoded texts reuse their memory.
class QueryParameters {
public:
    static constexpr size_t MostNames = 4;

    // Reads `query` (the text after '?', maybe empty) for the parameters
    // `names`: each name and value percent-decoded, '+' as a blank. Returns
    // what is wrong in English, or an empty text: bad percent-encoding, a
    // name not among `names`, a name given twice.
    std::string Read(std::string_view query, std::initializer_list<std::string_view> names);

    // The decoded value of `name` (one of the names read), or null when the
    // query does not give it.
    const std::string* Find(std::string_view name) const;

private:
    std::array<std::string_view, MostNames> names_{};
    std::array<std::string, MostNames> values_{};
    std::array<bool, MostNames> given_{};
    size_t count_ = 0;
    std::string name_;  // the name being read
};

// Appends `text` percent-decoded ('+' as a blank) to `decoded`; false when a
// '%' is not followed by two hexadecimal digits.
bool AppendPercentDecoded(std::string_view text, std::string& decoded);

}  // namespace staircase::server
