/*
 * Hashes a block of bytes with one OpenSSL call, throws if that fails, and spells the digest out
 * as text.
 */
#include "table_signature.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace staircase {

std::string Sha256Hex(const uint8_t* bytes, size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes, size, digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int k = 0; k < length; ++k) {
        // The high half goes first, so a byte of 26 gives "1a".
        text += hex[digest[k] >> 4];
        text += hex[digest[k] & 15];
    }
    return text;
}

}  // namespace staircase
