#pragma once

#include <string>

namespace demo {

struct PasswordHash {
    std::string salt; // hex
    std::string hash; // hex
};

PasswordHash hashPassword(const std::string& password);
bool verifyPassword(const std::string& password, const PasswordHash& stored);
// Compared in a time that does not tell how much of `given` matched.
bool sameSecret(const std::string& given, const std::string& expected);
std::string randomHex(std::size_t bytes);
std::string sha256Hex(const std::string& data);
// Tokens are stored only as their digest, so a copied database gives no usable token.
std::string tokenDigest(const std::string& token);

} // namespace demo
