// A client's address as a key for counting per address.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <array>
#include <functional>
#include <string_view>

namespace staircase::server {

// A client's address as 16 bytes (IPv4 as its IPv6-mapped form), for
// counting connections per address.
using AddressKey = std::array<unsigned char, 16>;

inline AddressKey KeyOf(const boost::asio::ip::address& address) {
    if (address.is_v4())
        return boost::asio::ip::make_address_v6(boost::asio::ip::v4_mapped, address.to_v4()).to_bytes();
    return address.to_v6().to_bytes();
}

struct AddressKeyHash {
    size_t operator()(const AddressKey& key) const {
        return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
    }
};

}  // namespace staircase::server
