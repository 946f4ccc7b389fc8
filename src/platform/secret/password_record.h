#pragma once
#include <string>

namespace tavex::secret {

// A password kept as a salted PBKDF2-HMAC-SHA256 hash, never in the clear. The record is one text:
// "pbkdf2-sha256$<iterations>$<salt, hex>$<hash, hex>".
inline constexpr int kPasswordIterations = 200000;

// A record of the password with a fresh random salt. Throws std::runtime_error when no random
// salt can be had or the password is empty.
std::string MakePasswordRecord(const std::string& password, int iterations = kPasswordIterations);

// True when `entered`, exactly as typed (no trimming, letter case counts), hashes to the record.
// A malformed or empty record matches nothing.
bool PasswordMatches(const std::string& record, const std::string& entered);

}  // namespace tavex::secret
