/*
 * Turns a password into a one-line text record and checks entered text against such a record.
 * Making one draws a random salt, derives a hash and joins scheme, iteration count, salt and hash
 * with dollar signs. Checking splits the record again, derives a hash from the entered text with
 * the record's own salt and count, and compares the two. Both directions go through Derive, so
 * changing its algorithm or kHashBytes stops stored records from matching.
 */
#include "platform/secret/password_record.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

#include "text/whole_number.h"

namespace tavex::secret {

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
// Applies to reading as well as making, so a record with a huge count is refused before any time
// is spent on deriving.
constexpr int kMaxIterations = 10'000'000;

std::string Hex(const std::vector<unsigned char>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        // High half first: 0x3A becomes "3a".
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

bool FromHex(std::string_view text, std::vector<unsigned char>& bytes) {
    if (text.empty() || text.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // The end check refuses a pair such as "1g", where from_chars stops after one digit
        // without an error. `bytes` may then hold the pairs before it.
        if (ec != std::errc() || end != text.data() + i + 2) return false;
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

bool Derive(const std::string& password, const std::vector<unsigned char>& salt, int iterations,
            std::vector<unsigned char>& hash) {
    hash.assign(kHashBytes, 0);
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), iterations, EVP_sha256(),
                             static_cast<int>(hash.size()), hash.data()) == 1;
}

}  // namespace

std::string MakePasswordRecord(const std::string& password, int iterations) {
    if (password.empty()) throw std::runtime_error("An empty password cannot be kept.");
    if (iterations < 1 || iterations > kMaxIterations) throw std::runtime_error("Bad iteration count.");
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("No random salt could be made.");
    std::vector<unsigned char> hash;
    if (!Derive(password, salt, iterations, hash))
        throw std::runtime_error("The password could not be hashed.");
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + Hex(salt) + "$" + Hex(hash);
}

bool PasswordMatches(const std::string& record, const std::string& entered) {
    std::vector<std::string_view> parts;
    std::string_view rest = record;
    for (std::size_t dollar; (dollar = rest.find('$')) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, dollar));
        rest.remove_prefix(dollar + 1);
    }
    // The loop stores only text that a dollar sign follows, so the last part is added here. An
    // empty record gives one empty part and fails the count of four.
    parts.push_back(rest);
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    const auto count = text::ParseWholeNumber(parts[1], {.blanks = "", .plusSign = false});
    if (!count || *count < 1 || *count > kMaxIterations) return false;
    const int iterations = static_cast<int>(*count);
    std::vector<unsigned char> salt, expected, hash;
    // The length must be checked first, because the comparison below reads kHashBytes from both
    // buffers.
    if (!FromHex(parts[2], salt) || !FromHex(parts[3], expected) || expected.size() != kHashBytes)
        return false;
    if (!Derive(entered, salt, iterations, hash)) return false;
    // Takes the same time wherever the hashes differ, unlike memcmp.
    return CRYPTO_memcmp(hash.data(), expected.data(), kHashBytes) == 0;
}

}  // namespace tavex::secret
