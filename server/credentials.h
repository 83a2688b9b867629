#pragma once

#include <string>

namespace demo {

struct PasswordHash {
    std::string salt; // hex
    std::string hash; // hex
};

PasswordHash hashPassword(const std::string& password);
bool verifyPassword(const std::string& password, const PasswordHash& stored);
std::string randomHex(std::size_t bytes);
// Tokens are stored only as their digest, so a copied database gives no usable token.
std::string tokenDigest(const std::string& token);

} // namespace demo
